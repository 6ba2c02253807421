#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
} // namespace engine

/// A fixed label style: italic with a character spacing of -0.7.
class UITextStyleSettings : public engine::Component {
public:
    enum class SettingsUse : std::int32_t { settings1 = 0, settings2 = 1, settings3 = 2 };
    static constexpr float CHARACTER_SPACING = -0.7f;

    /// Kept from the template; every value gives the same style.
    SettingsUse settingsUse = SettingsUse::settings1;
    /// The label of its own object when the template gives none.
    engine::OptRef<engine::Text> label;

    void Start() override;
};
ENGINE_ENUM(UITextStyleSettings::SettingsUse, settings1, settings2, settings3)
ENGINE_FIELDS(UITextStyleSettings, settingsUse, label)
