#include "ui/meta/UiRateUsPopup.h"

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"

void UiRateUsPopup::NotNowButton() {
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->GetPrefs().SetInt(RATED_CLICKED_KEY, 1);
        engine->GetPrefs().Save();
    }
    Hide();
}
