/*
 * Moves a pop-up between its resting place under the leaderboard and the front of the canvas.
 * Opening takes effect immediately, while closing resets the surroundings at once and leaves the
 * move itself to a delayed routine. Both directions stop that routine's group first, so they must
 * keep using the same group name.
 */
#include "ui/meta/LeaderboardPopups.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/GameObject.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiLeaderBoard.h"

namespace leaderboardpopup {

namespace {

constexpr const char* HIDE_GROUP = "hide";

void ShowClose(const engine::Ref<engine::GameObject>& close, bool shown) {
    if (close) close->SetActive(shown);
}

// Takes its references by value because the coroutine goes on running after Close has returned.
engine::Routine PutBackLater(engine::Ref<engine::Component> popup, engine::Ref<UiLeaderBoard> owner) {
    co_await engine::WaitForSeconds(0.3);
    // The pop-up can be destroyed during the wait, so the reference is tested again before use.
    if (!popup) co_return;
    if (!owner)
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) owner = ui->GetLeaderboard();
    if (owner) battlescreens::PutBackUnder(popup->GameObjectRef(), owner->GetGameObject());
    else popup->GetGameObject().SetActive(false);
}

} // namespace

void Open(engine::Component& popup, const engine::Ref<engine::GameObject>& close, engine::Action<> back) {
    battlescreens::ShowBanner(false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->makeDimmerForPopup();
    // Without this, a close less than 0.3 s old would still move the reopened pop-up back under
    // the leaderboard.
    popup.StopRoutines(HIDE_GROUP);
    battlescreens::ShowOverCanvas(popup.GameObjectRef());
    ShowClose(close, true);
    if (ui) ui->SetBackButtonDevice(back);
}

void Close(engine::Component& popup, const engine::Ref<engine::GameObject>& close, engine::Ref<UiLeaderBoard> owner) {
    PlayScreenSound(SFX::back_button);
    battlescreens::ShowBanner(true);
    ShowClose(close, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::BackFromLeaderboard));
        ui->RemoveDimmerForPopup();
    }
    // A second close within the wait replaces the first, so one return is pending, timed from the
    // later call.
    popup.StopRoutines(HIDE_GROUP);
    popup.StartRoutine(PutBackLater(engine::Ref<engine::Component>(popup), owner), HIDE_GROUP);
}

} // namespace leaderboardpopup
