#pragma once
#include "engine/core/Component.h"

/// The settings popup. This part holds the vibration setting the battle tops read.
class UiSettingsPopup : public engine::Component {
public:
    static constexpr const char* VIBRATION_KEY = "vibrationSaved";

    /// 1 when the device may vibrate: the stored "vibrationSaved", 1 when none is stored.
    static int GetVibrateSettings();
};
