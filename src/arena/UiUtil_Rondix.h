#pragma once

namespace engine {
class Text;
}

namespace arena {

/// Label helpers of the arena's screens.
class UiUtil_Rondix {
public:
    /// Looks the label object's own name up as a label key and, when that gives text, shows it
    /// (a name that is no key shows as itself).
    static void SetupLabelRondix(engine::Text& label);
};

} // namespace arena
