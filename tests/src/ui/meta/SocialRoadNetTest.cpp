// The social screen and the profile popup in the running game against the devserver's friend
// answers: the sync and its rows, the searches, the friend actions with their answers, the
// blacklist notice, the profiles of a friend, a stranger and the player, and nicknames that
// look like markup.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../control/LoginRoadFixture.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/template/Template.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiHeader.h"
#include "tools/devserver/SocialPlay.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/ListSocial.h"
#include "ui/meta/SocialListContainer.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiSocialChatPopUp.h"
#include "ui/meta/UiSocialMenu.h"

namespace {

using engine::Ref;

constexpr const char* MARKUP_NAME = "<color=red>x</color>";

class SocialRoadNetTest : public logintest::LoginRoadFixture {
protected:
    /// Home on the demo script, whose friend answers come from a table of this test: the demo's
    /// players, fifteen "Zorro" players for a long search and a friend whose nickname is markup.
    void PlayToHome() {
        nlohmann::ordered_json script = DemoScript();
        devserver::SocialTable table;
        std::string error;
        ASSERT_TRUE(devserver::ReadSocialTable(script["social"], table, error)) << error;
        script.erase("social");
        for (int i = 1; i <= 15; ++i) {
            devserver::SocialPlayer zorro;
            zorro.id = 100 + i;
            zorro.nickname = "Zorro" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            zorro.avatar = 1 + i % 12;
            table.players.push_back(zorro);
        }
        devserver::SocialPlayer markup;
        markup.id = 30;
        markup.nickname = MARKUP_NAME;
        markup.lastSeenMinutes = 60 * 48;
        table.players.push_back(markup);
        table.friends.push_back(30);
        newsAfterLogin = false;
        ASSERT_NO_FATAL_FAILURE(ReachHomeOn(script));
        social = devserver::SocialPlay::Install(server, std::move(table));
        menu = ui->GetSocialMenu();
        profile = ui->GetUIPlayerInfo();
        ASSERT_TRUE(menu && profile);
    }

    /// The social screen from home's button, on the friend tab once the sync is answered.
    void OpenSocial() {
        ASSERT_TRUE(Ui().ClickButton("SOCIAL"));
        ASSERT_TRUE(StepUntil([&] { return menu->IsShown() && menu->GetFriendList().has_value(); }));
        Step(0.3);   // the names come a physics step after the rows, the last logins 0.1 s later
    }

    std::vector<Ref<ListSocial>> ShownRows() const {
        std::vector<Ref<ListSocial>> out;
        for (const Ref<ListSocial>& row : menu->currActiveViews)
            if (row && row->GetGameObject().ActiveInHierarchy()) out.push_back(row);
        return out;
    }

    Ref<ListSocial> Row(const std::string& nickname) const {
        for (const Ref<ListSocial>& row : ShownRows())
            if (row->GetName() == nickname) return row;
        return {};
    }

    std::vector<std::string> ShownNames() const {
        std::vector<std::string> out;
        for (const Ref<ListSocial>& row : ShownRows()) out.push_back(row->lblPlayerName->text);
        return out;
    }

    /// Types on the search tab and presses the search button.
    void Search(const std::string& typed) {
        if (menu->tabState != UiSocialMenu::TabState::SearchResult) {
            ASSERT_TRUE(Ui().Click(menu->searchBtnTab->GameObjectRef()));
            StepFrames(2);
        }
        menu->inputFieldComponent->SetText(typed);
        server.ClearLog();
        ASSERT_TRUE(Ui().Click(menu->searchBtn->GameObjectRef()));
        StepFrames(10);
    }

    /// The logged-in player's name at the devserver.
    std::string User() {
        const auto sessions = server.Server().Sessions();
        return sessions.empty() ? std::string() : sessions.front().userName;
    }

    static bool Shown(const engine::OptRef<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

    std::string LastRequestName(int c) const {
        std::string name;
        for (const devserver::Request& r : server.Requests())
            if (r.cmd == "ss" && r.c == c && r.params.ContainsKey("tn")) name = r.params.GetUtfString("tn");
        return name;
    }

    /// A profile by the INSPECT answer, as a row's profile button asks for it.
    void OpenProfileOf(const Ref<ListSocial>& row) {
        ASSERT_TRUE(row);
        ASSERT_TRUE(Ui().Click(row->playerInfoBtn->GameObjectRef()));
        ASSERT_TRUE(StepUntil([&] { return profile->IsShowing(); }));
        Step(UiPlayerInfo::CLICK_GUARD_SECONDS + 0.1);
    }

    std::shared_ptr<devserver::SocialPlay> social;
    Ref<UiSocialMenu> menu;
    Ref<UiPlayerInfo> profile;
};

TEST_F(SocialRoadNetTest, TheSyncShowsTheFriendsWithTheirLastLoginsAndSearchesNeedFourCharactersAndShowTen) {
    ASSERT_NO_FATAL_FAILURE(PlayToHome());
    N_Social stale;
    stale.id = 999;
    menu->playersRequested = {stale};
    ASSERT_NO_FATAL_FAILURE(OpenSocial());

    // Friends as rows, names as typed; the requested players are exactly the sync's.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ann", "Bob", "Cid", MARKUP_NAME}));
    EXPECT_FALSE(Row(MARKUP_NAME)->lblPlayerName->supportRichText);
    std::vector<int> requested;
    for (const N_Social& p : menu->playersRequested) requested.push_back(p.UserID());
    EXPECT_EQ(requested, (std::vector<int>{2, 3, 4, 30}));
    EXPECT_EQ(Row("Ann")->lastLoginLbl->text, ControlLabel("lbl_online"));
    EXPECT_EQ(Row("Ann")->lastLoginLbl->color, ui->OnlineColor());
    EXPECT_EQ(Row("Bob")->lastLoginLbl->text, ControlLabel("lbl_last_login") + " 1 " + ControlLabel("lbl_hr") + " 35 " +
                                                  ControlLabel("lbl_min_ago"));
    EXPECT_EQ(Row("Bob")->lastLoginLbl->color, ui->OfflineColor());
    EXPECT_EQ(Row("Cid")->lastLoginLbl->text, ControlLabel("lbl_last_login") + " " + ControlLabel("lbl_yesterday"));
    EXPECT_EQ(Row(MARKUP_NAME)->lastLoginLbl->text, ControlLabel("lbl_last_login") + " 2 " + ControlLabel("lbl_days_ago"));
    EXPECT_TRUE(Shown(Row("Ann")->IsFriendList));
    EXPECT_FALSE(menu->labelEmptyList->GetGameObject().ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("social-friends.png"));

    // A friend comes online: the row says so.
    social->PushOnline("", 3, true);
    ASSERT_TRUE(StepUntil([&] { return Row("Bob")->lastLoginLbl->text == ControlLabel("lbl_recently_online"); }));
    EXPECT_EQ(Row("Bob")->lastLoginLbl->color, ui->OnlineColor());

    // The blacklist view.
    ASSERT_TRUE(Ui().Click(engine::FindChildByPath(menu->GetGameObject(), "Tabs/Blacklist")));
    StepFrames(3);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"Dee"});
    EXPECT_TRUE(Shown(Row("Dee")->IsBlackList));
    EXPECT_TRUE(Shown(menu->lblBlackList));

    // Three characters send nothing and show the hint; four typed in lower case go upper-cased.
    ASSERT_NO_FATAL_FAILURE(Search("fin"));
    EXPECT_EQ(menu->inputFieldComponent->text, "FIN");
    EXPECT_EQ(server.CountRequests("ss", 5), 0u);
    EXPECT_TRUE(Shown(menu->labelContain4Char));
    EXPECT_EQ(menu->tabState, UiSocialMenu::TabState::SearchResult);
    ASSERT_NO_FATAL_FAILURE(Search("finn"));
    EXPECT_EQ(menu->inputFieldComponent->text, "FINN");
    ASSERT_TRUE(StepUntil([&] { return !ShownRows().empty(); }));
    EXPECT_EQ(LastRequestName(5), "FINN");
    EXPECT_FALSE(Shown(menu->labelContain4Char));
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"Finn"});
    EXPECT_TRUE(Shown(Row("Finn")->IsSearchedList));

    // Fifteen players found: ten rows.
    ASSERT_NO_FATAL_FAILURE(Search("zorro"));
    ASSERT_TRUE(StepUntil([&] { return ShownRows().size() == 10; }));
    Step(0.1);
    EXPECT_EQ(ShownNames().front(), "Zorro01");
    EXPECT_EQ(ShownNames().back(), "Zorro10");
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("social-search.png"));

    // Nobody found: the not-found text with the search.
    ASSERT_NO_FATAL_FAILURE(Search("nobody"));
    ASSERT_TRUE(StepUntil([&] { return menu->viewer->notFoundLabel->GetGameObject().ActiveSelf(); }));
    EXPECT_NE(menu->viewer->notFoundLabel->text.find("NOBODY"), std::string::npos);
}

TEST_F(SocialRoadNetTest, FriendActionsChangeTheListsOnlyAfterTheirAnswersAndTheBlacklistNoticeWaitsForIts) {
    ASSERT_NO_FATAL_FAILURE(PlayToHome());
    ASSERT_NO_FATAL_FAILURE(OpenSocial());

    // Add a found player: the row goes, the player counts as asked, a second search marks them.
    ASSERT_NO_FATAL_FAILURE(Search("finn"));
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Row("Finn")); }));
    ASSERT_TRUE(Ui().Click(Row("Finn")->addFriendBtn->GameObjectRef()));
    ASSERT_TRUE(StepUntil([&] { return !Row("Finn"); }));
    EXPECT_EQ(social->Sent(User()), std::vector<int>{7});
    EXPECT_TRUE(std::any_of(menu->playersRequested.begin(), menu->playersRequested.end(),
                            [](const N_Social& p) { return p.UserID() == 7; }));
    ASSERT_NO_FATAL_FAILURE(Search("finn"));
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Row("Finn")); }));
    EXPECT_TRUE(Shown(Row("Finn")->isAlreadySentFriendRequest));
    EXPECT_FALSE(Shown(Row("Finn")->IsSearchedList));

    // The requests tab: Eve asked before, Zorro01 asks while it is open.
    ASSERT_TRUE(Ui().Click(menu->applicationBtnTab->GameObjectRef()));
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Row("Eve")); }));
    social->PushFriendRequest(User(), 101);
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Row("Zorro01")); }));
    EXPECT_TRUE(Shown(Row("Eve")->IsApplicationList));
    ASSERT_TRUE(Ui().Click(Row("Eve")->acceptFriendBtn->GameObjectRef()));
    ASSERT_TRUE(StepUntil([&] { return !Row("Eve"); }));
    EXPECT_EQ(social->Friends(User()), (std::vector<int>{2, 3, 4, 6, 30}));
    ASSERT_TRUE(Row("Zorro01")) << "the other request stays";
    // The accept asks for the list again; its answer draws the rows anew.
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("ss", 7) >= 3; }));
    StepFrames(5);
    ASSERT_TRUE(Row("Zorro01"));
    ASSERT_TRUE(Ui().Click(Row("Zorro01")->rejectFriendBtn->GameObjectRef()));
    ASSERT_TRUE(StepUntil([&] { return ShownRows().empty() && server.CountRequests("ss", 7) >= 4; }))
        << ShownRows().size() << " rows, " << server.CountRequests("ss", 7) << " application lists";
    StepFrames(5);
    EXPECT_TRUE(social->Requests(User()).empty());
    EXPECT_TRUE(menu->labelEmptyList->GetGameObject().ActiveSelf());
    EXPECT_EQ(menu->labelEmptyList->text, ControlLabel("lbl_have_no_application"));

    // Remove a friend through the confirmation popup.
    ASSERT_TRUE(Ui().Click(menu->friendBtnTab->GameObjectRef()));
    StepFrames(3);
    ASSERT_TRUE(Row("Eve")) << "an accepted request is a friend";
    ASSERT_TRUE(Ui().Click(Row("Bob")->removeFriendBtn->GameObjectRef()));
    Step(0.5);
    ASSERT_TRUE(Shown(menu->popUp));
    EXPECT_TRUE(Shown(menu->isRemoveFriend));
    EXPECT_FALSE(Shown(menu->isBlackList));
    EXPECT_EQ(menu->lblPlayerName->VisibleText(), "BOB");
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("social-remove.png"));
    ASSERT_TRUE(Ui().Click(engine::FindChildByPath(*menu->popUp, "Panel/Remove/Confirm")));
    ASSERT_TRUE(StepUntil([&] { return !Row("Bob"); }));
    EXPECT_EQ(social->Friends(User()), (std::vector<int>{2, 4, 6, 30}));
    Step(0.3);
    EXPECT_FALSE(Shown(menu->popUp));
    EXPECT_TRUE(menu->GetFriendList() && menu->GetFriendList()->size() == 4u);

    // Blacklist: the notice only once the server accepted.
    ASSERT_TRUE(Ui().Click(engine::FindChildByPath(Row("Cid")->GetGameObject(), "Friend/Block")));
    Step(0.5);
    ASSERT_TRUE(Shown(menu->isBlackList));
    server.HoldAnswers(true);
    ASSERT_TRUE(Ui().Click(engine::FindChildByPath(*menu->popUp, "Panel/Block/Confirm")));
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("ss", 6) == 1; }));
    StepFrames(5);
    EXPECT_FALSE(menu->lblRemoved[1]->ActiveSelf()) << "no notice before the answer";
    EXPECT_TRUE(Shown(menu->popUp));
    server.ReleaseAnswers();
    server.HoldAnswers(false);
    ASSERT_TRUE(StepUntil([&] { return menu->lblRemoved[1]->ActiveSelf(); }));
    EXPECT_EQ(social->Blacklist(User()), (std::vector<int>{4, 5}));
    Step(0.3);
    EXPECT_FALSE(Shown(menu->popUp));

    // A refused blacklisting closes the popup without the notice.
    social->Refuse(6);
    ASSERT_TRUE(Ui().Click(engine::FindChildByPath(Row("Ann")->GetGameObject(), "Friend/Block")));
    Step(0.5);
    ASSERT_TRUE(Ui().Click(engine::FindChildByPath(*menu->popUp, "Panel/Block/Confirm")));
    ASSERT_TRUE(StepUntil([&] { return !Shown(menu->popUp); }));
    EXPECT_FALSE(menu->lblRemoved[1]->ActiveSelf());
    EXPECT_EQ(social->Blacklist(User()), (std::vector<int>{4, 5}));
}

TEST_F(SocialRoadNetTest, ProfilesOfAFriendAStrangerAndTheMarkupNicknameAndTheBackWithinTheGuard) {
    ASSERT_NO_FATAL_FAILURE(PlayToHome());
    ASSERT_NO_FATAL_FAILURE(OpenSocial());

    // A friend's profile: the figures, then the message button after the next sync answer.
    server.ClearLog();
    ASSERT_TRUE(Ui().Click(Row("Ann")->playerInfoBtn->GameObjectRef()));
    ASSERT_TRUE(StepUntil([&] { return profile->IsShowing(); }));
    EXPECT_EQ(LastRequestName(12), "Ann");
    // The device back within the click guard leaves it open.
    Step(0.3);
    Ui().PressBack();
    StepFrames(2);
    EXPECT_TRUE(profile->IsShowing());
    Step(0.2);
    EXPECT_EQ(profile->lblPlayerName->text, "ANN");
    EXPECT_EQ(profile->lblPvpWinRateValue->text, "61%");
    EXPECT_EQ(profile->lblPvpMatchValue->text, "120");
    EXPECT_EQ(profile->lblPvpRatingValue->text, "1700");
    EXPECT_EQ(profile->rankIcon->sprite.Str(), "tier_silver");
    EXPECT_EQ(profile->avatar->sprite.Str(), "a3_bg");
    EXPECT_FALSE(Shown(profile->renameButton));
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("profile-friend.png"));
    game->SyncSocial({});
    ASSERT_TRUE(StepUntil([&] { return Shown(profile->messagesButton); }));
    EXPECT_FALSE(Shown(profile->addFriendButton));
    ASSERT_TRUE(profile->nSocialOtherPlayer);
    EXPECT_EQ(profile->nSocialOtherPlayer->UserID(), 2);
    // The message button: the chat popup, and 0.1 s later the private chat.
    ASSERT_TRUE(Ui().Click(engine::Ref<engine::GameObject>(profile->messagesButton)));
    StepFrames(2);
    EXPECT_FALSE(profile->IsShowing());
    Step(0.2);
    const Ref<UiSocialChatPopUp> chat = ui->GetSocialChatPopUp();
    EXPECT_TRUE(chat->IsShown());
    // The private chat is this friend's, also on the chat's first opening (its friend column
    // fills only with the sync the opening sends).
    ASSERT_TRUE(StepUntil([&] { return chat->lastSelectedPrivateChat && chat->lastSelectedPrivateChat->friendName == "Ann"; }));
    EXPECT_FALSE(chat->isInPublicChat);
    EXPECT_EQ(chat->chatWithName->VisibleText(), "Ann");
    chat->Hide();
    StepFrames(2);

    // A stranger found by a search: add friend, sent with the profile's id.
    ASSERT_NO_FATAL_FAILURE(Search("zorro02"));
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Row("Zorro02")); }));
    ASSERT_NO_FATAL_FAILURE(OpenProfileOf(Row("Zorro02")));
    EXPECT_TRUE(Shown(profile->addFriendButton));
    EXPECT_EQ(profile->lblPvpWinRateValue->text, "0%");
    game->SyncSocial({});
    ASSERT_TRUE(StepUntil([&] { return profile->nSocialOtherPlayer.has_value(); })) << "a sync searches the stranger";
    EXPECT_EQ(LastRequestName(5), "Zorro02");
    EXPECT_TRUE(Shown(profile->addFriendButton));
    EXPECT_FALSE(Shown(profile->friendRequestedSend));
    ASSERT_TRUE(Ui().Click(engine::Ref<engine::GameObject>(profile->addFriendButton)));
    ASSERT_TRUE(StepUntil([&] { return !profile->IsShowing(); }));
    EXPECT_EQ(social->Sent(User()), std::vector<int>{102});
    EXPECT_FALSE(Row("Zorro02")) << "its search row goes";

    // Asked already: the next search answer shows the request-sent mark.
    ASSERT_NO_FATAL_FAILURE(Search("zorro02"));
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Row("Zorro02")); }));
    ASSERT_NO_FATAL_FAILURE(OpenProfileOf(Row("Zorro02")));
    game->SyncSocial({});
    ASSERT_TRUE(StepUntil([&] { return Shown(profile->friendRequestedSend); }));
    EXPECT_FALSE(Shown(profile->addFriendButton));
    Ui().PressBack();
    StepFrames(2);
    EXPECT_FALSE(profile->IsShowing());

    // The markup nickname: as typed in its row, its profile and the confirmation popup.
    ASSERT_TRUE(Ui().Click(menu->friendBtnTab->GameObjectRef()));
    Step(0.3);
    const Ref<ListSocial> markup = Row(MARKUP_NAME);
    ASSERT_TRUE(markup);
    EXPECT_EQ(markup->lblPlayerName->VisibleText(), MARKUP_NAME);
    ASSERT_NO_FATAL_FAILURE(OpenProfileOf(markup));
    EXPECT_EQ(profile->lblPlayerName->VisibleText(), "<COLOR=RED>X</COLOR>");
    Ui().PressBack();
    StepFrames(2);
    ASSERT_TRUE(Ui().Click(markup->removeFriendBtn->GameObjectRef()));
    Step(0.5);
    EXPECT_EQ(menu->lblPlayerName->VisibleText(), "<COLOR=RED>X</COLOR>");
    ASSERT_TRUE(Ui().Click(engine::FindChildByPath(*menu->popUp, "Panel/Remove/Cancel")));
    Step(0.3);

    // The player's own profile from the top bar: the rename button goes with the ticket.
    ui->canShowPopup = true;
    ui->header->ShowPlayerInfo();
    ASSERT_TRUE(StepUntil([&] { return profile->IsShowing(); }));
    Step(0.5);
    EXPECT_EQ(profile->lblPlayerName->text, "DEMO");
    EXPECT_EQ(profile->lblPvpWinRateValue->text, "52.3%");
    EXPECT_FALSE(Shown(profile->addFriendButton));
    EXPECT_FALSE(Shown(profile->renameButton)) << "no rename ticket";
    for (const auto& mark : profile->addIconGCT) EXPECT_TRUE(mark->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("profile-own.png"));
}

} // namespace
