#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
class InputField;
class Text;
} // namespace engine

/// The rename popup: the player types a new nickname (blanks are taken out as they are typed)
/// and submits it once it has four characters or more; game control sends the rename, which
/// spends a rename ticket, and writes a refusal under the field.
class UIRenamePopup : public engine::Component {
public:
    engine::OptRef<engine::InputField> nameInputField;
    engine::OptRef<engine::GameObject> submitNameButton;
    engine::OptRef<engine::Text> errorMessage;
    engine::OptRef<engine::Animator> animator;

    void OnEnable() override;
    void Show();
    /// Plays the closing animation; the popup goes, with the dimmer, 0.2 s later.
    void Hide();
    bool IsShown() const;
    void SubmitName();
    /// The text under the field (rich text: a requested name inside it is escaped by the
    /// caller); the submit button comes back a second later.
    void SetErrorMessage(std::string message);
    /// The submit button is shown from four characters on.
    void CheckNameLength();
    void ValueChangeCheck() { CheckNameLength(); }
    /// Empties the field and the error text.
    void ClearErrorMessage();
    /// Takes every blank out of what is typed.
    void ManageInputFIeld(std::string text);

    static constexpr int MIN_NAME_CHARACTERS = 4;

private:
    engine::Routine ShowSubmitLater();
    engine::Routine HideSteps();
    bool subscribed = false;
};
ENGINE_FIELDS(UIRenamePopup, nameInputField, submitNameButton, errorMessage, animator)
ENGINE_METHODS(UIRenamePopup, Show, Hide, SubmitName, ValueChangeCheck, ClearErrorMessage)
