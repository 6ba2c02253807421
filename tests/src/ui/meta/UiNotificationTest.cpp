/*
 * Drives the header's toast bar through stepped time and checks which notice is visible, how it is
 * laid out and what state it leaves behind. The fixture loads the label texts, builds the header
 * and shows it; the tests then raise notices directly on the bar and step until the toast opens or
 * closes. Two sorts of notice are told apart: those kept in a list or flag until they have been
 * shown, and one-offs such as mail sent, which are lost if the header is hidden when they are
 * raised. The time checks count on a toast lasting about two seconds.
 */
#include "ui/meta/UiNotification.h"

#include <gtest/gtest.h>

#include "../framework/ScreenManagerFixture.h"
#include "data/N_Social.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiHeader.h"

namespace {

using engine::Ref;
using Kind = UiNotification::Kind;

/// The header made from its template and shown, with the labels of the toasts.
class NotificationTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        UseLabels(R"({"n":"lbl_achievement_unlocked","co":"Achievement unlocked!"},
                     {"n":"lbl_mission_unlocked","co":"Mission complete!"},
                     {"n":"lbl_you_got_mail","co":"You got mail!"},{"n":"lbl_you_got_message","co":"You got a message!"},
                     {"n":"lbl_new_friend_request","co":"Friend request from {0}"},
                     {"n":"lbl_unlock_mega_rank","co":"Mega stages unlocked"},
                     {"n":"lbl_unlock_giga_rank","co":"Giga stages unlocked"},
                     {"n":"lbl_mail_sended","co":"Mail sent."},{"n":"lbl_mail_deleted","co":"Mail deleted."},
                     {"n":"lbl_friend_req_send","co":"Request sent to {0}."},
                     {"n":"lbl_social_accepted","co":"{0} is your friend now."},
                     {"n":"lbl_social_rejected","co":"You declined {0}."},{"n":"lbl_sold","co":"Sold"})");
        // The header is made by a routine that runs as time is stepped, so ui->header must not be
        // used before the wait below has seen it.
        ui->StartRoutine(ui->LoadAssetHeader());
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(ui->header); }));
        UserDataManager::Instance()->UpdateUser(std::make_shared<P_User>());
        header = ui->header;
        header->Show();
        bar = header->GetUiNotificationBar();
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // these members without checking them again.
        ASSERT_TRUE(bar && bar->frame && bar->icon && bar->sold);
    }

    // Asks for the state in the hierarchy and not the frame's own flag, so a switched-off parent
    // also counts as no toast.
    bool ToastShown() const { return bar->frame->ActiveInHierarchy(); }
    /// The text a player reads in the one-row layout, tags applied.
    std::string ShownRowText() const {
        // Joining the parsed spans drops the tags that were applied but keeps any tag-like
        // characters that are meant to be read.
        std::string out;
        for (const engine::TextSpan& span : engine::ParseRichText(bar->titleOnRowOneLine->text)) out += span.text;
        return out;
    }
    // A timeout here ends only this helper: the failure is recorded, but the calling test goes on
    // with its next line.
    void WaitForToast() { ASSERT_TRUE(StepUntil([this] { return ToastShown(); }, 50)); }
    // The limit is larger than for opening, because a toast has to run out its time first and
    // waiting entries prolong it.
    void WaitUntilHidden() { ASSERT_TRUE(StepUntil([this] { return !ToastShown(); }, 400)); }

    Ref<UiHeader> header;
    Ref<UiNotification> bar;
};

N_Social Player(const std::string& nickname) {
    N_Social social;
    social.SetNickname(nickname);
    return social;
}

// All rows share one bar with no reset between them, so each also proves that the layout of the
// row before is undone, as when the one-row mail follows the two-row daily mission.
TEST_F(NotificationTest, EveryNoticeShowsItsIconSizeLayoutAndText) {
    const struct Row {
        const char* notice;
        // A plain function pointer is enough because the lambdas capture nothing; the bar comes in
        // as the argument.
        void (*raise)(UiNotification&);
        const char* sprite;
        float size;
        bool twoRows;
        bool soldRow;
        const char* title;      // the one-row text, the two-row title or the sold text
        const char* subtitle;
    } rows[] = {
        {"achievement", [](UiNotification& b) { b.SetAchievement("First win"); }, "symbol_achievement", 40, true, false,
         "Achievement unlocked!", "First win"},
        {"daily mission", [](UiNotification& b) { b.SetDailyMission("Win 3 battles"); }, "symbol_daily", 30, true, false,
         "Mission complete!", "Win 3 battles"},
        {"mail", [](UiNotification& b) { b.SetHaveMail(); }, "symbol_mail", 30, false, false, "You got mail!", ""},
        {"message", [](UiNotification& b) { b.SetHaveMessage(); }, "symbol_mail", 30, false, false, "You got a message!", ""},
        {"friend request", [](UiNotification& b) { b.SetNewFriendRequest(Player("Ana")); }, "symbol_social", 40, false,
         false, "Friend request from Ana", ""},
        {"Mega stage", [](UiNotification& b) { b.SetUnlockMegaRank(); }, "button_m_glow", 40, false, false,
         "Mega stages unlocked", ""},
        {"Giga stage", [](UiNotification& b) { b.SetUnlockGigaRank(); }, "button_g_glow", 40, false, false,
         "Giga stages unlocked", ""},
        {"mail sent", [](UiNotification& b) { b.SetMailSent(); }, "symbol_mail", 30, false, false, "Mail sent.", ""},
        {"mail deleted", [](UiNotification& b) { b.SetMailDeleted(); }, "symbol_mail", 30, false, false, "Mail deleted.", ""},
        {"request sent", [](UiNotification& b) { b.SetFriendRequestSent("Bo"); }, "symbol_social", 40, false, false,
         "Request sent to Bo.", ""},
        {"accepted", [](UiNotification& b) { b.SetFriendAccepted("Cy"); }, "symbol_social", 40, false, false,
         "Cy is your friend now.", ""},
        {"rejected", [](UiNotification& b) { b.SetFriendRejected("Di"); }, "symbol_social", 40, false, false,
         "You declined Di.", ""},
        {"removed", [](UiNotification& b) { b.SetFriendRemoved("Ed left your friends."); }, "symbol_social", 40, false,
         false, "Ed left your friends.", ""},
        {"item sold", [](UiNotification& b) { b.SetItemSold("150"); }, "symbol_coin", 30, false, true, "Sold 150 Bit", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.notice);
        r.raise(*bar);
        WaitForToast();
        Step(0.2);   // the opening animation and the sold text's 0.1 s
        EXPECT_EQ(bar->icon->sprite.Str(), r.sprite);
        EXPECT_EQ(bar->icon->GetGameObject().GetComponent<engine::RectTransform>()->sizeDelta, glm::vec2(r.size, r.size));
        EXPECT_EQ(bar->twoRow->ActiveSelf(), r.twoRows);
        EXPECT_EQ(bar->oneRow->ActiveSelf(), !r.twoRows);
        EXPECT_FALSE(bar->titleOnRowTwoLine->GetGameObject().ActiveSelf());
        // A sale uses the one-row layout with its own text: for "item sold" oneRow is on, this
        // title is off and the sold text is on in its place.
        EXPECT_EQ(bar->titleOnRowOneLine->GetGameObject().ActiveSelf(), !r.twoRows && !r.soldRow);
        EXPECT_EQ(bar->sold->GetGameObject().ActiveSelf(), r.soldRow);
        if (r.twoRows) {
            EXPECT_EQ(bar->titleTwoRow->text, r.title);
            EXPECT_EQ(bar->subtitleTwoRow->text, r.subtitle);
        } else if (r.soldRow) {
            EXPECT_EQ(bar->sold->text, r.title);
        } else {
            EXPECT_EQ(ShownRowText(), r.title);
        }
        // The next row needs a closed bar, or its WaitForToast would be satisfied at once by the
        // toast still open from this row.
        WaitUntilHidden();
    }
    EXPECT_EQ(bar->isHaveAchievement, 0);
    EXPECT_FALSE(bar->isHaveMail || bar->isHaveMessage || bar->isHaveUnlockMegaRankStage || bar->isHaveUnlockGigaRankStage);
}

TEST_F(NotificationTest, AchievementsShowInTurnForTwoSecondsEachAndARepeatedNameAddsNothing) {
    bar->SetAchievement("A");
    bar->SetAchievement("B");
    bar->SetAchievement("A");
    bar->SetAchievement("");
    // Of the four calls the second "A" and the empty name are dropped, which leaves two entries
    // and a count of 2.
    ASSERT_TRUE(bar->achievementList);
    EXPECT_EQ(*bar->achievementList, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(bar->isHaveAchievement, 2);
    WaitForToast();
    EXPECT_EQ(bar->subtitleTwoRow->text, "A");
    // Measured from the opening, A is still up at 1.9 and has given way to B at 2.1; B is still up
    // at 3.9 and gone at 4.2. That brackets two seconds for each entry.
    Step(1.9);
    EXPECT_EQ(bar->subtitleTwoRow->text, "A");
    Step(0.2);
    EXPECT_TRUE(ToastShown()) << "the next entry follows without closing the toast";
    EXPECT_EQ(bar->subtitleTwoRow->text, "B");
    // The count falls when an entry has had its time, not when it appears: B is on show and still
    // counted.
    EXPECT_EQ(bar->isHaveAchievement, 1);
    Step(1.8);
    EXPECT_EQ(bar->subtitleTwoRow->text, "B");
    Step(0.3);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(bar->isHaveAchievement, 0);
    EXPECT_TRUE(bar->achievementList && bar->achievementList->empty());
    Step(1);
    EXPECT_FALSE(ToastShown()) << "the sequence starts over, finds nothing and ends";
}

TEST_F(NotificationTest, WhileTheHeaderIsHiddenListsAndFlagsWaitAndOneOffNoticesAreDropped) {
    header->Hide();
    bar->SetHaveMail();
    bar->SetMailSent();
    bar->SetItemSold("10");
    // Raised after the mail yet shown before it, so the order follows the kind of notice and not
    // the time of the call. The empty mission below adds nothing, and the count stays at 1.
    bar->SetDailyMission("Collect 5 Bit");
    bar->SetDailyMission("");
    StepFixed(5);
    EXPECT_TRUE(bar->isHaveMail);
    EXPECT_EQ(bar->isHaveDailyMission, 1);
    EXPECT_FALSE(ToastShown());

    header->Show();
    WaitForToast();
    EXPECT_EQ(bar->subtitleTwoRow->text, "Collect 5 Bit") << "the daily mission comes before the mail";
    // The flag has to outlast the mission's toast, since it is what brings up the mail afterwards.
    EXPECT_TRUE(bar->isHaveMail);
    ASSERT_TRUE(StepUntil([this] { return ToastShown() && ShownRowText() == "You got mail!"; }, 200));
    EXPECT_EQ(bar->isHaveDailyMission, 0);
    WaitUntilHidden();
    EXPECT_FALSE(bar->isHaveMail);
    Step(3);
    EXPECT_FALSE(ToastShown()) << "the dropped one-off notices never show";

    // Hiding the header in the middle of a toast keeps the entry for the next time.
    bar->SetAchievement("Halfway");
    WaitForToast();
    // One second is half of the entry's time, so hiding now interrupts it before it counts as
    // shown.
    Step(1);
    header->Hide();
    EXPECT_FALSE(ToastShown());
    ASSERT_TRUE(bar->achievementList);
    EXPECT_EQ(*bar->achievementList, std::vector<std::string>{"Halfway"});
    header->Show();
    WaitForToast();
    EXPECT_EQ(bar->subtitleTwoRow->text, "Halfway");
}

TEST_F(NotificationTest, FriendRequestsAreListedPerRequestAndNamesShowAsTyped) {
    bar->SetNewFriendRequest(Player("Ana"));
    bar->SetNewFriendRequest(Player("Ana"));
    bar->SetNewFriendRequest(Player(""));
    // Unlike achievements, equal names are not merged: both requests from Ana are kept and only
    // the one with an empty nickname is dropped.
    EXPECT_EQ(bar->friendRequestList.size(), 2u);
    WaitForToast();
    EXPECT_EQ(ShownRowText(), "Friend request from Ana");
    EXPECT_EQ(bar->friendRequestList.size(), 1u) << "taken from the list when shown";
    Step(2.05);
    // The counter follows finished toasts, not the list. At 2.05 seconds the first request has
    // ended and the second is on show, still counted.
    EXPECT_EQ(bar->isHaveFriendRequest, 1);
    EXPECT_EQ(ShownRowText(), "Friend request from Ana");
    WaitUntilHidden();
    EXPECT_EQ(bar->isHaveFriendRequest, 0);

    // A nickname that reads like a color tag must reach the player as the typed characters. The
    // text comparison shows that none were swallowed, and the loop over the spans shows that no
    // color was applied.
    const std::string typed = "<color=red>x</color>";
    bar->SetFriendAccepted(typed);
    WaitForToast();
    EXPECT_EQ(ShownRowText(), typed + " is your friend now.");
    for (const engine::TextSpan& span : engine::ParseRichText(bar->titleOnRowOneLine->text)) EXPECT_FALSE(span.hasColor);
}

TEST_F(NotificationTest, AOneOffToastOverAListToastHandsTheFrameBackWhenItEnds) {
    bar->SetAchievement("Long road");
    WaitForToast();
    Step(0.5);
    bar->SetMailSent();
    // Checked without stepping in between: the one-off takes over the frame within the call
    // itself.
    EXPECT_EQ(ShownRowText(), "Mail sent.");
    EXPECT_TRUE(bar->oneRow->ActiveSelf());
    // The achievement is now 2.1 seconds old and over, while the mail toast is at 1.6 and still
    // running. The 0.5 below takes the mail to 2.1 and closes the frame.
    Step(1.6);
    EXPECT_EQ(bar->isHaveAchievement, 0);
    EXPECT_TRUE(ToastShown()) << "the achievement ended; the mail toast keeps the frame";
    EXPECT_EQ(ShownRowText(), "Mail sent.");
    Step(0.5);
    EXPECT_FALSE(ToastShown());

    // The other way round: the achievement ends first and gives the frame back to the one-off.
    bar->SetFriendRejected("Zed");
    Step(1.0);
    // The one-off is already a second old here, so it runs out during the 1.2 second step below
    // while the achievement still has time left.
    bar->SetAchievement("Late");
    StepFixed(2);
    EXPECT_EQ(bar->subtitleTwoRow->text, "Late");
    Step(1.2);
    EXPECT_TRUE(ToastShown());
    EXPECT_TRUE(bar->twoRow->ActiveSelf()) << "the one-off ended; the achievement keeps the frame";
    WaitUntilHidden();
}

} // namespace
