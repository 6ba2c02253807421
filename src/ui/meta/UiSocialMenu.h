#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/N_Social.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/meta/ListSocial.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
} // namespace engine
struct P_Social;
struct SocialResult;
class SocialListContainer;

/// The social screen (view Social): the friends, the friend requests received, a player search
/// and the blacklist, one row per other player, with the add, accept, reject, remove and
/// blacklist actions, the way to a player's profile and to a private chat. Every list comes from
/// the server through game control's friend requests; nothing is kept across runs.
class UiSocialMenu : public engine::Component {
public:
    enum class TabState : std::int32_t { FriendList = 0, ApplicationList = 1, SearchResult = 2 };

    /// A search needs more than this many characters.
    static constexpr std::size_t SEARCH_MIN_EXCLUSIVE = 3;
    static constexpr std::size_t SEARCH_RESULT_LIMIT = 10;
    /// The x of a tab's button rectangle when it is the highlighted tab, and otherwise.
    static constexpr float TAB_X_ON = -10.5f;
    static constexpr float TAB_X_OFF = -30.5f;

    TabState tabState = TabState::FriendList;
    /// The lists the tabs show; none until the first sync.
    std::optional<std::vector<N_Social>> friends, applications, blacklists;
    /// The rows on screen, and the application rows of the last application list left.
    std::vector<engine::Ref<ListSocial>> currActiveViews;
    std::vector<engine::Ref<ListSocial>> applicationListViews;
    /// The players this player is connected to or has asked; rebuilt by every sync answer.
    std::vector<N_Social> playersRequested;
    std::optional<N_Social> selectedNSocial;
    /// The player of the confirmation popup.
    int userId = 0;
    std::string playerName;
    engine::Ref<ListSocial> friendToRemove;
    /// The search answers are subscribed.
    bool IsOpened = false;

    engine::OptRef<engine::InputField> inputFieldComponent;
    engine::OptRef<engine::Button> searchBtn, friendBtnTab, applicationBtnTab, searchBtnTab;
    /// One highlight and one button rectangle per tab, in `TabState` order.
    std::vector<engine::Ref<engine::GameObject>> glowButton;
    std::vector<engine::Ref<engine::RectTransform>> leftButton;
    engine::OptRef<engine::GameObject> lblFriendList, lblApplicationList, lblBlackList, lblSearchPlayer;
    engine::OptRef<engine::Text> labelEmptyList;
    engine::OptRef<engine::GameObject> labelContain4Char;
    engine::OptRef<engine::Text> labelEnterPlayerName;
    engine::OptRef<engine::GameObject> scrollViewList, scrollBarSearchPlayer;
    engine::OptRef<SocialListContainer> viewer;
    /// The row copied for every player shown (kept inactive in the template).
    engine::OptRef<ListSocial> listSocialPrefab;
    // The confirmation popup of a removal or a blacklisting.
    engine::OptRef<engine::GameObject> popUp;
    engine::OptRef<engine::RectTransform> removePopUp;
    engine::OptRef<engine::GameObject> isRemoveFriend, isBlackList;
    engine::OptRef<engine::Text> lblPlayerName;
    engine::OptRef<engine::Image> avatarIconPopUp;
    engine::OptRef<engine::GameObject> okayButton;
    /// Entry 0 tells of a removal, entry 1 of a blacklisting.
    std::vector<engine::Ref<engine::GameObject>> lblRemoved;

    void OnEnable() override;

    // ---- opening, tabs and lists
    /// Syncs the friend lists and ends on the friend tab; nothing while the profile popup is open.
    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    void BackToHome();
    void ChangeTab(TabState tab);
    void ClickFriendTab();
    void ClickApplicationListTab();
    void ClickSearchPlayerTab();
    void ShowBlackList();
    void SetGlowButton(int tab);
    /// Shows `entries` as rows of `type`; the kept rows are reused for them when given.
    void ReinitPlayer(const std::optional<std::vector<N_Social>>& entries, const std::vector<engine::Ref<ListSocial>>& kept,
                      ListSocial::ListType type);
    void CheckCurrActiveViews();

    // ---- search
    /// Upper-cases the search text as it is typed.
    void Manage(std::string text);
    void ClickSearch();
    void OnSearchUserFinished(const std::vector<N_Social>& results);

    // ---- what game control hands over
    /// A sync answer: the requested players become its entries that are not blacklisted.
    void RefreshRequestedList(const P_Social& answer);
    void InitApplication(const std::vector<N_Social>& entries);
    void RefreshStatusOnline(const N_Social& entry);

    // ---- lists the rows and the profile popup change
    const std::optional<std::vector<N_Social>>& GetFriendList() const { return friends; }
    const std::optional<std::vector<N_Social>>& GetApplicationList() const { return applications; }
    const std::vector<engine::Ref<ListSocial>>& GetListSocialCUrrActiveViews() const { return currActiveViews; }
    void SetSelectedNSocial(const N_Social& entry) { selectedNSocial = entry; }
    /// An accepted request: the player joins `friends` and the application tab is asked again.
    void AddFriend(const N_Social& entry);
    /// The player leaves `applications`; the other application rows stay with their entries.
    void SubstractPendingFriendRequest(const N_Social& entry);
    /// Drops every requested player with that user id.
    void DropRequested(int id);

    // ---- confirmation popup
    void OpenPopUpRemoveFriend(int id, std::string name, engine::Ref<ListSocial> row);
    void OpenPopUpBlackList(int id, std::string name);
    /// The remove variant's confirm button.
    void RemoveFriend();
    /// The blacklist variant's confirm button: the notice shows once the server accepted.
    void BlackListPlayer();
    void ClosePopUp();

    /// The text of the not-found label: its label key is the object's name, the search text {0}.
    static std::string NotFoundText(const std::string& labelKey, const std::string& search);
    /// The confirmation popup's name: upper-cased, shown as typed inside the colour tag.
    static std::string PopupNameText(const std::string& name);

private:
    void OnSynced(const std::optional<SocialResult>& result);
    void RemoveAnswered(bool success);
    void BlackListAnswered(bool success);
    void ShowOnlyTitle(const engine::OptRef<engine::GameObject>& title);
    void OpenPopUp(bool remove, int id, std::string name);
    void DestroyRows(const std::vector<engine::Ref<ListSocial>>& keep);
    void ClearSearchText();
    std::string SearchText() const;
    static engine::Routine HidePopUpLater(engine::Ref<UiSocialMenu> self);
    bool wired = false;
};
ENGINE_FIELDS(UiSocialMenu, inputFieldComponent, searchBtn, friendBtnTab, applicationBtnTab, searchBtnTab, glowButton, leftButton,
              lblFriendList, lblApplicationList, lblBlackList, lblSearchPlayer, labelEmptyList, labelContain4Char,
              labelEnterPlayerName, scrollViewList, scrollBarSearchPlayer, viewer, listSocialPrefab, popUp, removePopUp,
              isRemoveFriend, isBlackList, lblPlayerName, avatarIconPopUp, okayButton, lblRemoved)
ENGINE_METHODS(UiSocialMenu, Show, Hide, BackToHome, ClickSearch, ClickFriendTab, ClickApplicationListTab, ClickSearchPlayerTab,
               ShowBlackList, RemoveFriend, BlackListPlayer, ClosePopUp)
