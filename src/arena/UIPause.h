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

/// The in-match pause popup: it freezes the match (time scale 0); one answer resumes it, the
/// other abandons it for home with nothing paid.
class UIPause : public engine::Component {
public:
    engine::OptRef<engine::Button> yesButton;
    engine::OptRef<engine::Button> noButton;
    engine::OptRef<engine::Animator> animator;

    void Awake() override;
    void Show();
    void Hide();
    /// Resumes the match.
    void Yes();
    /// Abandons the match for home.
    void No();

private:
    engine::Routine ShowSteps();
    engine::Routine HideSteps();
};
ENGINE_FIELDS(UIPause, yesButton, noButton, animator)
ENGINE_METHODS(UIPause, Show, Hide, Yes, No)

} // namespace arena
