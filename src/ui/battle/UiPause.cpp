#include "ui/battle/UiPause.h"

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"

void UiPause::Init() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    engine::PlayerPrefs& prefs = engine->GetPrefs();
    sfxSaved = prefs.GetFloat("sfxSaved", 1.0f);
    bgmSaved = prefs.GetFloat("bgmSaved", 1.0f);
    graphicSaved = prefs.GetInt("graphicSaved", 1);
}

void UiPause::HideGameplayUI(bool hideHud, [[maybe_unused]] bool useFx) {
    Hide();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (hideHud && ui && ui->gameplay) ui->gameplay->Hide();
}
