#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
} // namespace engine

/// An on/off toggle kept in the stored setting "ar_mode" (1 on, 0 off; off when never stored).
class ToggleAR : public engine::Component {
public:
    static constexpr const char* AR_MODE = "ar_mode";

    /// The toggle it drives; the toggle of its own object when the template gives none.
    engine::OptRef<engine::Toggle> toggle;
    bool isAR = false;

    /// Sets the toggle to the stored value and listens to its changes.
    void Start() override;
    /// The stored value: "ar_mode" is 1.
    static bool GetDefaultToggle();
    /// Stores the toggle's state at once.
    void ToggleChanged(bool value);
};
ENGINE_FIELDS(ToggleAR, toggle, isAR)
ENGINE_METHODS(ToggleAR, ToggleChanged)
