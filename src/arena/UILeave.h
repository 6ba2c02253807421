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

/// The quit popup of the LEAVE state: one answer quits the app, the other returns home.
class UILeave : public engine::Component {
public:
    engine::OptRef<engine::Button> yesButton;
    engine::OptRef<engine::Button> noButton;
    engine::OptRef<engine::Animator> animator;

    void Awake() override;
    void Show();
    /// Closes the popup, then goes home once more.
    void Hide();
    void Yes();
    void No();

private:
    engine::Routine ShowSteps();
    engine::Routine HideSteps();
};
ENGINE_FIELDS(UILeave, yesButton, noButton, animator)
ENGINE_METHODS(UILeave, Show, Hide, Yes, No)

} // namespace arena
