/*
 * Runs the end of a battle: figures count up, a win or lose sequence builds the screen over
 * several frames, and an exit resets the battle or starts it again. setReward has to supply the
 * items before the win sequence builds its rows from them. The sequences run on the screen manager
 * and test their popup reference again after waits, since the popup may be gone by then. They set
 * `canRetry` and `state` at their very end, which is what lets RetryButton act. Leaving goes
 * through Hide, which also destroys the reward rows.
 */
#include "ui/battle/UiWinLosePopUp.h"

#include <algorithm>
#include <cmath>

#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/TextHelper.h"
#include "engine/crypto/Base64.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "platform/PlatformScript.h"
#include "platform/SocialMedia.h"
#include "services/AudioManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/StageRewardList.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiRateUsPopup.h"

using BATTLE_TYPE = Enums::BATTLE_TYPE;

namespace {

/// Where game control records a rewarded video's origin.
constexpr int ADS_PLAYER_WIN = 0;
constexpr int ADS_PLAYER_LOSE = 1;
// Written to both the stored tutorial step and the running tutorial's phase after a won tutorial
// battle, so the two agree.
constexpr int TUTORIAL_RESULT_STEP = 3;
constexpr float SEQUENCE_WAIT = 1.0f;
// Seconds of the rank effect: its second part starts 2 s in and the whole effect is hidden 4 s
// after that, 6 s from its start.
constexpr float RANK_FX_FIRST = 2.0f;
constexpr float RANK_FX_SECOND = 4.0f;

bool InTutorial() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isTutorial;
}

// NONE without a gameplay manager, so the sequences then take their branch without a rating.
BATTLE_TYPE BattleType() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay ? gameplay->battleType : BATTLE_TYPE::NONE;
}

// Accepts an element the template left out, so the sequences can switch optional parts without
// testing each one.
void Show(const engine::OptRef<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlayMusic(BGM bgm) {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->ChangeBGMClip(bgm);
}

void SetBack(UiWinLosePopUp& popup, void (UiWinLosePopUp::*method)()) {
    if (const engine::Ref<UIManager> screens = UIManager::Instance())
        screens->SetBackButtonDevice(engine::Action<>(popup, method));
}

// The screen manager runs the routine because both sequences start while this popup may still be
// hidden. Routines given FIGURES_GROUP are stopped together by the next SetFinalData; the
// sequences themselves carry no group and are not touched by that stop.
void StartOnScreens(engine::Routine routine, std::string group = {}) {
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->StartRoutine(std::move(routine), std::move(group));
}

void HideGameplayControls() {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (screens && screens->pausePopup) screens->pausePopup->HideGameplayUI(true, false);
}

void HideHud() {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (screens && screens->gameplay) screens->gameplay->Hide();
}

// Writes the rating at stake as the lobby works it out, or 0 without a lobby. A win puts "+" in
// front; a loss adds no sign of its own.
void StageStake(const engine::OptRef<engine::Text>& label, bool isGet, const char* prefix) {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<UIShadowBattle> lobby = screens ? screens->GetShadowBattleUI() : engine::Ref<UIShadowBattle>();
    if (label) label->SetText(prefix + std::to_string(lobby ? lobby->RatingGet(isGet) : 0));
}

int StoredRating() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    return user ? user->GetRating() : 0;
}

/// What both sequences show first: the nickname, the share and button groups, no share overlay
/// and no rank-change effect.
void ResetSequenceLooks(UiWinLosePopUp& popup, bool tutorial) {
    popup.isDoShare = false;
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance(); user && popup.labelPlayerName)
        popup.labelPlayerName->SetText(user->Nickname());
    Show(popup.shareButtonWin, !tutorial);
    Show(popup.shareButtonLose, !tutorial);
    Show(popup.winButtons, true);
    Show(popup.loseButtons, true);
    Show(popup.shareUI, false);
    // Clears what an earlier rank change left on. Both sequences start AnimateRating after this,
    // so a new effect is not cut off.
    for (const auto& fx : {popup.rankChangeFx, popup.fxUpRank1, popup.fxUpRank2, popup.fxDownRank1, popup.fxDownRank2})
        Show(fx, false);
}

} // namespace

// ---- figures

void UiWinLosePopUp::SetFinalData(int time, float highest, float damageOut, float damageTakenValue,
                                  float healthLeftValue) {
    battleTime = time;
    highestDamage = highest;
    damageDealt = damageOut;
    damageTaken = damageTakenValue;
    // The order of the arguments matters: a NaN compares false, so max returns its first argument
    // and 0 is stored.
    healthLeft = std::max(0.0f, healthLeftValue);
    const engine::Ref<UIManager> screens = UIManager::Instance();
    // The figures are stored before this test, so they are kept even when nothing can animate
    // them.
    if (!screens) return;
    // Only the earlier result's count-ups and rating animation: the HUD's countdowns, the bars'
    // trailing effects and other screens' steps run on.
    screens->StopRoutines(FIGURES_GROUP);
    // The labels count in whole numbers: 123.9 counts to 123. The finite test comes before the
    // cast because converting an infinite or NaN value to int is undefined.
    const auto cut = [](float value) { return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0; };
    // Only the time passes true for the time-out text; a damage or health figure of 0 stays "0".
    StartOnScreens(StartSetText(labelTimeFinishStage, time, 0, "s", true), FIGURES_GROUP);
    StartOnScreens(StartSetText(labelHighestdamage, cut(highest), 0, "", false), FIGURES_GROUP);
    StartOnScreens(StartSetText(labelDamageOutPut, cut(damageOut), 0, "", false), FIGURES_GROUP);
    StartOnScreens(StartSetText(labelDamageTaken, cut(damageTakenValue), 0, "", false), FIGURES_GROUP);
    StartOnScreens(StartSetText(labelHealthLeft, std::max(0, cut(healthLeftValue)), 0, "", false), FIGURES_GROUP);
}

// The step grows with the target to keep the count short: 9'999 takes 100 steps of 100, and 99'999
// takes 200 steps of 500. From 0, a target of 50 is reached in one step, as the caller cuts the
// 100 down to 50.
int UiWinLosePopUp::CountStep(int target) {
    if (target <= 10) return 1;
    if (target <= 9'999) return 100;
    if (target <= 99'999) return 500;
    return 1'000;
}

engine::Routine UiWinLosePopUp::StartSetText(engine::Ref<engine::Text> label, int target, int start, std::string suffix,
                                             bool timeOut) {
    int shown = start;
    // The body runs at least once, so a target equal to the start is written too. A target of 250
    // shows 0, 100, 200 and then 250, where min cuts off the overshoot. The label is tested after
    // both waits because it may be destroyed during either.
    do {
        co_await engine::WaitForFixedUpdate();
        if (!label) co_return;
        label->SetText(std::to_string(shown) + suffix);
        co_await engine::WaitForSeconds(0.0001);
        if (!label) co_return;
        shown = std::min(shown + CountStep(target), target);
        label->SetText(std::to_string(shown) + suffix);
    } while (shown < target);
    // The time-out text belongs to a count that ends on 0 at once.
    if (timeOut && target == 0) label->SetText(battlescreens::Label("lbl_time_out"));
}

// Replaces the items of the earlier result. WinSetRewards makes its rows from this list in the
// same order, and a shadow battle reads its token amount from the first entry.
void UiWinLosePopUp::setReward(std::vector<N_Item> rewards) {
    items.clear();
    for (N_Item& item : rewards) items.push_back(std::make_shared<N_Item>(std::move(item)));
}

// ---- the sequences

void UiWinLosePopUp::Win() {
    // `state` becomes WIN only at the end of _Win, so this test turns away repeats once the win is
    // fully shown. Clearing `canRetry` keeps RetryButton shut until then.
    if (state == STATE::WIN) return;
    canRetry = false;
    StartOnScreens(_Win(engine::Ref<UiWinLosePopUp>(this)));
}

void UiWinLosePopUp::Lose() {
    if (state == STATE::LOSE) return;
    canRetry = false;
    StartOnScreens(_Lose(engine::Ref<UiWinLosePopUp>(this)));
}

engine::Routine UiWinLosePopUp::_Win(engine::Ref<UiWinLosePopUp> popup) {
    const bool tutorial = InTutorial();
    ResetSequenceLooks(*popup, tutorial);
    Show(popup->doubleRewardsButton, false);
    // SetMultiplierRewards swaps these two continue buttons, so a new win has to begin with the
    // plain one again.
    Show(popup->winContinueButton, true);
    Show(popup->winContinueAfterAdsButton, false);
    Show(popup->winRetryButton, !tutorial);
    co_await engine::WaitForFixedUpdate();

    HideGameplayControls();
    if (tutorial) {
        if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) user->SetTutorialStep(TUTORIAL_RESULT_STEP);
        const engine::Ref<UIManager> screens = UIManager::Instance();
        if (screens && screens->tutorial) screens->tutorial->tutorialPhase = TUTORIAL_RESULT_STEP;
    }
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;

    HideHud();
    PlayMusic(BGM::None);
    PlayScreenSound(SFX::win_torqa);
    Show(popup->winPopup, true);
    SetScreenShown(*popup, true);
    co_await WinSetRewards(popup);
    if (!popup) co_return;
    co_await SetTorqaOnUi(popup);
    if (!popup) co_return;
    // Not awaited: the rows are laid out over the next frames while the sequence goes on. The size
    // of `rewardList` is final by now because WinSetRewards was awaited above.
    StartOnScreens(SetRewardPosition(popup));
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;

    if (BattleType() == BATTLE_TYPE::SHADOW_BATTLE) {
        Show(popup->isNotPVPWInFrame, false);
        Show(popup->ratingFrame, true);
        Show(popup->labelRatingDetuctObject, false);
        StageStake(popup->labelRatingGet, true, "+");
        Show(popup->ratingIsWin, true);
        StartOnScreens(AnimateRating(popup, true, StoredRating()), FIGURES_GROUP);
        if (!popup->items.empty() && popup->items.front()) {
            // The first item's quantity is taken as the token amount and kept, since
            // SetMultiplierRewards multiplies this number later.
            popup->battleTokenValue = popup->items.front()->q;
            if (popup->labelValueBattleToken) popup->labelValueBattleToken->SetText("x " + std::to_string(popup->battleTokenValue));
        }
    } else {
        Show(popup->isNotPVPWInFrame, true);
        Show(popup->ratingFrame, false);
    }
    const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    const engine::Ref<GameManager> game = GameManager::Instance();
    // Needs both a loaded video and game control's readiness. No else is needed, because the
    // button was hidden when the sequence began.
    if (platform && platform->RewardedVideoLoaded() && game && game->isRewardedAdsReady) popup->SetDoubleRewardsButton(true);
    SetBack(*popup, &UiWinLosePopUp::ContinueButton);
    co_await engine::WaitForSeconds(SEQUENCE_WAIT);
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;
    // Set after the wait, so a tap while the result is still building up does not start the battle
    // again.
    popup->canRetry = true;
    popup->state = STATE::WIN;
}

engine::Routine UiWinLosePopUp::_Lose(engine::Ref<UiWinLosePopUp> popup) {
    const bool tutorial = InTutorial();
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;
    co_await SetTorqaOnUi(popup);
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;

    ResetSequenceLooks(*popup, tutorial);
    Show(popup->loseContinuerButton, true);
    Show(popup->loseContinueAfterAdsButton, false);
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;

    // Only the losing sequence makes this call; _Win does not change whether the battle runs.
    if (const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->PauseOrResumeGame(true);
    HideGameplayControls();
    HideHud();
    PlayMusic(BGM::None);
    PlayScreenSound(SFX::lose_torqa);
    Show(popup->quitButton, !tutorial);
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;

    SetScreenShown(*popup, true);
    Show(popup->losePopup, true);
    // Device back quits after a loss, whereas after a win it continues.
    SetBack(*popup, &UiWinLosePopUp::QuitGame);
    Show(popup->loseQuitButton, true);
    Show(popup->loseRetryButton, true);
    // Turned on a few steps earlier, this button ends hidden, which leaves quit and retry as the
    // choices.
    Show(popup->loseContinuerButton, false);
    if (BattleType() == BATTLE_TYPE::SHADOW_BATTLE) {
        Show(popup->isNotPVPWInFrame, false);
        Show(popup->ratingFrame, true);
        Show(popup->labelRatingDetuctObject, true);
        StageStake(popup->labelRatingDetuct, false, "");
        StartOnScreens(AnimateRating(popup, false, StoredRating()), FIGURES_GROUP);
        Show(popup->ratingIsWin, false);
    } else {
        Show(popup->isNotPVPWInFrame, true);
        Show(popup->ratingFrame, false);
    }
    co_await engine::WaitForSeconds(SEQUENCE_WAIT);
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;
    popup->canRetry = true;
    popup->state = STATE::LOSE;
}

// Fills the headings of both results at once, entry 0 for victory and entry 1 for defeat, so it
// need not know which one is coming.
engine::Routine UiWinLosePopUp::SetTorqaOnUi(engine::Ref<UiWinLosePopUp> popup) {
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    std::shared_ptr<P_Torqa> top = user ? user->TorqaEquipped() : nullptr;
    const engine::Ref<UIManager> screens = UIManager::Instance();
    // In the tutorial the choice made there replaces the equipped one, if a choice exists.
    if (InTutorial() && screens && screens->tutorial && screens->tutorial->pTorqaSelected)
        top = screens->tutorial->pTorqaSelected;
    const std::string name = top ? engine::text::ToUpper(top->Name()) : std::string();
    const char* titles[] = {"lbl_victory", "lbl_lose"};
    // The limit of 2 keeps the index inside `titles` when the template lists more labels.
    for (std::size_t i = 0; i < popup->torqaName.size() && i < 2; ++i)
        if (popup->torqaName[i]) popup->torqaName[i]->SetText(name + " " + battlescreens::Label(titles[i]));
}

// ---- rewards

engine::Routine UiWinLosePopUp::WinSetRewards(engine::Ref<UiWinLosePopUp> popup) {
    // One place per item, left empty where no row can be made, so row and item share an index.
    // SetRewardPosition counts the empty places too: three items with one lacking an id use the
    // layout for three, but only two rows are sized.
    popup->rewardList.assign(popup->items.size(), engine::Ref<StageRewardList>());
    const std::shared_ptr<const engine::Template> tpl =
        popup->ItemListTemplate.empty() ? nullptr : engine::Resources::Load(popup->ItemListTemplate.Str());
    for (std::size_t i = 0; i < popup->items.size(); ++i) {
        if (!popup) co_return;
        // This shared pointer keeps the item alive over the waits below, even if setReward clears
        // the list meanwhile.
        const std::shared_ptr<N_Item> item = popup->items[i];
        if (!item || item->id.empty() || !tpl || !popup->rewardsContainer) continue;
        const engine::Ref<engine::GameObject> made =
            engine::Instantiate(tpl, engine::Ref<engine::Transform>(popup->rewardsContainer->GetTransform()));
        const engine::Ref<StageRewardList> row = made ? made->GetComponent<StageRewardList>() : engine::Ref<StageRewardList>();
        if (!row) continue;
        // Recorded before the first wait, so that a Hide in between finds the row and destroys it.
        // That is also why `row` is tested again after the wait.
        popup->rewardList[i] = row;
        co_await engine::WaitForFixedUpdate();
        if (!row) continue;
        row->SetData(item->id, false, item->q, true);
        co_await engine::WaitForFixedUpdate();
        const engine::Ref<DataViewManager> views = DataViewManager::Instance();
        const engine::Ref<UIManager> screens = UIManager::Instance();
        // One call here for an item whose row was made; SetMultiplierRewards repeats it for the
        // remaining shares.
        if (const std::shared_ptr<const P_Item> record = views ? views->GetItemByID(item->id) : nullptr; record && screens)
            screens->RefreshInventoryPITem(record, item->q);
        co_await engine::WaitForFixedUpdate();
        // Kept hidden until SetRewardPosition has sized the rows and shows them together.
        if (row) row->GetGameObject().SetActive(false);
    }
    if (!popup) co_return;
    // Two rows or more: the caption rides on the first.
    std::size_t rows = 0;
    // Counts the rows really made, unlike the list's size, which includes empty places.
    for (const engine::Ref<StageRewardList>& row : popup->rewardList) rows += row ? 1 : 0;
    if (rows >= 2 && !popup->rewardList.empty() && popup->rewardList.front() && popup->rewardText) {
        engine::RectTransform& caption = *popup->rewardText;
        // From here the caption belongs to the row and would be destroyed with it, so
        // PutBackRewardText has to run before any row is destroyed.
        caption.SetParent(engine::Ref<engine::Transform>(popup->rewardList.front()->GetTransform()), false);
        caption.GetGameObject().SetActive(true);
        caption.anchoredPosition = {-20.0f, 57.0f};
        caption.SetAsFirstSibling();
    }
}

// Gives the placement for one to five rows, for example widths of 115, 75 and 102 for three. For
// none or more than five it returns false and leaves `out` as it was.
bool UiWinLosePopUp::RewardLayoutFor(std::size_t rows, RewardLayout& out) {
    switch (rows) {
    case 1: out = {224, 12, 0, {70}}; return true;
    case 2: out = {224, 12, 15, {80, 75}}; return true;
    case 3: out = {224, 12, 15, {115, 75, 102}}; return true;
    case 4: out = {224, 30, 23, {162, 90, 76, 128}}; return true;
    case 5: out = {224, 30, 23, {162, 90, 76, 128, 128}}; return true;
    default: return false;
    }
}

engine::Routine UiWinLosePopUp::SetRewardPosition(engine::Ref<UiWinLosePopUp> popup) {
    if (!popup->rewardsContainer) co_return;
    // The container is off while positions and widths change and comes back a step later, so the
    // rows appear in place.
    popup->rewardsContainer->GetGameObject().SetActive(false);
    co_await engine::WaitForFixedUpdate();
    if (!popup || !popup->rewardsContainer) co_return;
    // Without a layout the container keeps the position it had, and the rows are still shown
    // below.
    if (RewardLayout layout; RewardLayoutFor(popup->rewardList.size(), layout)) {
        popup->rewardsContainer->anchoredPosition = {layout.x, layout.y};
        if (const engine::Ref<engine::HorizontalLayoutGroup> group =
                popup->rewardsContainer->GetGameObject().GetComponent<engine::HorizontalLayoutGroup>())
            group->spacing = layout.spacing;
        // The layout was picked by this same list's size, so each index has a width.
        for (std::size_t i = 0; i < popup->rewardList.size(); ++i)
            if (const engine::Ref<StageRewardList>& row = popup->rewardList[i])
                if (const engine::Ref<engine::RectTransform> rect = row->GetGameObject().GetComponent<engine::RectTransform>())
                    rect->sizeDelta = {layout.widths[i], 70.0f};
    }
    co_await engine::WaitForFixedUpdate();
    if (!popup || !popup->rewardsContainer) co_return;
    popup->rewardsContainer->GetGameObject().SetActive(true);
    for (const engine::Ref<StageRewardList>& row : popup->rewardList)
        if (row) row->GetGameObject().SetActive(true);
}

// Can run twice on one exit, since BackButton calls it and then Hide does. The list is empty by
// then, so the second run destroys nothing.
void UiWinLosePopUp::ClearStageRewards() {
    PutBackRewardText();
    for (const engine::Ref<StageRewardList>& row : rewardList)
        if (row) engine::Destroy(row->GetGameObject());
    rewardList.clear();
}

void UiWinLosePopUp::PutBackRewardText() {
    // The caption may sit on the first row: it goes home before the rows go.
    if (!rewardText || !winPopup) return;
    rewardText->SetParent(engine::Ref<engine::Transform>(winPopup->GetTransform()), false);
    // Stays hidden until WinSetRewards finds two rows or more again.
    rewardText->GetGameObject().SetActive(false);
}

// ---- the rating

bool UiWinLosePopUp::isRankChange(int rating) {
    // Both sides of a bound count because the rating moves by one either way: 1099 and 1100 each
    // answer true, whether the count is rising or falling.
    for (const int bound : {1100, 1700, 2300, 2900, 3500, 4000})
        if (rating == bound || rating == bound - 1) return true;
    return false;
}

// Moves the shown rating one point per pass. With 1098 shown and both limits at 1101, a win writes
// 1099, 1100 and 1101; the next pass finds nothing left to move and ends.
engine::Routine UiWinLosePopUp::AnimateRating(engine::Ref<UiWinLosePopUp> popup, bool isGet, int endRating) {
    for (;;) {
        if (!popup) co_return;
        DataViewManager::GetRatingPVPTier(popup->ratingOld, popup->labelRatingName, popup->tierIcon);
        co_await engine::WaitForSeconds(0.01);
        co_await engine::WaitForFixedUpdate();
        if (!popup) co_return;
        // The shown value steps one point towards the new rating; it ends there (or at the end
        // rating), also when it starts there.
        const bool moves = isGet ? popup->ratingBase < popup->ratingOld && popup->ratingBase < endRating
                                 : popup->ratingBase > popup->ratingOld && popup->ratingBase > endRating;
        if (!moves) co_return;
        popup->ratingBase += isGet ? 1 : -1;
        // Started as a routine of its own, so the count does not wait for the effect's six
        // seconds. The shared group lets the next result stop both.
        if (isRankChange(popup->ratingBase)) StartOnScreens(AnimateFxRankChange(popup, isGet, endRating), FIGURES_GROUP);
        if (popup->labelRatingValue) popup->labelRatingValue->SetText(std::to_string(popup->ratingBase));
        DataViewManager::GetRatingPVPTier(popup->ratingBase, popup->labelRatingName, popup->tierIcon);
    }
}

engine::Routine UiWinLosePopUp::AnimateFxRankChange(engine::Ref<UiWinLosePopUp> popup, bool up, int endRating) {
    // The count can still be running after the popup was closed; no effect is started then.
    if (!popup->IsShown()) co_return;
    Show(popup->rankChangeFx, true);
    const auto tier = [](int rating) {
        const std::optional<DataViewManager::PvpTier> found = DataViewManager::GetRatingPVPTier(rating);
        return found ? std::string(found->sprite) : std::string();
    };
    Show(up ? popup->fxUpRank1 : popup->fxDownRank1, true);
    // The icon shows the tier of the value reached now and, after the first wait, that of the
    // final rating. Started at 1099 on a climb to 1105, it shows the tier of 1099 and later that
    // of 1105.
    battlescreens::SetSprite(popup->tierChange, tier(popup->ratingBase));
    co_await engine::WaitForSeconds(RANK_FX_FIRST);
    if (!popup) co_return;
    Show(up ? popup->fxUpRank2 : popup->fxDownRank2, true);
    battlescreens::SetSprite(popup->tierChange, tier(endRating));
    co_await engine::WaitForSeconds(RANK_FX_SECOND);
    if (popup) Show(popup->rankChangeFx, false);
}

// ---- leaving

void UiWinLosePopUp::ContinueButton() { LeaveResult(Leave::Continue, true); }

// The shared exit: closes the popup, resets the battle, picks the next view from `leave` and the
// kind of battle, and restores the menu music. With `switchView` false all but the view change
// still happens.
void UiWinLosePopUp::LeaveResult(Leave leave, bool switchView) {
    canRetry = false;
    // BackButton plays its own sound before it gets here.
    if (leave == Leave::Continue) PlayScreenSound(SFX::menu_button);
    Hide();
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (screens && screens->rateUsPopup) screens->rateUsPopup->TriggerRateUs();
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    // Read before the battle is torn down.
    const BATTLE_TYPE type = BattleType();
    const bool quickPlay = gameplay && gameplay->isQuickPlay;
    if (gameplay) gameplay->ResetGame(false, false);
    if (switchView && screens) {
        // Tested before quick play and the battle type, so a tutorial battle goes home whatever
        // its type. Quitting one skips this branch and is sorted by the tests below.
        if (leave != Leave::Quit && InTutorial()) {
            screens->SetState(UIManager::ViewState::Home, true);
            if (screens->tutorial) screens->tutorial->Show525aWin();
        } else if (quickPlay) {
            screens->SetState(UIManager::ViewState::Home, true);
        } else if (type == BATTLE_TYPE::NORMAL_MODE) {
            screens->ShowPveStageSelectionMode(1, false);
        } else if (type == BATTLE_TYPE::GAUNTLET_MODE) {
            screens->ShowPveStageSelectionMode(2, false);
        } else if (type == BATTLE_TYPE::SHADOW_BATTLE) {
            // Only Continue returns to the lobby; back and quit land on the PvP menu.
            if (leave == Leave::Continue) screens->SetState(UIManager::ViewState::ShadowBattleMode, true);
            else screens->ShowSelectPVPMode();
        }
    }
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->CheckIsFromGoogle();
    PlayMusic(BGM::menu);
    // The flag lives on the gameplay manager and outlasts this battle. Left set, it would send the
    // next result home as well.
    if (gameplay) gameplay->isQuickPlay = false;
}

void UiWinLosePopUp::BackButton() {
    PlayMusic(BGM::menu);
    PlayScreenSound(SFX::back_button);
    ClearStageRewards();
    // One view switch: the tutorial goes home, anything else where quitting goes.
    LeaveResult(Leave::Back, true);
}

void UiWinLosePopUp::RetryButton() {
    if (!canRetry) return;
    // Closed at once, so a double tap starts RetrySteps only once.
    canRetry = false;
    // The repeated battle counts as an ordinary one, so its result leads back to the screen of its
    // battle type and not home.
    if (const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->isQuickPlay = false;
    StartOnScreens(RetrySteps(engine::Ref<UiWinLosePopUp>(this)));
}

engine::Routine UiWinLosePopUp::RetrySteps(engine::Ref<UiWinLosePopUp> popup) {
    // A shadow battle is not fought again from here: retry acts as continue, which resets it and
    // goes to the lobby.
    if (BattleType() == BATTLE_TYPE::SHADOW_BATTLE) {
        popup->ContinueButton();
        co_return;
    }
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;
    Show(popup->winRetryButton, false);
    Show(popup->loseRetryButton, false);
    battlescreens::ShowBanner(false);
    PlayMusic(BGM::menu);
    PlayScreenSound(SFX::button);
    popup->PutBackRewardText();
    // The rows are moved into a local list because one is destroyed per step: a Hide or a new
    // result during those waits works on the popup's own list and does not disturb this loop.
    std::vector<engine::Ref<StageRewardList>> rows = std::move(popup->rewardList);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    popup->rewardList.clear();
    for (const engine::Ref<StageRewardList>& row : rows) {
        if (row) engine::Destroy(row->GetGameObject());
        co_await engine::WaitForFixedUpdate();
    }
    if (!popup) co_return;
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (InTutorial()) {
        popup->Hide();
        if (screens) screens->ShowLoading();
        // The tutorial repeats its fixed stage at cost 0 and skips the energy check.
        if (game) game->GoToBattle(TUTORIAL_STAGE, 0);
    } else {
        PlayScreenSound(SFX::play_button);
        const engine::Ref<UserDataManager> user = UserDataManager::Instance();
        const int energy = user ? user->Energy() : -1;
        const int cost = game ? game->currentStageCost : 0;
        // An energy of 5 against a cost of 6 opens the notice. -1 means the energy is not known;
        // the second test blocks that case even if the cost were -1 or lower.
        if (energy < cost || energy == -1) {
            if (screens) screens->ShowPopup(UIManager::Popup::NotEnoughtPopup);
        } else {
            popup->Hide();
            // The finished battle is reset before game control is asked to start the same stage at
            // the same cost.
            if (const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->ResetGame(false, false);
            if (screens) screens->ShowLoading();
            if (game) game->GoToBattle(game->GetCurrenStageId(), cost);
        }
    }
    co_await engine::WaitForFixedUpdate();
    if (const engine::Ref<UIManager> after = UIManager::Instance()) after->RemoveDimmerForPopup();
}

// Rows, banner and dimmer are cleared even when the popup is not shown, so a call on a closed
// popup still sweeps up leftovers.
void UiWinLosePopUp::Hide() {
    ClearStageRewards();
    battlescreens::ShowBanner(false);
    if (IsShown()) {
        SetScreenShown(*this, false);
        Show(winPopup, false);
        Show(losePopup, false);
    }
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->RemoveDimmerForPopup();
}

// ---- adverts, token, share

void UiWinLosePopUp::SetDoubleRewardsButton(bool shown) { Show(doubleRewardsButton, shown && !InTutorial()); }

void UiWinLosePopUp::DoDoubleRewards() {
    PlayScreenSound(SFX::buy_coin);
    // Hidden before the advert starts, so one result offers it once. The multiplied reward is
    // applied in SetMultiplierRewards.
    Show(doubleRewardsButton, false);
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (!game) return;
    game->StartRewardedAdsEndBattle();
    GameManager::SendAnalyticEvent("DO_DOUBLE_REWARDS", "Stage", game->GetCurrenStageId());
}

void UiWinLosePopUp::SetMultiplierRewards(int multiplier) {
    multiplierRewards = multiplier;
    // Zero or less is only stored: rows, token amount, inventory and buttons stay as they are.
    if (multiplier <= 0) return;
    for (const engine::Ref<StageRewardList>& row : rewardList)
        if (row) row->MultiplierQuantity(multiplier);
    battleTokenValue *= multiplier;
    if (labelValueBattleToken) labelValueBattleToken->SetText("x " + std::to_string(battleTokenValue));
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const engine::Ref<UIManager> screens = UIManager::Instance();
    for (const std::shared_ptr<N_Item>& item : items) {
        if (!item || !views || !screens) continue;
        const std::shared_ptr<const P_Item> record = views->GetItemByID(item->id);
        if (!record) continue;
        // Starts at 1 because WinSetRewards already made the first call. A multiplier of 3 on a
        // quantity of 5 adds two calls of 5, which makes three in all.
        for (int i = 1; i < multiplier; ++i) screens->RefreshInventoryPITem(record, item->q);
    }
    Show(winContinueButton, false);
    Show(winContinueAfterAdsButton, true);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        GameManager::SendAnalyticEvent("ON_SUCCESS_DOUBLE_REWARDS", "Stage", game->GetCurrenStageId());
}

void UiWinLosePopUp::WatchAdsFreeCrystal() {
    // Before a sequence has recorded its result no event is sent, but the advert still starts and
    // counts as one after a win.
    if (state == STATE::LOSE) GameManager::SendAnalyticEvent("ClickWatchAdsFreeCrystalLose", "Crystal", std::int64_t{FREE_CRYSTAL});
    else if (state == STATE::WIN) GameManager::SendAnalyticEvent("ClickWatchAdsFreeCrystalWin", "Crystal", std::int64_t{FREE_CRYSTAL});
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->StartRewardedAds(freeCrystalButton, state == STATE::LOSE ? ADS_PLAYER_LOSE : ADS_PLAYER_WIN, false, "",
                               FREE_CRYSTAL_RID);
}

void UiWinLosePopUp::OpenRewardedAdsPopUp() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->ShowPopup(UIManager::Popup::RewardedAdsPopup);
}

void UiWinLosePopUp::ShowTokenDesc() {
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->ShowItemInfoPopUp(TOKEN_ITEM);
    PlayScreenSound(SFX::button);
}

// Opens the share overlay without taking the picture; the capture starts from OnSuccessShared.
void UiWinLosePopUp::DoShare() {
    PlayScreenSound(SFX::button);
    isDoShare = true;
    battlescreens::ShowBanner(false);
    Show(shareUI, true);
    if (animatorShareUI) animatorShareUI->Play("DoShare");
    const engine::Ref<GameManager> game = GameManager::Instance();
    const std::string stage = game ? game->GetCurrenStageId() : std::string();
    if (state == STATE::WIN) GameManager::SendAnalyticEvent("SHARE_RESULT_WIN", "Stage", stage);
    else if (state == STATE::LOSE) GameManager::SendAnalyticEvent("SHARE_RESULT_LOSE", "Stage", stage);
}

void UiWinLosePopUp::OnSuccessShared() {
    // Game control runs it, so a share outlives the popup being closed meanwhile.
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->StartRoutine(ShareSteps(engine::Ref<UiWinLosePopUp>(this)));
}

engine::Routine UiWinLosePopUp::ShareSteps(engine::Ref<UiWinLosePopUp> popup) {
    // The capture waits for the end of the frame, when the screen has been drawn.
    co_await engine::WaitForEndOfFrame();
    engine::RenderSystem* render = engine::RenderSystem::Current();
    std::vector<std::uint8_t> jpeg = render ? render->CaptureJpeg() : std::vector<std::uint8_t>();
    // An empty capture shares nothing, yet the overlay is still taken down below. The bytes are
    // passed with their length, so zero bytes inside the picture do not cut it short.
    if (!jpeg.empty()) {
        const engine::Ref<X_Client> client = X_Client::Instance();
        if (client && client->socialMedia)
            client->socialMedia->ShareMe(
                engine::Base64Encode(std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size())));
    }
    co_await engine::WaitForFixedUpdate();
    jpeg.clear();
    // clear keeps the buffer's capacity; this asks for the memory back while the routine is still
    // alive.
    jpeg.shrink_to_fit();
    if (!popup) co_return;
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->StartRoutine(DoRemoveShareUI(popup));
}

engine::Routine UiWinLosePopUp::DoRemoveShareUI(engine::Ref<UiWinLosePopUp> popup) {
    co_await engine::WaitForFixedUpdate();
    if (!popup) co_return;
    if (popup->animatorShareUI) popup->animatorShareUI->Play("SuccesShare");
    // Leaves the closing animation a second to play before the overlay is hidden.
    co_await engine::WaitForSeconds(1.0);
    co_await engine::WaitForFixedUpdate();
    if (popup) Show(popup->shareUI, false);
}
