// The social screen's and the profile popup's rules on their shipped templates: the last-login
// texts, the requested players a sync leaves, the win rate's tenths, the confirmation popup's
// name and the profile's click guard.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../framework/ScreenManagerFixture.h"
#include "data/N_Social.h"
#include "data/P_Answers.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "ui/meta/ListSocial.h"
#include "ui/meta/PlayerInfoData.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiSocialMenu.h"

namespace {

using engine::Ref;

// Sets only the id, nickname and status, since the requested-list test tells players apart by
// UserID() and filters them by status.
N_Social Player(int id, const char* nickname, Enums::SOCIAL_STATUS status) {
    N_Social p;
    p.id = id;
    p.nn = nickname;
    p.SetSTATUS(status);
    return p;
}

// Under a day the text counts hours and minutes, and from 24 h to just under 48 h it is the one
// word. After that, whole days are rounded down: 47 h 59 min is still "Yesterday", 48 h gives 2
// days, and 71 h 59 min is 4319 minutes, not yet the 4320 that make 3.
TEST(SocialRulesTest, LastLoginTextsCountHoursThenYesterdayThenDays) {
    const ListSocial::LoginLabels labels{"hr", "min ago", "Yesterday", "days ago", "Online", "Last login"};
    // Both times are in milliseconds. The fixed now keeps the rows independent of the machine's
    // clock, and a row of 59 becomes a last login 3,540,000 ms before it.
    constexpr double now = 1767225600000.0;
    constexpr std::int64_t minute = 60000;
    const struct {
        std::int64_t minutesAgo;
        const char* text;
    } rows[] = {
        {0, "0 hr 0 min ago"},          {59, "0 hr 59 min ago"},  {23 * 60 + 59, "23 hr 59 min ago"},
        {24 * 60, "Yesterday"},         {47 * 60 + 59, "Yesterday"}, {48 * 60, "2 days ago"},
        {71 * 60 + 59, "2 days ago"},   {30 * 24 * 60, "30 days ago"},
        {-5, "0 hr 0 min ago"},   // a last login ahead of the clock counts as just now
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.minutesAgo);
        EXPECT_EQ(ListSocial::ElapsedText(now, static_cast<std::int64_t>(now) - r.minutesAgo * minute, labels), r.text);
    }
}

// The rate comes in tenths of a percent, so 523 is 52.3 and 500 drops its ".0". The rows 7 and -15
// cover the two places where a plain divide and remainder goes wrong: 7 needs its leading zero,
// and in C++ -15 / 10 is -1 with remainder -5, so the sign may be written only once.
TEST(SocialRulesTest, WinRatesShowTenthsWithoutTrailingZeros) {
    const struct {
        int tenths;
        const char* text;
    } rows[] = {{523, "52.3%"}, {500, "50%"}, {0, "0%"}, {1000, "100%"}, {7, "0.7%"}, {-15, "-1.5%"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tenths);
        EXPECT_EQ(UiPlayerInfo::WinRateText(r.tenths), r.text);
    }
}

// The label wraps the name in a colour tag of its own, so markup typed by a player must stay
// literal. Stripping the label's rich text has to give back the whole upper-cased name. In
// "a</color>b" an unescaped tag would end the colour early and vanish from the result.
TEST(SocialRulesTest, ThePopupNameIsUpperCasedAndShownAsTypedInsideItsColourTag) {
    for (const char* name : {"bob", "<color=red>x</color>", "a</color>b", "<b>élan</b>"}) {
        SCOPED_TRACE(name);
        const std::string label = UiSocialMenu::PopupNameText(name);
        // rfind with position 0 can match only at the start, so this checks a prefix: the colour
        // tag comes before any part of the name.
        EXPECT_EQ(label.rfind("<color=", 0), 0u);
        EXPECT_EQ(engine::StripRichText(label), engine::text::ToUpper(name));
    }
}

class SocialScreensTest : public screentest::ScreenManagerTest {
protected:
    // Both screens load in routines, so the getters are polled until each returns something, and
    // only then are the references kept. The base SetUp runs first because ui is used right after
    // it.
    void SetUp() override {
        ScreenManagerTest::SetUp();
        ui->StartRoutine(ui->LoadAssetSocialMenu());
        ui->StartRoutine(ui->LoadAssetPlayerInfo());
        ASSERT_TRUE(StepUntil([this] { return ui->GetSocialMenu() && ui->GetUIPlayerInfo(); }));
        menu = ui->GetSocialMenu();
        profile = ui->GetUIPlayerInfo();
    }

    Ref<UiSocialMenu> menu;
    Ref<UiPlayerInfo> profile;
};

// The answer replaces the list instead of adding to it. Player 50 goes because the answer lacks
// it, 4 goes as blacklisted, and 2, known before, appears once. NONE and PENDING both stay.
TEST_F(SocialScreensTest, ASyncLeavesExactlyItsPlayersThatAreNotBlacklistedAsRequested) {
    menu->playersRequested = {Player(50, "Old", Enums::SOCIAL_STATUS::APPROVE), Player(2, "Ann", Enums::SOCIAL_STATUS::APPROVE)};
    P_Social answer;
    answer.socials.c = {Player(2, "Ann", Enums::SOCIAL_STATUS::APPROVE), Player(3, "Bob", Enums::SOCIAL_STATUS::PENDING),
                        Player(4, "Cid", Enums::SOCIAL_STATUS::BLACKLIST), Player(5, "Dee", Enums::SOCIAL_STATUS::NONE)};
    menu->RefreshRequestedList(answer);
    std::vector<int> ids;
    for (const N_Social& p : menu->playersRequested) ids.push_back(p.UserID());
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 5}));
    // An answer without players must empty the list too, not leave the previous one standing.
    answer.socials.c.clear();
    menu->RefreshRequestedList(answer);
    EXPECT_TRUE(menu->playersRequested.empty());
}

TEST_F(SocialScreensTest, TheProfileIgnoresACloseWithinItsGuardAndThenRestoresTheBackActions) {
    // Installed before the profile opens, so the last check can tell that closing gave back this
    // very action.
    ui->SetBackButtonDevice(counter->AsAction());
    PlayerInfoData pd;
    pd.playerName = "Bo";
    pd.avatarSpriteName = "a4";
    pd.torqaIconName = "GD999";
    pd.winRate = 523;
    ui->ShowPlayerInfo(pd);
    ASSERT_TRUE(profile->IsShowing());
    // The data names the avatar "a4" and the popup adds the "_bg" suffix for its larger picture.
    EXPECT_EQ(profile->avatar->sprite.Str(), "a4_bg");
    EXPECT_EQ(profile->lblPvpWinRateValue->text, "52.3%");
    EXPECT_TRUE(profile->addFriendButton->ActiveSelf()) << "another player's profile";
    EXPECT_FALSE(profile->renameButton->ActiveSelf());
    // The close button and the device back both run Hide (the road test presses the back).
    Step(0.3);
    profile->Hide();
    EXPECT_TRUE(profile->IsShowing()) << "within the first 0.4 s";
    EXPECT_EQ(profile->lblPlayerName->text, "BO");
    // 0.3 s and 0.15 s make 0.45 s since the opening, just past the 0.4 s guard, so the same Hide
    // call now closes the profile.
    Step(0.15);
    profile->Hide();
    EXPECT_FALSE(profile->IsShowing());
    EXPECT_TRUE(ui->GetBackButtonAction().SameTarget(counter->AsAction()));
}

} // namespace
