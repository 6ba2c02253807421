/*
 * Shows the result of a match, either in the middle of it or at its end, and pays the extra bits
 * an advert earns. Show stores the two flags and starts ShowSteps, which fills the labels and
 * chooses the buttons. The button handlers lead to Hide, to the end of the match or to a rewarded
 * video, whose Reward callback multiplies the game's bitEarned and then closes the form. HideSteps
 * pays the difference, leaves for home or a new game and cleans the arena. Once set, isClosing
 * keeps a second close or a late reward from running.
 */
#include "arena/UIResult.h"

#include "arena/AdsManager_Rondix.h"
#include "arena/ArenaScreen.h"
#include "arena/GameManager_Rondix.h"
#include "arena/LabelNumber.h"
#include "arena/SDKController.h"
#include "arena/UIGameplayMenu.h"
#include "arena/UIHomeMenu.h"
#include "arena/UIManager_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

engine::Ref<GameManager_Rondix> Game() { return FindSingleton<GameManager_Rondix>(); }
engine::Ref<UIManager_Rondix> Screens() { return FindSingleton<UIManager_Rondix>(); }

engine::Ref<AdsManager_Rondix> Adverts() {
    const engine::Ref<SDKController> sdk = FindSingleton<SDKController>();
    return sdk && sdk->adsManager ? engine::Ref<AdsManager_Rondix>(sdk->adsManager) : engine::Ref<AdsManager_Rondix>();
}

void ShowButton(const engine::OptRef<engine::Button>& button, bool shown) {
    if (button && button->GetGameObject().ActiveSelf() != shown) button->GetGameObject().SetActive(shown);
}

} // namespace

void UIResult::Awake() {
    if (adsButton3x) adsButton3x->onClick.Add(*this, &UIResult::Ads);
    if (adsButton5x) adsButton5x->onClick.Add(*this, &UIResult::Ads);
    if (noThanksButton) noThanksButton->onClick.Add(*this, &UIResult::NoThanks);
    if (skipButton) skipButton->onClick.Add(*this, &UIResult::SkipBattle);
}

void UIResult::Show(bool isEndGame, bool isWin) {
    shownAsEndGame = isEndGame;
    shownAsWin = isWin;
    isClosing = false;
    // A result shown during the match can be followed by the end-of-match one on the same form, so
    // the earlier routine is stopped before it could set the buttons for the old flags.
    engine::StopRoutine(showing);
    showing = StartOnController(*this, ShowSteps(isEndGame, isWin), "result");
}

void UIResult::WriteClaimLabels(int bitEarned) {
    const std::string claim = ArenaLabel("lbl_claim") + " ";
    // Closing without an advert keeps what the match paid.
    SetText(labelNoAds, claim + std::to_string(bitEarned));
    SetText(labelAds3x, claim + std::to_string(bitEarned * ADS_MULTIPLIER));
    SetText(labelAds5x, claim + std::to_string(bitEarned * ADS_MULTIPLIER_AFTER_NO_ADS));
}

engine::Routine UIResult::ShowSteps(bool isEndGame, bool isWin) {
    const engine::Ref<UIResult> self(this);
    const engine::Ref<GameManager_Rondix> game = Game();
    self->GetGameObject().SetActive(true);
    const int bitEarned = game ? game->bitEarned : 0;
    // The end of the match pays its bits in the step that shows this form.
    self->bitCredited = isEndGame ? bitEarned : 0;
    SetText(self->labelRank, "#" + std::to_string(game ? game->rankPlayer : 0));
    SetText(self->labelBitEarned, ArenaLabel("lbl_earn") + " " + std::to_string(bitEarned));
    self->WriteClaimLabels(bitEarned);
    // Relies on shownAsEndGame, which Show sets before it starts this routine, and also clears
    // isAdsClicked for the new result.
    self->checkAdActive();
    if (isEndGame) {
        if (game) game->SetActiveObstacle(false);
        PlayState(self->animator, "resultendShow");
        if (game && game->parentDisplayTorqa) game->parentDisplayTorqa->GetGameObject().SetActive(true);
        PlaySound(isWin ? AudioManager_Rondix::SFX_CLIP::WIN : AudioManager_Rondix::SFX_CLIP::LOSE);
    } else {
        PlayState(self->animator, "resultShow");
        if (game && game->parentDisplayTorqa) game->parentDisplayTorqa->GetGameObject().SetActive(false);
    }
    co_await engine::WaitForFixedUpdate();
    SetShown(self->endGameUI, isEndGame);
    ShowButton(self->skipButton, !isEndGame);
    ShowButton(self->noThanksButton, isEndGame);
    if (game) {
        self->SetBit(game->Bit());
        self->SetCrystal(game->Crystal());
    }
    self->SetXpGained();
    if (game) game->isLevelUp = false;
    if (!isEndGame) co_return;
    co_await engine::WaitForSeconds(1.0);
    if (const engine::Ref<AdsManager_Rondix> ads = Adverts()) ads->ShowInterstitial();
    DesignEvent("Interstitial Show", isWin ? 1.0 : 0.0);
    SDKController::SendFacebookAnalytic("Interstitial Show", "IsWin", isWin);
}

void UIResult::Hide(bool isPlayAgain) {
    // The object stays active for about a second while HideSteps runs, so isClosing is what
    // refuses a second call in that time.
    if (!GetGameObject().ActiveSelf() || isClosing) return;
    isClosing = true;
    StartOnController(*this, HideSteps(isPlayAgain), "result");
}

// The steps go on after the screen's object is turned off, up to cleaning the arena, so this
// routine must not depend on that object staying active.
engine::Routine UIResult::HideSteps(bool isPlayAgain) {
    const engine::Ref<UIResult> self(this);
    PlayState(self->animator, "resultHide");
    co_await engine::WaitForSeconds(0.5);
    const engine::Ref<GameManager_Rondix> game = Game();
    // Only what an advert multiplied is still to pay; a mid-match result pays nothing, the end of
    // the match does.
    if (game && self->shownAsEndGame && game->bitEarned > self->bitCredited) game->SetBit(game->Bit() + game->bitEarned - self->bitCredited);
    // On an end-of-match form with 40 credited and an advert raising bitEarned to 120, the step
    // above adds 80 and this one stores 120, which leaves no difference to pay.
    self->bitCredited = game ? game->bitEarned : 0;
    co_await engine::WaitForSeconds(0.5);
    if (const engine::Ref<AudioManager_Rondix> audio = FindSingleton<AudioManager_Rondix>()) audio->PlayBGM(0.0f);
    self->GetGameObject().SetActive(false);
    const engine::Ref<UIManager_Rondix> ui = Screens();
    if (isPlayAgain) {
        if (ui && ui->uiHome) ui->uiHome->Play();
    } else {
        if (ui) ui->ChangeMenu(UIManager_Rondix::MENU_STATE::HOME);
        // Closing for home without a paid advert switches the next offer to
        // ADS_MULTIPLIER_AFTER_NO_ADS; playing again leaves the offer as it is.
        if (!self->isAdsClicked && !self->isTripleCoinAds) self->isTripleCoinAds = true;
    }
    co_await engine::WaitForFixedUpdate();
    if (game) game->CleanArena();
}

void UIResult::Retry() {
    if (const engine::Ref<GameManager_Rondix> game = Game()) game->Vibrate(true);
    Hide(true);
}

void UIResult::NoThanks() {
    if (const engine::Ref<GameManager_Rondix> game = Game()) game->Vibrate(true);
    Hide(false);
}

// Leaves the form open and asks the game to end the match. It does not go through Hide, which
// would lead away from the match screens.
void UIResult::SkipBattle() {
    if (isClosing) return;
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return;
    game->Vibrate(true);
    game->EndGame();
}

void UIResult::Ads() {
    SoundThenPulse(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const engine::Ref<AdsManager_Rondix> ads = Adverts();
    // The sound has been asked for by now whatever happens next; the video itself needs an
    // end-of-match form that is not closing and a ready advert.
    if (isClosing || !shownAsEndGame || !ads || !ads->IsRewardedVideoReady()) return;
    const engine::Ref<GameManager_Rondix> game = Game();
    const int multiplier = isTripleCoinAds ? ADS_MULTIPLIER_AFTER_NO_ADS : ADS_MULTIPLIER;
    const std::string name = isTripleCoinAds ? "Click Watch Rewarded Ads Triple Coin" : "Click Watch Rewarded Ads Double Coin";
    // This amount goes to the analytics events; bitEarned itself is raised in Reward.
    const int value = (game ? game->bitEarned : 0) * multiplier;
    DesignEvent(name, value);
    SDKController::SendFacebookAnalytic(name, "BitEarned", std::int64_t{value});
    ads->ShowRewardedVideo(engine::Action<>(*this, &UIResult::Reward), {});
}

void UIResult::Reward() {
    // A video that ends after the screen began closing pays nothing more.
    if (isClosing || isAdsClicked) return;
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return;
    // Set when the video pays and not at the click, so an unfinished video leaves the offer open.
    // It also keeps HideSteps from switching the next offer to the other multiplier.
    isAdsClicked = true;
    const bool wasFive = isTripleCoinAds;
    game->bitEarned *= wasFive ? ADS_MULTIPLIER_AFTER_NO_ADS : ADS_MULTIPLIER;
    isTripleCoinAds = false;
    // Must follow the multiplication, since HideSteps pays the difference between bitEarned and
    // bitCredited.
    Hide(false);
    const std::string name = wasFive ? "Success Watch Rewarded Ads Triple Coin" : "Success Watch Rewarded Ads Double Coin";
    DesignEvent(name, game->bitEarned);
    SDKController::SendFacebookAnalytic(name, "BitEarned", std::int64_t{game->bitEarned});
}

void UIResult::SetCurrentPlayerLevel(int level) { WriteNumber(labelCurrentLevel, level); }
void UIResult::SetNextPlayerLevel(int level) { WriteNumber(labelNextLevel, level); }
void UIResult::SetBit(int bit) { WriteNumber(labelBit, bit); }
void UIResult::SetCrystal(int crystal) { WriteNumber(labelCrystal, crystal); }

void UIResult::SetXpGained() {
    const engine::Ref<GameManager_Rondix> game = Game();
    SetText(labelXpGained, "+" + std::to_string(game ? game->xpGained : 0));
}

void UIResult::SetKillCount(int kill) {
    killCount = kill;
    SetText(labelKillCount, ArenaLabel("lbl_kill") + ": " + std::to_string(kill));
}

void UIResult::SetKillBy(std::string name) {
    // An empty name clears the label. Otherwise the name is escaped, so that markup in it shows as
    // plain text inside the red tag. It is moved into killedBy last, after its final use here.
    if (name.empty()) SetText(labelKilledBy, "");
    else SetText(labelKilledBy, ArenaLabel("lbl_killed_by") + ": \n<color=red>" + engine::EscapeRichText(name) + "</color>");
    killedBy = std::move(name);
}

void UIResult::SetLeaderboardName(int rank, std::string name, bool isPlayer, engine::Color color) {
    ShowLeaderboardRow(leaderboardNames, leaderboardFrame, rank, name, isPlayer, color);
    WriteLeaderboardRow(leaderboard, rank, std::move(name), isPlayer, color);
}

void UIResult::PlayCoinSound() { PlaySound(AudioManager_Rondix::SFX_CLIP::COIN); }

void UIResult::checkAdActive() {
    isAdsClicked = false;
    const engine::Ref<AdsManager_Rondix> ads = Adverts();
    const bool ready = shownAsEndGame && ads && ads->IsRewardedVideoReady();
    // At most one of the two buttons is shown, chosen by isTripleCoinAds, and neither on a
    // mid-match result or without a ready video.
    ShowButton(adsButton3x, ready && !isTripleCoinAds);
    ShowButton(adsButton5x, ready && isTripleCoinAds);
}

} // namespace arena
