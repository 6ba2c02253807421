#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
} // namespace engine

namespace arena {

/// A yes/no popup that slides in and out with the "leavemenuShow" and "leavemenuHide" states: it
/// is shown a physics step after its show state starts and hidden 0.25 s after its hide state.
/// The quit and pause popups differ only in their answers and in what follows each move.
class ConfirmPanel : public engine::Component {
public:
    engine::OptRef<engine::Button> yesButton;
    engine::OptRef<engine::Button> noButton;
    engine::OptRef<engine::Animator> animator;

    void Awake() override;
    void Show();
    void Hide();
    virtual void Yes() = 0;
    virtual void No() = 0;

protected:
    /// `routineKey` names the show and hide routines on the screen controller, so a new move
    /// replaces a running one.
    explicit ConfirmPanel(const char* routineKey) : routineKey(routineKey) {}
    /// After the panel became visible (not when it already was).
    virtual void OnShown() {}
    /// After the hide move ended.
    virtual void OnHidden() {}

private:
    const char* routineKey;
    engine::Routine ShowSteps();
    engine::Routine HideSteps();
};
ENGINE_FIELDS(ConfirmPanel, yesButton, noButton, animator)

} // namespace arena
