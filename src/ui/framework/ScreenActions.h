#pragma once
#include "services/AudioManager.h"

/// Plays a menu sound when the audio manager is there; screens call it for their button and
/// back sounds.
inline void PlayScreenSound(SFX sfx) {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

/// Opens the web page of the setting `settingPath` (such as "app.privacyPolicyUrl") in the
/// device browser; false, with a warning, when the setting is empty or not an http(s) address.
bool OpenConfiguredPage(const char* settingPath);
