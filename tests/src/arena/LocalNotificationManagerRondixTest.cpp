/*
 * Sends pause and resume events through the engine and checks what the reminder manager leaves in
 * the desktop notification list and in the player prefs. A pause fills the list with seven
 * reminders, and a resume empties it and compares the time stored as text with the current UTC
 * ticks to decide on a skin. The tests share the calendar, which moves only when told to, so
 * elapsed seconds are exact. The arena scene has to be loaded before any event is sent, and that
 * load already counts as the first resume.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "arena/LocalNotificationManager_Rondix.h"
#include "engine/core/Clock.h"
#include "engine/core/Ticks.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/OutsideServices.h"
#include "engine/io/PlayerPrefs.h"

namespace {

using arena::LocalNotificationManager_Rondix;

class LocalNotificationManagerRondixTest : public arena::testing::ArenaTest {
protected:
    engine::DesktopLocalNotifications& Notifications() {
        return *GetEngine().GetSystem<engine::OutsideServices>()->DesktopNotifications();
    }
    engine::Ref<LocalNotificationManager_Rondix> Reminders() { return LocalNotificationManager_Rondix::Instance(); }
    // A missing key reads as 0, so a profile that never unlocked a skin needs no special case.
    int UnlockedSkins() { return GetEngine().GetPrefs().GetInt("SAVED_SKIN", 0); }
    std::string StoredTime() { return GetEngine().GetPrefs().GetString(Reminders()->SAVED_LAST_LOGIN); }
};

TEST_F(LocalNotificationManagerRondixTest, EachPauseSchedulesSevenDailyRemindersAndAResumeRemovesThem) {
    LoadArenaScene();
    GetEngine().SendApplicationPause(true);
    // The second pause without a resume in between shows that a pause replaces the earlier set; if
    // it only added to it, the list would hold 14 entries.
    GetEngine().SendApplicationPause(true);
    const auto& scheduled = Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 7u);
    std::vector<std::string> titles, bodies;
    for (std::size_t k = 0; k < scheduled.size(); ++k) {
        SCOPED_TRACE(k);
        // The delays count from the pause: k = 0 gives 24 h or 86,400,000 ms, and k = 6 gives 168
        // h or 604,800,000 ms.
        EXPECT_EQ(scheduled[k].request.delayMillis, std::int64_t(24 * (k + 1)) * 3'600'000);
        EXPECT_EQ(scheduled[k].request.channel, LocalNotificationManager_Rondix::CHANNEL_ID);
        titles.push_back(scheduled[k].request.title);
        bodies.push_back(scheduled[k].request.text);
    }
    // Every text of the reminder asset is used once, in a shuffled order.
    std::vector<std::string> expected = Reminders()->messages.pushNotificationProperty.t;
    ASSERT_EQ(expected.size(), 7u);
    std::sort(titles.begin(), titles.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(titles, expected);
    ASSERT_FALSE(Notifications().Channels().empty());
    EXPECT_EQ(Notifications().Channels().back().name, "Orvex Channel");
    EXPECT_EQ(Notifications().Channels().back().importance, 4);

    GetEngine().SendApplicationPause(false);
    EXPECT_TRUE(Notifications().Scheduled().empty());
}

TEST_F(LocalNotificationManagerRondixTest, MissingTextsAreEmptyButAllSevenAreScheduled) {
    LoadArenaScene();
    Reminders()->messages.pushNotificationProperty.t = {"Only one"};
    Reminders()->messages.pushNotificationProperty.b.clear();
    GetEngine().SendApplicationPause(true);
    const auto& scheduled = Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 7u);
    // The order is shuffled, so the one title can sit on any of the seven days and is counted
    // rather than looked up by index.
    const auto withTitle = std::count_if(scheduled.begin(), scheduled.end(),
                                         [](const auto& p) { return p.request.title == "Only one"; });
    EXPECT_EQ(withTitle, 1);
    for (const auto& p : scheduled) EXPECT_EQ(p.request.text, "");
}

TEST_F(LocalNotificationManagerRondixTest, ASkinUnlocksWhen550SecondsPassedSinceTheLastOne) {
    LoadArenaScene();
    // The first start counts as a resume: it only stores the time, in UTC ticks.
    EXPECT_EQ(StoredTime(), std::to_string(engine::Ticks::UtcNow()));
    EXPECT_EQ(UnlockedSkins(), 0);

    Calendar().SetOffsetMinutes(120);   // local time does not matter
    Calendar().AdvanceMillis(549'000);
    GetEngine().SendApplicationPause(true);
    // This resume at 549 s must leave the stored time alone. If it wrote the current time, the
    // next second would bring the count to 1 s instead of 550 s.
    GetEngine().SendApplicationPause(false);
    EXPECT_EQ(UnlockedSkins(), 0) << "549 s";
    Calendar().AdvanceMillis(1'000);
    GetEngine().SendApplicationPause(false);
    EXPECT_EQ(UnlockedSkins(), 1) << "550 s";
    EXPECT_TRUE(Game()->isUnlockNewSkin);
    EXPECT_EQ(StoredTime(), std::to_string(engine::Ticks::UtcNow())) << "the count starts again";
    // 1,099 s have now passed since the first start but only 549 s since the unlock, so a count
    // that had not restarted would give a second skin here.
    Calendar().AdvanceMillis(549'000);
    GetEngine().SendApplicationPause(false);
    EXPECT_EQ(UnlockedSkins(), 1);
}

TEST_F(LocalNotificationManagerRondixTest, AStoredTimeThatIsNoNumberOrInTheFutureStartsTheCountAgain) {
    LoadArenaScene();
    struct Case {
        const char* name;
        std::string stored;
    };
    const Case cases[] = {
        {"text", "yesterday"},
        {"number and text", "639028224000000000x"},
        {"far future", std::to_string(engine::Ticks::UtcNow() + 3600 * engine::Ticks::PER_SECOND)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetEngine().GetPrefs().SetString(Reminders()->SAVED_LAST_LOGIN, c.stored);
        // The calendar stands still during the loop, so the repaired value can be compared with
        // the current ticks exactly.
        GetEngine().SendApplicationPause(false);
        EXPECT_EQ(UnlockedSkins(), 0);
        EXPECT_EQ(StoredTime(), std::to_string(engine::Ticks::UtcNow()));
    }
    // 600 s after the last repaired value is past the 550 s limit, which shows that a bad value
    // delays the unlock and does not block it.
    Calendar().AdvanceMillis(600'000);
    GetEngine().SendApplicationPause(false);
    EXPECT_EQ(UnlockedSkins(), 1);
}

} // namespace
