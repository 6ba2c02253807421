/*
 * Shows another player on the social screen and carries out the actions of that row. SetData
 * stores the entry and picks the parts for the row's kind, while short routines write the name,
 * avatar and login line afterwards. The add, accept and reject buttons raise the loading overlay
 * and send a request through GameManager; the matching answer method then updates the shared data
 * and the social menu. Removing and blacklisting go through pop-ups of the menu instead.
 */
#include "ui/meta/ListSocial.h"

#include <cmath>

#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/SocialActions.h"
#include "ui/meta/UiNotification.h"
#include "ui/meta/UiSocialMenu.h"

namespace {

void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The row raises the overlay before a request and does not lower it itself, not even in the answer
// methods.
void BusyOverlay() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, false);
}

} // namespace

// Works in whole minutes, rounded down. For example, 5,400,000 ms is 90 minutes and gives 1 hour
// and 30 minutes, while 180,000,000 ms is 3000 minutes, or 50 hours, and gives 2 days.
std::string ListSocial::ElapsedText(double nowMs, std::int64_t lastLoginMs, const LoginLabels& labels) {
    const double elapsedMs = std::max(0.0, nowMs - static_cast<double>(lastLoginMs));
    const auto minutesTotal = static_cast<std::int64_t>(std::floor(elapsedMs / 60000.0));
    const std::int64_t hours = minutesTotal / 60;
    if (hours <= 23)
        return std::to_string(hours) + " " + labels.hr + " " + std::to_string(minutesTotal % 60) + " " + labels.minAgo;
    // Hours 24 to 47 end here, so the day count below starts at 2.
    if (hours <= 47) return labels.yesterday;
    return std::to_string(hours / 24) + " " + labels.daysAgo;
}

void ListSocial::OnEnable() {
    // Handlers are added on the first enable alone; adding them again each time the row is shown
    // would make one tap run an action several times.
    if (!wired) {
        wired = true;
        if (addFriendBtn) addFriendBtn->onClick.Add(*this, &ListSocial::ClickAddFriend);
        if (acceptFriendBtn) acceptFriendBtn->onClick.Add(*this, &ListSocial::ClickAcceptFriend);
        if (rejectFriendBtn) rejectFriendBtn->onClick.Add(*this, &ListSocial::ClickRejectFriendRequest);
        if (removeFriendBtn) removeFriendBtn->onClick.Add(*this, &ListSocial::ClickRemoveFriend);
        if (playerInfoBtn) playerInfoBtn->onClick.Add(*this, &ListSocial::ClickPlayerInfo);
        // Both info buttons lead to the same handler.
        if (playerInfoInvisibleBtn) playerInfoInvisibleBtn->onClick.Add(*this, &ListSocial::ClickPlayerInfo);
        if (chatBtn) chatBtn->onClick.Add(*this, &ListSocial::ClickChat);
    }
    StartRoutine(ShowNameNextStep(engine::Ref<ListSocial>(*this)), "name");
    // Covers a row that got its data while inactive, when SetData could not start the wait.
    if (loginPending) StartRoutine(LoginLabelLater(engine::Ref<ListSocial>(*this)), "login");
}

// Static and given a reference instead of using this, so the routine can notice after its wait
// that the row has been destroyed.
engine::Routine ListSocial::ShowNameNextStep(engine::Ref<ListSocial> self) {
    co_await ScreenStep();
    if (!self) co_return;
    if (self->lblPlayerName) {
        // Nicknames are other players' typing: shown as typed, never as markup.
        self->lblPlayerName->supportRichText = false;
        self->lblPlayerName->SetText(self->playerName);
    }
    if (self->avatar) self->avatar->sprite = engine::SpriteName(UIManager::GetAvatarIconName(socialactions::AvatarNumber(self->avatarId)));
}

void ListSocial::FillLabelCache() {
    // A non-empty lbl_hr stands for the whole set being loaded, so it must be filled together with
    // the others.
    if (!lbl_hr.empty()) return;
    lbl_hr = ControlLabel("lbl_hr");
    lbl_min_ago = ControlLabel("lbl_min_ago");
    lbl_yesterday = ControlLabel("lbl_yesterday");
    lbl_days_ago = ControlLabel("lbl_days_ago");
    lbl_online = ControlLabel("lbl_online");
    lbl_last_login = ControlLabel("lbl_last_login");
}

// Copies the cached texts in the member order of LoginLabels; the initialiser is positional, so a
// reordered struct would silently swap labels.
ListSocial::LoginLabels ListSocial::Labels() const {
    return {lbl_hr, lbl_min_ago, lbl_yesterday, lbl_days_ago, lbl_online, lbl_last_login};
}

// The name and avatar are stored but not drawn here: the routine started by OnEnable draws them
// one step later, so the data has to be in place by then.
void ListSocial::SetData(const N_Social& entry, ListType type, engine::Ref<UiSocialMenu> screen) {
    nSocial = entry;
    userId = entry.UserID();
    playerName = entry.Nickname();
    avatarId = entry.AvatarIconName();
    socialMenu = screen;
    FillLabelCache();
    listType = type;
    // An APPLICATION entry has two meanings: on the search tab it is a player who has already been
    // sent a request, elsewhere it is a request that can be answered. Without a screen it counts
    // as the latter.
    const bool onSearchTab = screen && screen->tabState == UiSocialMenu::TabState::SearchResult;
    SetShown(IsFriendList, type == ListType::FRIEND);
    SetShown(IsApplicationList, type == ListType::APPLICATION && !onSearchTab);
    SetShown(isAlreadySentFriendRequest, type == ListType::APPLICATION && onSearchTab);
    SetShown(IsBlackList, type == ListType::BLACKLIST);
    SetShown(IsSearchedList, type == ListType::SEARCH);
    const bool withLogin = type == ListType::FRIEND || type == ListType::BLACKLIST;
    // The line stays hidden until the delayed routine fills it, so a reused row does not show the
    // previous player's login.
    if (lastLoginLbl) lastLoginLbl->GetGameObject().SetActive(false);
    // A wait left from earlier data is dropped before the new one starts, which keeps a single
    // login routine per row.
    StopRoutines("login");
    loginPending = withLogin;
    // An inactive row just keeps loginPending set, and OnEnable picks it up.
    if (withLogin && GetGameObject().ActiveInHierarchy()) StartRoutine(LoginLabelLater(engine::Ref<ListSocial>(*this)), "login");
    // One filled row is enough to prove that the list is not empty.
    if (screen && screen->labelEmptyList) screen->labelEmptyList->GetGameObject().SetActive(false);
}

engine::Routine ListSocial::LoginLabelLater(engine::Ref<ListSocial> self) {
    co_await engine::WaitForSeconds(0.1);
    if (!self) co_return;
    // Cleared before the text is written, so later enables do not repeat the wait for the same
    // data.
    self->loginPending = false;
    self->SetLoginLabel();
}

void ListSocial::SetLoginLabel() {
    if (!lastLoginLbl) return;
    lastLoginLbl->GetGameObject().SetActive(true);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // An online player needs no elapsed time, so the clock is not consulted.
    if (nSocial.IsOnline()) {
        lastLoginLbl->SetText(lbl_online);
        if (ui) lastLoginLbl->color = ui->OnlineColor();
        return;
    }
    const engine::Ref<X_Client> client = X_Client::Instance();
    // Without a client the clock reads 0, which ElapsedText turns into zero hours and minutes for
    // a login time after 1970.
    const double now = client ? client->currentTime : 0.0;
    lastLoginLbl->SetText(lbl_last_login + " " + ElapsedText(now, nSocial.LastLoginAt(), Labels()));
    if (ui) lastLoginLbl->color = ui->OfflineColor();
}

// Writes the line directly from the given flag; the stored entry and its online state are left
// unchanged.
void ListSocial::SetRecentStatus(bool online) {
    if (!lastLoginLbl) return;
    lastLoginLbl->GetGameObject().SetActive(true);
    lastLoginLbl->SetText(ControlLabel(online ? "lbl_recently_online" : "lbl_recently_offline"));
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) lastLoginLbl->color = online ? ui->OnlineColor() : ui->OfflineColor();
}

// ---- row actions

void ListSocial::ClickAddFriend() {
    PlayScreenSound(SFX::button);
    // Checked before the overlay goes up, so a row without a name does not raise it for a request
    // that is not sent.
    if (playerName.empty()) return;
    BusyOverlay();
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->AddFriend(userId, playerName, engine::Action<bool>(*this, &ListSocial::AddFriendAnswered));
}

void ListSocial::AddFriendAnswered(bool success) {
    // A refusal leaves the row visible and the lists untouched, so the player can try again.
    if (!success) return;
    if (socialMenu) socialMenu->SetSelectedNSocial(nSocial);
    if (const engine::Ref<UiNotification> bar = socialactions::NotificationBar()) bar->SetFriendRequestSent(nSocial.Nickname());
    GetGameObject().SetActive(false);
    // Still runs after the row is switched off: deactivating the object does not end the current
    // call.
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->SubstractPendingFriendRequest(nSocial);
    // Remembers the sent request in the menu's own list, using the full entry instead of the id.
    if (socialMenu) socialMenu->playersRequested.push_back(nSocial);
}

void ListSocial::ClickAcceptFriend() {
    PlayScreenSound(SFX::button);
    BusyOverlay();
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->AcceptFriend(userId, playerName, engine::Action<bool>(*this, &ListSocial::AcceptAnswered));
}

void ListSocial::AcceptAnswered(bool success) {
    // Unlike the add answer, this one needs the menu: without it even the shared data is left
    // unchanged.
    if (!success || !socialMenu) return;
    socialMenu->SetSelectedNSocial(nSocial);
    if (!nSocial.Nickname().empty()) {
        if (const engine::Ref<UiNotification> bar = socialactions::NotificationBar()) bar->SetFriendAccepted(nSocial.Nickname());
    }
    GetGameObject().SetActive(false);
    // The new friend goes into the shared data and into the menu's own list, and the pending
    // request leaves the menu's list. The two stores are updated separately, so a change to one
    // needs its counterpart.
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->AddFriend(nSocial);
    socialMenu->AddFriend(nSocial);
    socialMenu->SubstractPendingFriendRequest(nSocial);
}

void ListSocial::ClickRejectFriendRequest() {
    PlayScreenSound(SFX::button);
    BusyOverlay();
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->RejectFriendRequest(userId, playerName, engine::Action<bool>(*this, &ListSocial::RejectAnswered));
}

void ListSocial::RejectAnswered(bool success) {
    // Failure does not return early here, because the tab change at the end has to run in both
    // cases.
    if (success) {
        if (socialMenu) socialMenu->SetSelectedNSocial(nSocial);
        if (const engine::Ref<UiNotification> bar = socialactions::NotificationBar()) bar->SetFriendRejected(nSocial.Nickname());
        GetGameObject().SetActive(false);
        if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->SubstractPendingFriendRequest(nSocial);
        if (socialMenu) {
            socialMenu->SubstractPendingFriendRequest(nSocial);
            // Matches by user id, whereas the pending-request calls take the whole entry.
            socialMenu->DropRequested(userId);
        }
    }
    // Refused or not, the list is asked again.
    if (socialMenu) socialMenu->ChangeTab(UiSocialMenu::TabState::ApplicationList);
}

void ListSocial::ClickRemoveFriend() {
    // Tested before the sound, so a tap that cannot open the pop-up is silent.
    if (playerName.empty() || !socialMenu) return;
    PlayScreenSound(SFX::button);
    socialMenu->SetSelectedNSocial(nSocial);
    // No request is sent from here. The pop-up also receives this row, which the blacklist pop-up
    // does not.
    socialMenu->OpenPopUpRemoveFriend(userId, playerName, engine::Ref<ListSocial>(*this));
}

// OnEnable wires no button to this method; it is listed by name in ENGINE_METHODS.
void ListSocial::ClickBlackListPlayer() {
    if (playerName.empty() || !socialMenu) return;
    PlayScreenSound(SFX::button);
    socialMenu->SetSelectedNSocial(nSocial);
    socialMenu->OpenPopUpBlackList(userId, playerName);
}

void ListSocial::ClickPlayerInfo() { socialactions::InspectPlayer(nSocial.Nickname(), false); }

void ListSocial::ClickChat() {
    PlayScreenSound(SFX::button);
    socialactions::OpenPrivateChat(userId);
}
