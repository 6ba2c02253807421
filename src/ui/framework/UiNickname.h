#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
} // namespace engine

/// The nickname entry of the first-run tutorial's name step: the player types a name and presses
/// register, which sends the registration; game control and the tutorial handle the answer.
class UiNickname : public engine::Component {
public:
    engine::Ref<engine::InputField> nickname;
    engine::OptRef<engine::Button> registerBtn;

    void Show();
    /// Deactivates the popup and removes the dimmer.
    void Hide();
    void EmptyInputField();
    /// Sends the name as typed (at most the field's `characterLimit` in UTF-16 units), shows the
    /// busy overlay and tells the tutorial that register was pressed.
    void ClickRegister();
};
ENGINE_FIELDS(UiNickname, nickname, registerBtn)
ENGINE_METHODS(UiNickname, Show, Hide, EmptyInputField, ClickRegister)
