/*
 * Keeps a toggle and a stored preference in step: Start reads the preference into the toggle, and
 * each later change is written back and saved.
 */
#include "ui/framework/ToggleAR.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Toggle.h"

void ToggleAR::Start() {
    if (!toggle) toggle = GetGameObject().GetComponent<engine::Toggle>();
    if (!toggle) {
        engine::LogWarning("ToggleAR on " + GetGameObject().name + " has no toggle to drive");
        return;
    }
    const bool on = GetDefaultToggle();
    // Set without notifying, and before the listener is added, so that restoring the value does
    // not store it again.
    toggle->SetIsOnWithoutNotify(on);
    isAR = on;
    toggle->onValueChanged.Add(*this, &ToggleAR::ToggleChanged);
}

bool ToggleAR::GetDefaultToggle() {
    engine::Engine* engine = engine::Engine::Current();
    // Only exactly 1 counts as on.
    return engine && engine->GetPrefs().GetInt(AR_MODE, 0) == 1;
}

void ToggleAR::ToggleChanged(bool value) {
    if (engine::Engine* engine = engine::Engine::Current()) {
        // Stores what the toggle itself shows rather than `value`; with no toggle, 0 is stored.
        engine->GetPrefs().SetInt(AR_MODE, toggle && toggle->IsOn() ? 1 : 0);
        engine->GetPrefs().Save();
    }
    if (isAR && !value) isAR = false;
}
