/*
 * Draws the shadow-battle ladder from a server answer, one instantiated row per player, and opens
 * the screen's pop-ups over a dimmer. SetData is the way in: it sends the follow-up requests,
 * raises the banner and, given a non-empty list, replaces the old rows and shows the screen.
 * SetRankPlayer and SetTimer only update their labels, icon and remembered values, so they can run
 * apart from it.
 */
#include "ui/meta/UiLeaderBoard.h"

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/UIShadowFightReward.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/ListLeaderboard.h"
#include "ui/meta/ProgressRows.h"
#include "ui/meta/UIHallOfFame.h"
#include "ui/meta/UIRankSystem.h"

namespace {

/// The button sound and the dimmer that every pop-up of the screen opens with.
void OpenPopupSound() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->makeDimmerForPopup();
}

} // namespace

void UiLeaderBoard::Hide() {
    PlayScreenSound(SFX::back_button);
    SetScreenShown(*this, false);
}

// Takes down the banner that SetData raised, which Hide does not do, then leaves the change of
// screen to the UI manager.
void UiLeaderBoard::Back() {
    PlayScreenSound(SFX::back_button);
    battlescreens::ShowBanner(false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->BackFromLeaderboard();
}

void UiLeaderBoard::SetRankPlayer() {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!users) return;
    rankPlayerRating = users->GetRating();
    if (labelValueRankPlayer) labelValueRankPlayer->SetText(std::to_string(rankPlayerRating));
    DataViewManager::GetRatingPVPTier(rankPlayerRating, {}, iconRankPlayer);
}

void UiLeaderBoard::SetData(const N_ShadowBattleInformations* info) {
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (!isInited) {
        isInited = true;
        if (game) {
            game->ShadowBattleGetHallOfFame();
            game->ShadowBattleGetInfoReward();
        }
    }
    // Asked once per component: ClearLeaderboard resets isInited but leaves this flag alone.
    if (!isOpened) {
        isOpened = true;
        if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
            commands->DoActivity(Enums::ACTIVITY_COMMAND::SHADOW_FIGHT_RESET_TIME, false, "", nullptr, 0);
    }
    battlescreens::ShowBanner(true);
    if (ScrollViewLeaderboard) {
        ScrollViewLeaderboard->sizeDelta.y = LIST_HEIGHT_WITH_BANNER;
        ScrollViewLeaderboard->anchoredPosition.y = LIST_Y_WITH_BANNER;
    }
    // The requests and the banner above do not depend on the list; a null record or an empty list
    // stops here, before the old rows are touched.
    if (!info || info->Collections().empty()) return;
    if (game) game->ShadowBattlegetInfoPlayer();
    // Must come before the assignment below, since it empties listPlayer. It also resets isInited,
    // so the next SetData asks for the hall of fame and the rewards again.
    ClearLeaderboard();
    listPlayer = info->Collections();
    Show();
    if (gradientWhite) {
        // A reopening within the 0.2 seconds would otherwise leave two scale tweens on one object.
        // The new one narrows it from 1.4 times its width to 1.
        engine::Tweens::Kill(*gradientWhite);
        engine::Tweens::Scale(gradientWhite, {1, 1, 1}, 0.2f).From(glm::vec3(1.4f, 1, 1)).SetEase(engine::Ease::IN_QUAD);
    }
    for (const engine::OptRef<engine::RectTransform>& heading : labelRectTransform)
        if (heading)
            engine::Tweens::Alpha(heading->GameObjectRef(), 1.0f, 0.4f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
    battlescreens::SetBackActions(engine::Action<>(*this, &UiLeaderBoard::Back));
    const std::shared_ptr<const engine::Template> rowTemplate =
        listLeaderboardPrefab.empty() ? nullptr : engine::Resources::Load(listLeaderboardPrefab.Str());
    // The screen is already open here, so a missing template or container leaves it without rows.
    if (!rowTemplate || !containerListLeaderboard) return;
    for (const N_ShadowBattleInformation& entry : listPlayer) {
        const engine::Ref<engine::GameObject> made =
            engine::Instantiate(rowTemplate, engine::Ref<engine::Transform>(containerListLeaderboard));
        const engine::Ref<ListLeaderboard> row = made ? made->GetComponent<ListLeaderboard>() : engine::Ref<ListLeaderboard>();
        if (!row) continue;
        row->SetData(entry.RankingPosition(), entry.AvatarIconName(), entry.Nickname(), entry.Rating(), 0, 0);
        listLeaderboards.push_back(row);
    }
}

void UiLeaderBoard::SetTimer(std::int64_t seconds) {
    secondsToReset = seconds;
    if (labelTimer) labelTimer->SetText(progress::ResetCountdownText(seconds));
}

// Destroys the row objects as well as the references to them; a row that is already gone is
// skipped.
void UiLeaderBoard::ClearLeaderboard() {
    for (const engine::OptRef<ListLeaderboard>& row : listLeaderboards)
        if (row) engine::Destroy(row->GameObjectRef());
    listLeaderboards.clear();
    listPlayer.clear();
    isInited = false;
}

void UiLeaderBoard::OpenHallOfFame() {
    OpenPopupSound();
    if (uIHallOfFame) uIHallOfFame->Show();
}

void UiLeaderBoard::OpenRankSystem() {
    OpenPopupSound();
    if (uIRankSystem) uIRankSystem->Show();
}

void UiLeaderBoard::OpenShadowFightRewards() {
    OpenPopupSound();
    if (uIShadowFightRewards) uIShadowFightRewards->Show();
}
