/*
 * Fills a ladder row and, on a tap, requests that player's profile by the nickname shown in it.
 * The first enable shrinks the row to nothing and SetData grows it again, so a row that is enabled
 * but not filled stays invisible. Filling lowers GameManager's isPlayerInfo flag and a tap raises
 * it.
 */
#include "ui/meta/ListLeaderboard.h"

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiPlayerInfo.h"

namespace {

void SetProfileDimmer(bool dark) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiPlayerInfo> profile = ui ? ui->GetUIPlayerInfo() : engine::Ref<UiPlayerInfo>()) profile->UseDimmer(dark);
}

} // namespace

void ListLeaderboard::OnEnable() {
    // Later enables skip the reset, because a row that was already filled would otherwise stay at
    // scale 0 until the next SetData.
    if (scaledIn) return;
    scaledIn = true;
    GetTransform().localScale = glm::vec3(0.0f);
}

void ListLeaderboard::SetData(int count, int avatarId, std::string name, int rating, int win, int lose) {
    // The row at position 3 waits 0.3 s, then takes 0.1 s to grow from its narrow, slightly tall
    // start to full size.
    engine::Tweens::Scale(engine::Ref<engine::Transform>(GetTransform()), {1, 1, 1}, 0.1f)
        .From(glm::vec3(0.5f, 1.1f, 1))
        .SetDelay(static_cast<float>(count) / 10.0f)
        .SetEase(engine::Ease::IN_QUAD);
    if (labelNumberCount) labelNumberCount->SetText(std::to_string(count));
    DataViewManager::GetRatingPVPTier(rating, labelRankValue, rankIcon);
    if (avatarIcon) avatarIcon->sprite = UIManager::GetAvatarIconName(avatarId);
    if (labelName) {
        // Nicknames come from other players: shown as typed, never as markup.
        labelName->supportRichText = false;
        labelName->SetText(name);
    }
    if (labelRating) labelRating->SetText(std::to_string(rating));
    if (labelWin) labelWin->SetText(std::to_string(win));
    if (labelLose) labelLose->SetText(std::to_string(lose));
    // Cleared before the ranking test below, so a row refilled with a top-ten position loses the
    // line of an earlier fill.
    if (bottomLine) bottomLine->SetActive(false);
    // Odd positions put the avatar at x -120 and even ones at -160, which staggers neighbouring
    // rows.
    if (avatarIcon) avatarIcon->GetTransform().localPosition = count % 2 != 0 ? glm::vec3(-120, 0, 0) : glm::vec3(-160, 0, 0);
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    // The player's own row is recognised by nickname, not by an id; without user data the mark is
    // off.
    if (isPlayerLine) isPlayerLine->SetActive(users && name == users->Nickname());
    // The separator marks the rows past the top ten.
    if (count > TOP_PLACES && bottomLine) bottomLine->SetActive(true);
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->isPlayerInfo = false;
    SetProfileDimmer(false);
}

void ListLeaderboard::ClickPlayerInfo() {
    // The nickname is read back from the label here and below, so the label must hold the
    // unaltered name.
    if (!labelName || labelName->text == SYSTEM_NAME) return;
    PlayScreenSound(SFX::menu_button);
    // Raised before the command goes out, so the flag is already set when an answer arrives.
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->isPlayerInfo = true;
    SetProfileDimmer(false);
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoSocial(Enums::SOCIAL_COMMAND::INSPECT, 0, 0, labelName->text);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, false);
}
