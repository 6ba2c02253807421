#include "ui/framework/UiSettingsPopup.h"

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"

int UiSettingsPopup::GetVibrateSettings() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetPrefs().GetInt(VIBRATION_KEY, 1) : 1;
}
