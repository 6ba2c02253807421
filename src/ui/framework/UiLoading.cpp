/*
 * Runs the battle loading screen as three named routines: one writes a tip, one counts real
 * seconds, one hides the screen after a delay. Show starts the first two and Hide swaps the count
 * for the delayed hide. The flag isStillLoading links them, since the count opens the restart
 * message only while it is set. ShowRestartMessage stands apart from the class so that other
 * screens can open the same message.
 */
#include "ui/framework/UiLoading.h"

#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "net/X_Client.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiMessagePopup.h"

namespace {

// Without a data manager the key itself is returned, so the caller still has a text to show.
std::string Label(const std::string& key) {
    const engine::Ref<DataManager> data = DataManager::Instance();
    return data ? data->GetLabel(key) : key;
}

bool ClientConnected() {
    const engine::Ref<X_Client> client = X_Client::Instance();
    return client && client->IsConnected();
}

} // namespace

void ShowRestartMessage() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiMessagePopup> popup = ui ? ui->GetMessagePopUp() : engine::Ref<UiMessagePopup>();
    // The popup is needed here as the target of the button's action, so without it no message
    // opens.
    if (!popup) return;
    ui->ShowMessagePopUp(Label("lbl_unable_connect"), Label("lbl_restart_game"), Label("lbl_okay"), "",
                         engine::Action<>(*popup, &UiMessagePopup::RestartGame), false, true, 1, false, "", true, false);
}

void UiLoading::Awake() { ReadTips(); }

void UiLoading::ReadTips() {
    for (int k = 1; k <= TIP_COUNT; ++k) tips[static_cast<std::size_t>(k - 1)] = Label("lbl_loading_" + std::to_string(k));
}

void UiLoading::Show() {
    // firstTime turns true at the first Show and stays so: that Show reads the labels again after
    // Awake, and later ones reuse them.
    if (!firstTime) {
        ReadTips();
        firstTime = true;
    }
    GetGameObject().SetActive(true);
    // A new visit: the count starts afresh and a closing still pending from the last visit gives
    // way, so neither a second restart message nor a late hide can follow.
    StopRoutines("timeOut");
    StopRoutines("hide");
    StartRoutine(timeOut(), "timeOut");
    StartRoutine(tipsLoading(), "tips");
    isStillLoading = true;
}

void UiLoading::Hide() {
    isStillLoading = false;
    StopRoutines("timeOut");
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(HideLoading(), "hide");
}

void UiLoading::Close() {
    // Lowering the flag keeps the count from opening the restart message, as Close does not stop
    // that routine by name.
    isStillLoading = false;
    if (!GetGameObject().ActiveInHierarchy()) return;
    GetGameObject().SetActive(false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->ShowPveStageSelectionMode(static_cast<int>(StageType::ArcadeMode), true);
}

bool UiLoading::IsShown() const { return GetGameObject().ActiveInHierarchy(); }

engine::Routine UiLoading::tipsLoading() {
    engine::Engine* engine = engine::Engine::Current();
    // The index must stay within 0 to 18, as tips has 19 entries; without an engine the first tip
    // is taken.
    const int tip = engine ? engine->GetRandom().Range(0, TIP_COUNT) : 0;
    lblTipsDesc->SetText(tips[static_cast<std::size_t>(tip)]);
    co_await engine::WaitForFixedUpdate();
}

engine::Routine UiLoading::timeOut() {
    const engine::Ref<UiLoading> self(this);
    for (int counter = 1;; ++counter) {
        co_await engine::WaitForSecondsRealtime(1);
        // The component may have been destroyed during the wait, so self is tested before any
        // member is read.
        if (!self) co_return;
        if (counter >= TIME_OUT) {
            if (self->isStillLoading) ShowRestartMessage();
            co_return;
        }
        if (counter == RETRY_AT && !ClientConnected()) {
            if (const engine::Ref<X_Client> client = X_Client::Instance()) client->Retry();
        }
    }
}

engine::Routine UiLoading::HideLoading() {
    const engine::Ref<UiLoading> self(this);
    co_await engine::WaitForSecondsRealtime(1);
    // Close, or an earlier Hide, may have put the screen away during this second; then the
    // particle background is left alone too.
    if (!self || !self->GetGameObject().ActiveInHierarchy()) co_return;
    self->GetGameObject().SetActive(false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetParticleBackground(false, TorqaRank::Kilo, {});
}
