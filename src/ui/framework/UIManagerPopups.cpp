// The screen manager's popups: opening and the closing pass, the double-tap guard, the dimmer,
// the message popup, the loading overlays, the language and the particle background.
#include "control/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "net/ServerSelect.h"
#include "net/X_Client.h"
#include "platform/AnalyticPayloads.h"
#include "platform/UISelectLoginMode.h"
#include "platform/UiLogin.h"
#include "services/AudioManager.h"
#include "battle/SpawnManager.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiNotEnoughtEnergyPopUp.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiQuit.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/AnalyticTypes.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHelp.h"
#include "ui/framework/UiItemInfo.h"
#include "ui/framework/UiLoading.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/meta/PlayerInfoData.h"
#include "ui/meta/UINavigationPopUp.h"
#include "ui/meta/UIRenamePopup.h"
#include "ui/meta/UIRewardedAds.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiBroadcast.h"
#include "ui/meta/UiMailbox.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiPublicBroadcast.h"
#include "ui/meta/UiRateUsPopup.h"
#include "ui/meta/UiRedeemPopup.h"
#include "ui/meta/UiSocialChatPopUp.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

// Does nothing when there is no audio manager, so callers never have to check for one.
void PlaySound(SFX sfx) {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

// Without a game manager the answer is false, so popups are not held back as they would be in the
// tutorial.
bool IsTutorial() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isTutorial;
}

// Tests the whole hierarchy, not just the object's own flag: a popup switched on beneath an
// inactive parent counts as not shown, and so does a null screen.
template <class T>
bool Shown(const engine::OptRef<T>& screen) {
    return screen && screen->GetGameObject().ActiveInHierarchy();
}

const char* LanguageName(UIManager::Language language) {
    switch (language) {
    case UIManager::Language::English: return "English";
    case UIManager::Language::Indonesia: return "Indonesia";
    case UIManager::Language::Japan: return "Japan";
    case UIManager::Language::Korea: return "Korea";
    case UIManager::Language::Cantonese: return "Cantonese";
    case UIManager::Language::Thailand: return "Thailand";
    case UIManager::Language::SimplifiedCantonese: return "SimplifiedCantonese";
    case UIManager::Language::Tagalog: return "Tagalog";
    case UIManager::Language::Vietnam: return "Vietnam";
    case UIManager::Language::PortugueseBrazillian: return "PortugueseBrazillian";
    case UIManager::Language::Hindi: return "Hindi";
    }
    // Reached only by a value outside the enumerators above; SetLanguage would then report an
    // empty name.
    return "";
}

} // namespace

// ---- opening popups

void UIManager::ShowPopup(Popup popup) {
    canShowPopup = false;
    timerCanShowPopup = 0;
    StartRoutine(_ShowPopup(popup), "popup");
}

// Takes a turn number, waits for the turns before it, runs the closing pass, then opens the popup.
// The manager can go away during any wait, so self is tested again after each co_await before a
// member is touched.
engine::Routine UIManager::_ShowPopup(Popup popup) {
    const engine::Ref<UIManager> self(this);
    // Requests take turns: two in one step would otherwise each run a closing pass, and the later
    // pass could close the popup the earlier one had just opened, depending on their order.
    const std::uint64_t turn = ++popupRequests;
    // Marks the turn as finished from its destructor, so each way out counts, including the early
    // co_return lines. A turn that was never marked would leave the next request waiting. It holds
    // its own reference because the manager may be gone by then.
    struct TurnDone {
        engine::Ref<UIManager> ui;
        std::uint64_t turn;
        ~TurnDone() {
            // The maximum keeps the counter from moving backwards when turns end out of order: if
            // turn 3 has ended and turn 2 ends after it, the value stays 3.
            if (UIManager* m = ui.Get()) m->popupRequestsDone = std::max(m->popupRequestsDone, turn);
        }
    } done{self, turn};
    // With no request pending the counters match and the wait is skipped: 4 done and turn 5 goes
    // straight on. Turn 6 would wait until the done count reaches 5.
    if (popupRequestsDone + 1 != turn)
        co_await engine::WaitUntil([self, turn] { return !self || self->popupRequestsDone + 1 >= turn; });
    if (!self) co_return;
    // The win/lose popup is left alone here. A ClosePopUp request also spares the mailbox, and as
    // OpenPopup does nothing for that value, the closing pass is its whole effect.
    co_await self->CloseAllPopup(false, popup == Popup::ClosePopUp);
    if (!self) co_return;
    // The battle end is awaited, so this turn stays open through its fixed-update waits and the
    // next popup request cannot cut in between its steps.
    if (popup == Popup::Win || popup == Popup::Lose) co_await self->BattleEnd(popup);
    else self->OpenPopup(popup);
}

// Shows a screen and points the device back button at the given method of that same screen. A null
// screen leaves the current back action in place.
template <class T>
void UIManager::ShowWithBack(const engine::OptRef<T>& screen, void (T::*back)()) {
    if (!screen) return;
    screen->Show();
    SetBackButtonDevice(engine::Action<>(*screen, back));
}

// The dimmer is switched on first, then moved into the popup as its first child, so it lies behind
// the popup's own content but in front of what is outside it.
template <class T>
void UIManager::ShowOverDimmer(const engine::OptRef<T>& screen) {
    if (!screen) return;
    makeDimmerForPopup();
    SetParentDimmer(screen->GameObjectRef(), true);
    screen->Show();
}

void UIManager::HomeCameraAfterBattle() {
    if (!torqa3DView) return;
    torqa3DView->EnabelHomeCamera();
    torqa3DView->SetVovozuvPreviewtActive(false);
}

void UIManager::OpenPopup(Popup popup) {
    // Read on each call but used by the Login case alone; a missing client counts as logged out.
    const bool loggedIn = [] {
        const engine::Ref<X_Client> client = X_Client::Instance();
        return client && client->isLoggedIn;
    }();
    switch (popup) {
    // Nothing is opened for these values. Win and Lose are routed to BattleEnd before this point,
    // and the player info needs data that the enum cannot carry, so ShowPlayerInfo opens it
    // directly.
    case Popup::DailyRewardPopupList:
    case Popup::NewsPopup:
    case Popup::ClosePopUp:
    case Popup::Nickname:
    case Popup::PlayerInfo:
    case Popup::Win:
    case Popup::Lose: break;
    case Popup::SettingsPopup:
        makeDimmerForPopup();
        if (settingsPopup) settingsPopup->Show();
        break;
    case Popup::QuitPopup:
        PlaySound(SFX::back_button);
        if (quit) quit->Show();
        if (pausePopup) pausePopup->PauseToQuit();
        if (uiBroadcast) uiBroadcast->SetPosition(-470, 0);
        break;
    case Popup::Pause:
        PlaySound(SFX::button);
        makeDimmerForPopup();
        if (pausePopup) pausePopup->Show();
        break;
    case Popup::NotEnoughtPopup:
        makeDimmerForPopup();
        if (notEnoughtPopup) {
            SetParentDimmer(notEnoughtPopup->GameObjectRef(), true);
            notEnoughtPopup->Show();
        }
        break;
    case Popup::Login: {
        const engine::Ref<GameManager> game = GameManager::Instance();
        const bool binding = game && game->BA;
        // A logged-in player gets the login popup only when the binding flag is set. An open
        // server or login-mode screen blocks it in either case, before the dimmer is touched.
        if ((loggedIn && !binding) || Shown(selectServer) || Shown(selectLoginMode)) break;
        makeDimmerForPopup();
        if (loginPopup) loginPopup->Show();
        // Both screens passed the Shown test as hidden, but that can be due to an inactive parent.
        // Clearing their own flags keeps them from appearing when the parent is switched on.
        if (selectServer) selectServer->GetGameObject().SetActive(false);
        if (selectLoginMode) selectLoginMode->GetGameObject().SetActive(false);
        break;
    }
    case Popup::SocialChat:
        PlaySound(SFX::button);
        if (socialChat) socialChat->Show();
        break;
    case Popup::RateUs:
        makeDimmerForPopup();
        ShowWithBack(rateUsPopup, &UiRateUsPopup::NotNowButton);
        break;
    case Popup::RenamePopup:
        makeDimmerForPopup();
        ShowWithBack(renamePopup, &UIRenamePopup::Hide);
        break;
    case Popup::PublicBroadcast: ShowWithBack(publicBroadcastPopup, &UiPublicBroadcast::Hide); break;
    case Popup::TorqaShop:
        makeDimmerForPopup();
        if (torqaShop) torqaShop->Show();
        break;
    case Popup::RedeemPopup:
        makeDimmerForPopup();
        ShowWithBack(redeemPopup, &UiRedeemPopup::Hide);
        break;
    case Popup::ItemInfo: ShowOverDimmer(itemInfo); break;
    case Popup::NavigationPopup: ShowOverDimmer(navigationPopUp); break;
    case Popup::RewardedAdsPopup: ShowOverDimmer(uiRewardedAds); break;
    }
}

// Spreads the change from battle to result over three fixed updates: first the gameplay screen and
// 3D view, then the quit popup and dimmer, and last the result itself. Any value other than Win is
// handled as a loss.
engine::Routine UIManager::BattleEnd(Popup popup) {
    const engine::Ref<UIManager> self(this);
    const bool win = popup == Popup::Win;
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    if (self->gameplay) self->gameplay->Hide();
    // The 3D view is set before the energy sync after a loss, after it after a win.
    if (!win) self->HomeCameraAfterBattle();
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->SyncEnergy();
    if (win) self->HomeCameraAfterBattle();
    if (const engine::Ref<SpawnManager> spawner = SpawnManager::Instance()) spawner->InstatiateTrailOnMenu("");
    if (self->pausePopup) self->pausePopup->Hide();
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    if (self->quit) self->quit->Hide();
    if (self->dimmer) self->dimmer->GetGameObject().SetActive(true);
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    if (self->winLosePopUp) {
        if (win) self->winLosePopUp->Win();
        else self->winLosePopUp->Lose();
    }
    if (self->uiBroadcast) self->uiBroadcast->SetPosition(-30, 0);
}

// Closes a fixed list of popups after waiting one fixed update. Login, rename, redeem, rate-us,
// shop and chat are not on the list, so a new popup that should close with the others needs its
// own line here.
engine::Routine UIManager::CloseAllPopup(bool hideWinLosePopup, bool keepMailbox) {
    const engine::Ref<UIManager> self(this);
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    if (Shown(self->newsPopup)) self->newsPopup->Hide();
    if (Shown(self->mailbox) && !keepMailbox) self->mailbox->ClickClose();
    // The battle popup belongs to the stage selection screen, so that screen is asked about it
    // instead of testing an object with Shown.
    if (self->pveStageSelection && self->pveStageSelection->isBattlePopUpActive()) self->pveStageSelection->CloseBattlePopUp();
    if (Shown(self->itemInfo)) self->itemInfo->ForceHide();
    if (Shown(self->uiRewardedAds)) self->uiRewardedAds->ForceHide();
    if (Shown(self->navigationPopUp)) self->navigationPopUp->Hide(false);
    if (Shown(self->settingsPopup)) self->settingsPopup->ForceHide();
    if (Shown(self->playerInfo)) self->playerInfo->Hide();
    // Outside the Home state the pause popup survives the pass, so it is still there when a quit
    // request calls PauseToQuit on it.
    if (Shown(self->pausePopup) && self->currentState == ViewState::Home) self->pausePopup->Hide();
    // This branch is also the return to the menu: it brings back the header and switches to the
    // menu music. _ShowPopup passes false, so opening a popup changes neither.
    if (hideWinLosePopup) {
        if (self->winLosePopUp) self->winLosePopUp->Hide();
        self->ShowHeader();
        if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->ChangeBGMClip(BGM::menu);
    }
    if (self->home) self->home->HideCrossPromoteVideo();
}

void UIManager::HidePopup(bool isHideWinLosePopup) {
    // The dimmer is handled at once, while the popups follow after the fixed-update wait in
    // CloseAllPopup.
    RemoveDimmerForPopup();
    StartRoutine(CloseAllPopup(isHideWinLosePopup), "popup");
}

void UIManager::OnApplicationPause(bool paused) {
    // Passing false keeps a battle result on screen and the music unchanged while the app is in
    // the background. Nothing is done on resume.
    if (paused) HidePopup(false);
}

void UIManager::ShowSettingMenu() {
    if (currentState != ViewState::Init && currentState != ViewState::Home) return;
    // A repeated tap is dropped only if the settings popup is both visible and the active menu. It
    // returns before the guard is reset and before the sound plays.
    if (settingsPopup && Shown(settingsPopup) && menuActive == settingsPopup->GameObjectRef()) return;
    canShowPopup = false;
    timerCanShowPopup = 0;
    StartRoutine(_ShowPopup(Popup::SettingsPopup), "popup");
    PlaySound(SFX::button);
}

void UIManager::ShowItemInfoPopUp(std::string itemId) {
    if (IsTutorial() || !itemInfo) return;
    // The data goes into the popup right away, before the routine starts, because the Popup value
    // passed on carries no item id.
    itemInfo->SetData(std::move(itemId));
    canShowPopup = false;
    timerCanShowPopup = 0;
    StartRoutine(_ShowPopup(Popup::ItemInfo), "popup");
}

void UIManager::ShowNavigationPopUp(std::string itemId) {
    if (IsTutorial() || !navigationPopUp) return;
    navigationPopUp->SetData(std::move(itemId));
    canShowPopup = false;
    timerCanShowPopup = 0;
    StartRoutine(_ShowPopup(Popup::NavigationPopup), "popup");
}

void UIManager::ShowRewardedAdsPopUp([[maybe_unused]] std::string itemId) {
    if (IsTutorial() || !uiRewardedAds) return;
    canShowPopup = false;
    timerCanShowPopup = 0;
    StartRoutine(_ShowPopup(Popup::RewardedAdsPopup), "popup");
}

// Opens at once, with no closing pass and no turn, so popups already on screen stay there.
void UIManager::ShowHelpPopUp() {
    PlaySound(SFX::menu_button);
    makeDimmerForPopup();
    if (helpPopUp) helpPopUp->Show();
}

void UIManager::ShowPlayerInfo(const PlayerInfoData& pd) {
    PlaySound(SFX::button);
    GameManager::SendAnalyticEvent(AnalyticName(AnalyticType::player_info_tapped), "PlayerInfoTap",
                                   PlayerInfoTap::FromPlayer().Text());
    makeDimmerForPopup();
    if (playerInfo) playerInfo->Show(pd);
    setSettingsButton();
}

// ---- the dimmer

void UIManager::makeDimmerForPopup() {
    // A dimmer that is already on is not moved, so one that SetParentDimmer placed inside a popup
    // stays there.
    if (!dimmer || dimmer->GetGameObject().ActiveSelf()) return;
    ResetDimmerPosition();
    dimmer->GetGameObject().SetActive(true);
}

void UIManager::RemoveDimmerForPopup() {
    if (!dimmer) return;
    // Runs even when the dimmer is off, so that it is taken out of the popup it was last placed in
    // and put back on the canvas.
    ResetDimmerPosition();
    if (!dimmer->GetGameObject().ActiveSelf()) return;
    // Only with both popups loaded does either keep the dimmer up.
    if (playerInfo && messagePopup && (Shown(playerInfo) || Shown(messagePopup))) return;
    dimmer->GetGameObject().SetActive(false);
}

void UIManager::ResetDimmerPosition() {
    const engine::Ref<engine::Transform> parent = CanvasTransform();
    if (!dimmer || !parent) return;
    engine::Transform& t = dimmer->GetGameObject().GetTransform();
    t.SetParent(parent, false);
    // Sibling indexes compare only under one parent. If the header is not a direct child of the
    // canvas, the dimmer is left where SetParent put it.
    if (!header || header->GetTransform().GetParent() != parent) return;
    // Directly after the top bar: it dims the bar and everything behind it.
    const int headerIndex = header->GetTransform().GetSiblingIndex();
    // Taking the dimmer out from before the header shifts the header down by one. With the dimmer
    // at 1 and the header at 4, the header drops to 3 and index 4 is right after it. With the
    // dimmer at 7, the header stays at 4 and the dimmer goes to 5.
    t.SetSiblingIndex(t.GetSiblingIndex() < headerIndex ? headerIndex : headerIndex + 1);
}

// Moves the dimmer without switching it on or off. As first sibling it lies behind the parent's
// other children, as last sibling over them.
void UIManager::SetParentDimmer(engine::Ref<engine::GameObject> parent, bool isFirstSibling) {
    if (!dimmer || !parent) return;
    engine::Transform& t = dimmer->GetGameObject().GetTransform();
    t.SetParent(engine::Ref<engine::Transform>(parent->GetTransform()), false);
    if (isFirstSibling) t.SetAsFirstSibling();
    else t.SetAsLastSibling();
}

// Looks at the hierarchy, unlike the own-flag tests in makeDimmerForPopup and
// RemoveDimmerForPopup: a dimmer that is on inside a hidden popup gives false here.
bool UIManager::IsDimmerActive() const { return dimmer && dimmer->GetGameObject().ActiveInHierarchy(); }

// ---- the message popup

void UIManager::ShowMessagePopUp(std::string messageTitle, std::string message, std::string textYes,
                                 std::string textNo, engine::Action<> functionYesButton, bool hasBtnClose,
                                 bool withDimmer, float timerLoading, bool useLoading, std::string textLoading,
                                 bool showMessageAfterLoading, bool isCantBackByDevice, bool plainText) {
    if (!messagePopup) return;
    // The dimmer is claimed only when it is off. If another popup already uses it, it stays with
    // that popup.
    if (withDimmer && dimmer && !dimmer->GetGameObject().ActiveSelf()) {
        dimmer->GetGameObject().SetActive(true);
        SetParentDimmer(messagePopup->GameObjectRef(), true);
    }
    messagePopup->SetData(std::move(messageTitle), std::move(message), std::move(textYes), std::move(textNo),
                          functionYesButton, hasBtnClose, useLoading, timerLoading, std::move(textLoading),
                          showMessageAfterLoading, isCantBackByDevice, plainText);
}

void UIManager::HideMessagePopUp(bool isTutotial) {
    // The popup must be hidden first, since RemoveDimmerForPopup can keep the dimmer for a message
    // popup that is still shown. In the tutorial case the dimmer is left as it is.
    if (messagePopup) messagePopup->Hide();
    if (!isTutotial) RemoveDimmerForPopup();
}

// ---- loading overlays

void UIManager::ShowLoading() {
    if (!loading) return;
    // Places the particles behind the overlay's content, in the Kilo colour, before the overlay
    // appears.
    SetParticleBackground(true, TorqaRank::Kilo, loading->GetTransform());
    loading->Show();
    if (particleBackground) particleBackground->SetIntensity(true);
}

void UIManager::HideLoading() {
    if (loading) loading->Hide();
}

void UIManager::ActivateLoadingProcess(bool isActive, [[maybe_unused]] bool instant) {
    // Showing needs a title screen that exists and is not shown; otherwise a request to show is
    // ignored. Hiding has no such condition, as the last test below covers it.
    if (titleScreen && !titleScreen->IsShown() && loadingProcess) {
        if (isActive) {
            // A second request while it is shown leaves it untouched, including its place among
            // its siblings.
            if (loadingProcess->IsShown()) return;
            loadingProcess->Show();
            if (dimmer) {
                loadingProcess->ShowIcon();
                loadingProcess->GetTransform().SetAsLastSibling();
            }
            return;
        }
        loadingProcess->Hide();
    }
    if (!isActive && loadingProcess) loadingProcess->Hide();
}

bool UIManager::IsLoadingProccesActive() const { return Shown(loadingProcess); }

// ---- language

void UIManager::SetLanguage(Language value) {
    if (engine::Engine* engine = engine::Engine::Current()) {
        // The number of the enumerator is what gets saved, so reordering Language would change the
        // meaning of choices already stored. Without an engine the choice lasts only in memory.
        engine->GetPrefs().SetInt(SAVED_LANGUAGE_KEY, static_cast<int>(value));
        engine->GetPrefs().Save();
    }
    language = value;
    GameManager::SendAnalyticEvent(AnalyticName(AnalyticType::languageUsed), "LanguageUsed", std::string(LanguageName(value)));
}

void UIManager::GetLanguageSettings() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    const int stored = engine->GetPrefs().GetInt(SAVED_LANGUAGE_KEY, 0);
    // A missing entry reads as 0 and passes this test. A number outside the range leaves the
    // current language in place. Hindi is the upper bound, so a language added after it must raise
    // the bound or it will not be restored.
    if (stored >= 0 && stored <= static_cast<int>(Language::Hindi)) language = static_cast<Language>(stored);
}

// ---- particle background and colours

void UIManager::SetParticleBackground(bool IsActive, TorqaRank rank, engine::Ref<engine::Transform> parent) {
    if (!particleBackground) return;
    engine::GameObject& background = particleBackground->GetGameObject();
    if (IsActive) {
        if (!background.ActiveSelf()) background.SetActive(true);
        // With no active menu the background keeps its present parent, even if one was passed in.
        // Otherwise a null parent means the canvas.
        if (menuActive) {
            const engine::Ref<engine::Transform> to = parent ? parent : CanvasTransform();
            if (to) background.GetTransform().SetParent(to, false);
        }
        // First sibling puts the particles behind everything else under that parent.
        background.GetTransform().SetAsFirstSibling();
    } else {
        background.SetActive(false);
    }
    if (!particleBackgroundImage) return;
    // The colour is set even when the background is being switched off. A rank not listed keeps
    // the colour set before.
    switch (rank) {
    case TorqaRank::Giga: particleBackgroundImage->color = engine::Color::FromBytes(255, 255, 0); break;
    case TorqaRank::Mega: particleBackgroundImage->color = engine::Color::FromBytes(255, 0, 255); break;
    case TorqaRank::Kilo: particleBackgroundImage->color = engine::Color::FromBytes(0, 255, 255); break;
    default: break;
    }
}

engine::Color UIManager::GetSignalColor(int latency) const {
    // Both limits belong to the better side: 100 is good, 101 to 500 is middle and 501 is bad.
    if (latency <= 100) return goodSignal;
    if (latency > 500) return badSignal;
    return middleSignal;
}
