/*
 * Runs the social screen: friends, applications, player search and the blacklist share one set of
 * rows, currActiveViews, which ReinitPlayer rebuilds from the list to be shown. Show asks the
 * server for the lists and OnSynced stores them and opens the friend tab; later answers change the
 * stored lists and redraw. tabState tells late answers whether their tab is still open, and much
 * of the work is skipped while a profile is open. Removing or blacklisting goes through a
 * confirmation popup, which keeps the player's id and name until the request is sent and closes
 * when the answer arrives.
 */
#include "ui/meta/UiSocialMenu.h"

#include <algorithm>

#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "foundation/Util.h"
#include "data/P_Answers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/SocialActions.h"
#include "ui/meta/SocialListContainer.h"
#include "ui/meta/UiNotification.h"

namespace {

/// The colour of the player's name in the confirmation popup.
constexpr const char* POPUP_NAME_COLOR = "#FFC600";

void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Players are compared by user id alone, so two records of one player match even if the name or
// status differs.
bool SameId(const N_Social& a, const N_Social& b) { return a.UserID() == b.UserID(); }

} // namespace

std::string UiSocialMenu::NotFoundText(const std::string& labelKey, const std::string& search) {
    return server::Util::GetFormattedString(ControlLabel(labelKey), search);
}

std::string UiSocialMenu::PopupNameText(const std::string& name) {
    // The name is upper-cased before it is escaped, so the case change cannot alter what escaping
    // adds. The colour tag goes around the finished text and stays active, while tags typed by the
    // player show as plain characters.
    return std::string("<color=") + POPUP_NAME_COLOR + ">" + engine::EscapeRichText(engine::text::ToUpper(name)) + "</color>";
}

// The screen can be enabled many times; wired keeps the listeners from being added again, which
// would run a click twice.
void UiSocialMenu::OnEnable() {
    if (wired) return;
    wired = true;
    if (inputFieldComponent) inputFieldComponent->onValueChanged.Add(*this, &UiSocialMenu::Manage);
    if (searchBtn) searchBtn->onClick.Add(*this, &UiSocialMenu::ClickSearch);
    if (friendBtnTab) friendBtnTab->onClick.Add(*this, &UiSocialMenu::ClickFriendTab);
    if (applicationBtnTab) applicationBtnTab->onClick.Add(*this, &UiSocialMenu::ClickApplicationListTab);
    if (searchBtnTab) searchBtnTab->onClick.Add(*this, &UiSocialMenu::ClickSearchPlayerTab);
    if (labelEnterPlayerName) labelEnterPlayerName->SetText(ControlLabel("lbl_enter_player_name"));
}

// ---- opening, tabs and lists

void UiSocialMenu::Show() {
    // Does nothing at all while a profile is open. Otherwise it takes over both back actions, puts
    // up the loading overlay and starts a sync; the overlay stays until OnSynced takes it down.
    if (socialactions::IsProfileOpen()) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) {
        ui->SetBtnBackCallback(engine::Action<>(*this, &UiSocialMenu::BackToHome));
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiSocialMenu::BackToHome));
    }
    if (!IsOpened) {
        if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) {
            views->onSearchUserFinished.Add(*this, &UiSocialMenu::OnSearchUserFinished);
            // Set only after the subscription is made, so if the data manager is not there yet the
            // next Show tries again, and later showings do not subscribe twice.
            IsOpened = true;
        }
    }
    if (ui) ui->ActivateLoadingProcess(true, false);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->SyncSocial(engine::Action<const std::optional<SocialResult>&>(*this, &UiSocialMenu::OnSynced));
    SetScreenShown(*this, true);
}

// Receives the sync result. Without a result, or with a profile open, the stored lists keep their
// former content; the overlay is taken down in both cases. The friend tab is then opened from
// whatever list is held.
void UiSocialMenu::OnSynced(const std::optional<SocialResult>& result) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!socialactions::IsProfileOpen() && result) {
        friends = result->friends;
        applications = result->pendingFriends;
        blacklists = result->blacklists;
    }
    if (ui) ui->ActivateLoadingProcess(false, false);
    SetGlowButton(static_cast<int>(TabState::FriendList));
    tabState = TabState::FriendList;
    ShowOnlyTitle(lblFriendList);
    ChangeTab(TabState::FriendList);
    // If no friend list was ever received, friends is empty as an optional and ReinitPlayer leaves
    // the rows as they are; a list with no entries clears them and shows the empty label.
    ReinitPlayer(friends, {}, ListSocial::ListType::FRIEND);
}

void UiSocialMenu::Hide() {
    SetScreenShown(*this, false);
    // Hands the device back button to the home check; otherwise it would still call BackToHome on
    // a hidden screen.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
}

void UiSocialMenu::BackToHome() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
}

// The number is the TabState value, used as an index into both arrays, so their order in the
// template must match the enum. Only x is moved and y keeps its place. An index outside the arrays
// leaves all buttons in the off position.
void UiSocialMenu::SetGlowButton(int tab) {
    for (std::size_t j = 0; j < leftButton.size(); ++j) {
        if (!leftButton[j]) continue;
        glm::vec2 pos = leftButton[j]->anchoredPosition;
        pos.x = static_cast<int>(j) == tab ? TAB_X_ON : TAB_X_OFF;
        leftButton[j]->anchoredPosition = pos;
    }
    for (std::size_t j = 0; j < glowButton.size(); ++j)
        if (glowButton[j]) glowButton[j]->SetActive(static_cast<int>(j) == tab);
}

void UiSocialMenu::ShowOnlyTitle(const engine::OptRef<engine::GameObject>& title) {
    // Titles are compared by object id, and a missing title hides all four.
    for (const engine::OptRef<engine::GameObject>* t : {&lblFriendList, &lblApplicationList, &lblBlackList, &lblSearchPlayer})
        SetShown(*t, *t && title && (*t)->GetRefId() == title->GetRefId());
}

// Switches the viewer's mode and the tab's extras but does not fill rows: the friend tab's callers
// follow with ReinitPlayer, and the application rows come with InitApplication. It returns early
// while a profile is open, before tabState is changed.
void UiSocialMenu::ChangeTab(TabState tab) {
    if (socialactions::IsProfileOpen()) return;
    PlayScreenSound(SFX::button);
    tabState = tab;
    switch (tab) {
    case TabState::FriendList:
        if (viewer) viewer->SetListMode();
        ClearSearchText();
        break;
    // Opening this tab asks the server for the list anew. Without a user manager the request goes
    // out with id 0 and an empty name.
    case TabState::ApplicationList: {
        const engine::Ref<UserDataManager> user = UserDataManager::Instance();
        if (const engine::Ref<GameManager> game = GameManager::Instance())
            game->ApplicationListSocial(user ? user->UserId() : 0, user ? user->Nickname() : std::string());
        ClearSearchText();
        if (viewer) viewer->SetListMode();
        break;
    }
    case TabState::SearchResult:
        if (viewer) viewer->SetSearchMode();
        DestroyRows({});
        // DestroyRows destroys the objects but leaves the vector alone, so it has to be cleared
        // here or it would keep references to destroyed rows.
        currActiveViews.clear();
        break;
    }
    SetShown(scrollBarSearchPlayer, tab == TabState::SearchResult);
    SetShown(labelContain4Char, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, &UiSocialMenu::BackToHome));
}

void UiSocialMenu::ClickFriendTab() {
    // A tap on the tab already open is ignored. The friends are drawn from the list held in
    // memory, with no new request.
    if (socialactions::IsProfileOpen() || tabState == TabState::FriendList) return;
    SetGlowButton(static_cast<int>(TabState::FriendList));
    tabState = TabState::FriendList;
    PlayScreenSound(SFX::button);
    ShowOnlyTitle(lblFriendList);
    ChangeTab(TabState::FriendList);
    ReinitPlayer(friends, {}, ListSocial::ListType::FRIEND);
}

void UiSocialMenu::ClickApplicationListTab() {
    if (socialactions::IsProfileOpen() || tabState == TabState::ApplicationList) return;
    SetGlowButton(static_cast<int>(TabState::ApplicationList));
    tabState = TabState::ApplicationList;
    ShowOnlyTitle(lblApplicationList);
    ChangeTab(TabState::ApplicationList);
    // The list shows when its answer arrives; until then the tab is empty.
    DestroyRows({});
    currActiveViews.clear();
    applicationListViews.clear();
    // With the rows gone, this shows the text for no applications until InitApplication brings
    // some.
    CheckCurrActiveViews();
}

void UiSocialMenu::ClickSearchPlayerTab() {
    // Unlike the other two tabs this one may be entered again while it is open; ClickSearch relies
    // on that to clear the former results before new ones arrive.
    if (socialactions::IsProfileOpen()) return;
    SetShown(labelContain4Char, false);
    if (labelEnterPlayerName) labelEnterPlayerName->SetText(ControlLabel("lbl_enter_player_name"));
    SetGlowButton(static_cast<int>(TabState::SearchResult));
    tabState = TabState::SearchResult;
    ShowOnlyTitle(lblSearchPlayer);
    ChangeTab(TabState::SearchResult);
    // A search without a hit is reported through the viewer, so the label for empty lists is not
    // wanted on this tab.
    if (labelEmptyList) labelEmptyList->GetGameObject().SetActive(false);
}

// Shows the blacklist within the current tab: tabState and the highlighted button stay as they
// were.
void UiSocialMenu::ShowBlackList() {
    PlayScreenSound(SFX::button);
    ShowOnlyTitle(lblBlackList);
    ReinitPlayer(blacklists, {}, ListSocial::ListType::BLACKLIST);
}

// Destroys the current rows that are not in keep. currActiveViews itself is not changed, so the
// caller must clear or replace it afterwards.
void UiSocialMenu::DestroyRows(const std::vector<engine::Ref<ListSocial>>& keep) {
    for (const engine::Ref<ListSocial>& row : currActiveViews) {
        if (!row) continue;
        const bool kept = std::any_of(keep.begin(), keep.end(), [&](const engine::Ref<ListSocial>& k) { return k == row; });
        if (!kept) engine::Destroy(row->GetGameObject());
    }
}

// Replaces the visible rows. With kept empty, one row is created per entry; otherwise only the
// kept rows are used again and none is created. Rows and entries are paired by position, so kept
// must be in the order of the entries. No list at all changes nothing, while an empty list removes
// the rows.
void UiSocialMenu::ReinitPlayer(const std::optional<std::vector<N_Social>>& entries, const std::vector<engine::Ref<ListSocial>>& kept,
                                ListSocial::ListType type) {
    if (socialactions::IsProfileOpen() || !entries) return;
    // Copied first: `entries` may be one of this screen's own lists, which the rows change.
    const std::vector<N_Social> shown = *entries;
    DestroyRows(kept);
    std::vector<engine::Ref<ListSocial>> rows;
    if (!kept.empty()) {
        for (const engine::Ref<ListSocial>& row : kept)
            if (row) {
                row->GetGameObject().SetActive(true);
                rows.push_back(row);
            }
    } else if (listSocialPrefab && viewer && viewer->listContainer) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const engine::Ref<ListSocial> row =
                engine::Instantiate(*listSocialPrefab, engine::Ref<engine::Transform>(viewer->listContainer->GetTransform()));
            if (!row) continue;
            row->GetGameObject().SetActive(true);
            rows.push_back(row);
        }
    }
    const engine::Ref<UiSocialMenu> self(*this);
    // Goes to the shorter of the two, since a row that could not be created leaves fewer rows than
    // entries.
    for (std::size_t i = 0; i < std::min(shown.size(), rows.size()); ++i) {
        // A found player who was already asked shows the request-sent mark.
        const bool asked = type == ListSocial::ListType::SEARCH && shown[i].STATUS() == Enums::SOCIAL_STATUS::PENDING;
        rows[i]->SetData(shown[i], asked ? ListSocial::ListType::APPLICATION : type, self);
    }
    currActiveViews = std::move(rows);
    CheckCurrActiveViews();
}

// Brings the rest of the screen in line with currActiveViews, so it has to run after the rows have
// changed. The label's text is set for the friend and application tabs; on another tab it keeps
// its last text.
void UiSocialMenu::CheckCurrActiveViews() {
    if (socialactions::IsProfileOpen()) return;
    if (labelEmptyList) {
        if (tabState == TabState::FriendList) labelEmptyList->SetText(ControlLabel("lbl_have_no_friend"));
        else if (tabState == TabState::ApplicationList) labelEmptyList->SetText(ControlLabel("lbl_have_no_application"));
        // A row counts only while its object is active. That is how a friend's row hidden by
        // RemoveAnswered no longer keeps the empty label away.
        const bool anyRow = std::any_of(currActiveViews.begin(), currActiveViews.end(),
                                        [](const engine::Ref<ListSocial>& row) { return row && row->GetGameObject().ActiveSelf(); });
        labelEmptyList->GetGameObject().SetActive(!anyRow);
    }
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, &UiSocialMenu::BackToHome));
    // Switched off and on, the list lays its rows out again.
    if (scrollViewList) {
        scrollViewList->SetActive(false);
        scrollViewList->SetActive(true);
    }
}

// ---- search

std::string UiSocialMenu::SearchText() const { return inputFieldComponent ? inputFieldComponent->text : std::string(); }

void UiSocialMenu::ClearSearchText() {
    if (inputFieldComponent) inputFieldComponent->SetText("");
}

void UiSocialMenu::Manage(std::string text) {
    if (!inputFieldComponent) return;
    std::string upper = engine::text::ToUpper(text);
    // Written back only if upper-casing changed something. Typing fox sets FOX; if that raises the
    // change event again, the text already equals its upper-case form and the exchange ends.
    if (upper != text) inputFieldComponent->SetText(std::move(upper));
}

void UiSocialMenu::ClickSearch() {
    PlayScreenSound(SFX::menu_button);
    const std::string text = SearchText();
    // Counts characters rather than bytes, so an accented letter weighs the same as a plain one.
    // The limit is exclusive: a text of exactly SEARCH_MIN_EXCLUSIVE characters is refused.
    if (engine::text::CountCodePoints(text) > SEARCH_MIN_EXCLUSIVE) {
        SetShown(labelContain4Char, false);
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->SearchPlayer(text);
        // Clears the old results but not the input field, so OnSearchUserFinished can still quote
        // the search text when nothing is found.
        ClickSearchPlayerTab();
        return;
    }
    // The order matters: ClickSearchPlayerTab hides the length hint, so the hint is switched on
    // after it.
    ClickSearchPlayerTab();
    SetShown(labelContain4Char, true);
}

void UiSocialMenu::OnSearchUserFinished(const std::vector<N_Social>& results) {
    // An answer that arrives after the player has left the search tab is dropped, as its rows
    // would land in another tab's list.
    if (socialactions::IsProfileOpen() || tabState != TabState::SearchResult) return;
    if (results.empty()) {
        if (viewer) viewer->SetSearchNotFound(SearchText());
        return;
    }
    // Works on a copy of at most SEARCH_RESULT_LIMIT players, because the status is changed below
    // and the results are read-only.
    std::vector<N_Social> found(results.begin(), results.begin() + std::min(results.size(), SEARCH_RESULT_LIMIT));
    for (N_Social& player : found) {
        const bool asked = std::any_of(playersRequested.begin(), playersRequested.end(),
                                       [&](const N_Social& p) { return SameId(p, player); });
        // The mark must be set before ReinitPlayer, which turns PENDING in a search into the row
        // type for a request already sent.
        if (asked) player.SetSTATUS(Enums::SOCIAL_STATUS::PENDING);
    }
    if (viewer) viewer->SetSearchFound();
    ReinitPlayer(found, {}, ListSocial::ListType::SEARCH);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, &UiSocialMenu::BackToHome));
}

// ---- what game control hands over

void UiSocialMenu::RefreshRequestedList(const P_Social& answer) {
    // Rebuilt from the answer, not merged, so requests that are no longer listed disappear.
    // Blacklisted entries are left out, and OnSearchUserFinished uses the remainder to mark
    // players already asked.
    playersRequested.clear();
    for (const N_Social& entry : answer.socials.c)
        if (entry.STATUS() != Enums::SOCIAL_STATUS::BLACKLIST) playersRequested.push_back(entry);
    // Only while this screen is shown: a sync for the mailbox or the profile keeps their back.
    if (IsShown() && !socialactions::IsProfileOpen()) {
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, &UiSocialMenu::BackToHome));
    }
}

void UiSocialMenu::InitApplication(const std::vector<N_Social>& entries) {
    if (socialactions::IsProfileOpen()) return;
    applications = entries;
    // An answer that arrives after the player left the tab only updates the list.
    if (tabState != TabState::ApplicationList) return;
    DestroyRows({});
    currActiveViews.clear();
    applicationListViews.clear();
    ReinitPlayer(applications, {}, ListSocial::ListType::APPLICATION);
    // Copied after ReinitPlayer, which has just put the new rows into currActiveViews.
    // SubstractPendingFriendRequest needs these references to keep the remaining rows.
    applicationListViews = currActiveViews;
}

void UiSocialMenu::RefreshStatusOnline(const N_Social& entry) {
    // Rows are matched by nickname here, not by id; an empty nickname is refused so that it cannot
    // match a row without a name.
    if (entry.Nickname().empty()) return;
    for (const engine::Ref<ListSocial>& row : currActiveViews)
        if (row && row->GetName() == entry.Nickname()) row->SetRecentStatus(entry.IsOnline());
}

void UiSocialMenu::AddFriend(const N_Social& entry) {
    // The list does not exist until a sync has brought one, so it is created before the first
    // friend is added.
    if (!friends) friends.emplace();
    friends->push_back(entry);
    SetGlowButton(static_cast<int>(TabState::ApplicationList));
    tabState = TabState::ApplicationList;
    PlayScreenSound(SFX::button);
    ShowOnlyTitle(lblApplicationList);
    // Stays with the applications, where requests are answered, and asks the server for that list
    // again.
    ChangeTab(TabState::ApplicationList);
}

// Takes one application out of the data and out of the row references. With three applications and
// one answered, two entries and two kept rows remain, and ReinitPlayer destroys the third row
// because it is no longer among those kept.
void UiSocialMenu::SubstractPendingFriendRequest(const N_Social& entry) {
    if (applications) std::erase_if(*applications, [&](const N_Social& a) { return SameId(a, entry); });
    std::erase_if(applicationListViews, [&](const engine::Ref<ListSocial>& row) { return !row || row->GetId() == entry.UserID(); });
    // The check on the rows is needed because ReinitPlayer reads an empty kept list as an order to
    // create new rows.
    if (applications && !applications->empty() && !applicationListViews.empty())
        ReinitPlayer(applications, applicationListViews, ListSocial::ListType::APPLICATION);
    CheckCurrActiveViews();
}

// After this a search no longer shows the player as already asked.
void UiSocialMenu::DropRequested(int id) {
    std::erase_if(playersRequested, [id](const N_Social& p) { return p.UserID() == id; });
}

// ---- confirmation popup

void UiSocialMenu::OpenPopUpRemoveFriend(int id, std::string name, engine::Ref<ListSocial> row) {
    OpenPopUp(true, id, std::move(name));
    // Remembered so that RemoveAnswered can hide this row when the server agrees.
    friendToRemove = row;
}

void UiSocialMenu::OpenPopUpBlackList(int id, std::string name) { OpenPopUp(false, id, std::move(name)); }

// Shared by both questions; remove chooses which texts are shown. The popup moves from this screen
// to the canvas as its last child, which places it in front of the canvas's other children, and
// ClosePopUp moves it back.
void UiSocialMenu::OpenPopUp(bool remove, int id, std::string name) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->makeDimmerForPopup();
    if (popUp) {
        if (ui && ui->canvas) popUp->GetTransform().SetParent(engine::Ref<engine::Transform>(ui->canvas->GetTransform()), false);
        popUp->GetTransform().SetAsLastSibling();
        popUp->SetActive(true);
    }
    SetShown(isRemoveFriend, remove);
    SetShown(isBlackList, !remove);
    SetShown(okayButton, false);
    for (const engine::Ref<engine::GameObject>& label : lblRemoved)
        if (label) label->SetActive(false);
    // Kept for RemoveFriend and BlackListPlayer, which are started by a button and get no
    // arguments.
    userId = id;
    playerName = std::move(name);
    // The name is wrapped in a colour tag of this screen's own: the player's text is escaped.
    if (lblPlayerName) {
        lblPlayerName->supportRichText = true;
        lblPlayerName->SetText(PopupNameText(playerName));
    }
    if (avatarIconPopUp)
        avatarIconPopUp->sprite =
            engine::SpriteName(UIManager::GetAvatarIconName(selectedNSocial ? socialactions::AvatarNumber(selectedNSocial->AvatarIconName()) : 0));
    if (removePopUp) {
        const engine::Ref<engine::Transform> target(removePopUp->GetTransform());
        // Ends a closing animation that may still be running, which would otherwise work against
        // this one. The popup grows from 0 to 1.1 in 0.2 s and settles to 1.0 by 0.4 s, while the
        // fade-in covers the whole 0.4 s.
        engine::Tweens::Kill(*removePopUp);
        engine::Tweens::Scale(target, glm::vec3(1.1f), 0.2f).From(glm::vec3(0.0f)).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Scale(target, glm::vec3(1.0f), 0.2f).From(glm::vec3(1.1f)).SetDelay(0.2f).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Alpha(engine::Ref<engine::GameObject>(removePopUp->GetGameObject()), 1.0f, 0.4f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
    }
    // Both variants close on the device back: the popup lives under the canvas while it is open.
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiSocialMenu::ClosePopUp));
}

// Sends the id and name stored by OpenPopUp; the lists change only when RemoveAnswered is told of
// success.
void UiSocialMenu::RemoveFriend() {
    PlayScreenSound(SFX::negative_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, false);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->RemoveFriend(userId, playerName, engine::Action<bool>(*this, &UiSocialMenu::RemoveAnswered));
}

// A refusal closes the popup and leaves for the home view with the lists unchanged. On success the
// player is taken out of the data manager's list, this screen's list and the requested list, and
// then the popup closes.
void UiSocialMenu::RemoveAnswered(bool success) {
    if (!success) {
        ClosePopUp();
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
        return;
    }
    if (!selectedNSocial) return;
    // A copy, so the steps below all work on the same player even if the selection changes
    // meanwhile.
    const N_Social removed = *selectedNSocial;
    if (const engine::Ref<UiNotification> bar = socialactions::NotificationBar())
        bar->SetFriendRemoved(server::Util::GetFormattedString(ControlLabel("lbl_removed_from_friendlist"),
                                                               engine::EscapeRichText(removed.Nickname())));
    if (friendToRemove) friendToRemove->GetGameObject().SetActive(false);
    SetShown(okayButton, true);
    if (!lblRemoved.empty() && lblRemoved[0]) lblRemoved[0]->SetActive(true);
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->SubstractFriendList(removed);
    if (friends) {
        std::erase_if(*friends, [&](const N_Social& f) { return SameId(f, removed); });
        // With friends left the rows are rebuilt. When the last one goes this is skipped; the row
        // hidden above is inactive, so CheckCurrActiveViews below shows the text for no friends.
        if (!friends->empty()) ReinitPlayer(friends, {}, ListSocial::ListType::FRIEND);
    }
    DropRequested(removed.UserID());
    ClosePopUp();
    friendToRemove = {};
    CheckCurrActiveViews();
}

// The same path as RemoveFriend with its own request; the answer goes to BlackListAnswered.
void UiSocialMenu::BlackListPlayer() {
    PlayScreenSound(SFX::negative_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, false);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->BlackListSocial(userId, playerName, engine::Action<bool>(*this, &UiSocialMenu::BlackListAnswered));
}

void UiSocialMenu::BlackListAnswered(bool success) {
    // The notice tells of a blacklisting the server made; a refusal only closes the popup.
    if (success) {
        SetShown(okayButton, true);
        if (lblRemoved.size() > 1 && lblRemoved[1]) lblRemoved[1]->SetActive(true);
    }
    ClosePopUp();
}

// Undoes OpenPopUp, and runs for the back button as well as after an answer. The popup returns to
// this screen at once but stays active, so that the closing animation can be seen.
void UiSocialMenu::ClosePopUp() {
    PlayScreenSound(SFX::negative_button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->RemoveDimmerForPopup();
    if (popUp) {
        popUp->GetTransform().SetParent(engine::Ref<engine::Transform>(GetTransform()), false);
        popUp->GetTransform().SetAsLastSibling();
    }
    if (removePopUp) {
        const engine::Ref<engine::Transform> target(removePopUp->GetTransform());
        // The popup swells from 1.0 to 1.1 in 0.1 s, then shrinks to 0.4 by 0.2 s while it fades
        // out. HidePopUpLater waits the same 0.2 s, so the two times have to be changed together.
        engine::Tweens::Kill(*removePopUp);
        engine::Tweens::Scale(target, glm::vec3(1.1f), 0.1f).From(glm::vec3(1.0f)).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Scale(target, glm::vec3(0.4f), 0.1f).From(glm::vec3(1.1f)).SetDelay(0.1f).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Alpha(engine::Ref<engine::GameObject>(removePopUp->GetGameObject()), 0.0f, 0.2f).From(1.0f).SetEase(engine::Ease::IN_QUAD);
    }
    // Run by the screen manager: the popup is hidden even when this screen closes meanwhile.
    if (ui) ui->StartRoutine(HidePopUpLater(engine::Ref<UiSocialMenu>(*this)), "socialPopUp");
}

engine::Routine UiSocialMenu::HidePopUpLater(engine::Ref<UiSocialMenu> self) {
    co_await engine::WaitForSeconds(0.2);
    // The screen may have been destroyed during the wait, so the reference is tested before it is
    // used.
    if (!self) co_return;
    if (self->popUp) self->popUp->SetActive(false);
    // The back button still points at ClosePopUp from the opening. It returns to BackToHome only
    // if this screen is shown, so a screen opened meanwhile keeps its own action.
    if (const engine::Ref<UIManager> ui = UIManager::Instance(); ui && self->IsShown())
        ui->SetBackButtonDevice(engine::Action<>(*self, &UiSocialMenu::BackToHome));
}
