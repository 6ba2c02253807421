// Rondix as a person plays it: from the hub into the arena, a match against the bots to its end,
// the result and the arena's home, what is kept after a restart, and the back key out to the hub.
#include <gtest/gtest.h>

#include <string>

#include "JourneyTest.h"
#include "engine/testing/UiDriver.h"

namespace {

constexpr const char* HUB_VEXMAR = "GameSelection/MenuGame/Vexmar";
constexpr const char* HUB_RONDIX = "GameSelection/MenuGame/Rondix";
constexpr const char* ARENA_PLAY = "Canvas/Home/Bottom/Play";
constexpr const char* ARENA_BITS = "Canvas/Home/Top/Bit";
constexpr const char* ARENA_CRYSTALS = "Canvas/Home/Top/Crystal";
constexpr const char* ARENA_LEVEL = "Canvas/Home/Top/CurrentLevel";
constexpr const char* ARENA_XP = "Canvas/Home/Top/XpBar/Progress";
constexpr const char* MATCH_PAUSE = "Canvas/Gameplay/Top/Pause";
constexpr const char* MATCH_LEFT = "Canvas/Gameplay/Top/Left";
constexpr const char* RING_SHRINKS = "Canvas/Gameplay/WillShrink";
constexpr const char* RESULT_CLAIM = "Canvas/Result/EndGame/NoThanks";

class RondixJourneyNetTest : public journeys::JourneyTest {
protected:
    /// The hub's Rondix card, up to the arena's home.
    void EnterArena() {
        ASSERT_TRUE(TapWhenShown(HUB_RONDIX));
        ASSERT_TRUE(Until([&] { return Ui().CanClick(ARENA_PLAY); })) << Ui().VisibleTree();
    }

    /// "Earned 28" and the like: the number at the end of a label, -1 without one.
    static int TrailingNumber(const std::string& text) {
        const std::size_t at = text.find_last_not_of("0123456789");
        const std::string digits = at == std::string::npos ? text : text.substr(at + 1);
        return digits.empty() ? -1 : std::stoi(digits);
    }
};

TEST_F(RondixJourneyNetTest, AMatchAgainstTheBotsEndsInAResultWhoseBitsAreKeptAfterARestart) {
    Record("hub");
    ASSERT_NO_FATAL_FAILURE(EnterArena());
    Record("arena-home");
    const int bitsBefore = std::stoi(TextAt(ARENA_BITS));
    const std::string crystals = TextAt(ARENA_CRYSTALS);
    EXPECT_EQ(TextAt(ARENA_LEVEL), "1");
    EXPECT_EQ(TextAt(ARENA_XP), "0/100") << "a fresh data folder starts with no experience";

    // The match: the countdown, then the bots and the player in the ring, which shrinks.
    ASSERT_TRUE(TapWhenShown(ARENA_PLAY));
    ASSERT_TRUE(Until([&] { return Shown(MATCH_PAUSE); }, 30)) << Ui().VisibleTree();
    Record("match");
    const int participants = TrailingNumber(TextAt(MATCH_LEFT));
    EXPECT_GT(participants, 1) << "bots join the match";
    ASSERT_TRUE(Until([&] { return Shown(RING_SHRINKS); }, 60)) << Ui().VisibleTree();
    Record("ring-shrinks");

    // To its end: the result with the rank, the experience and the bits earned.
    ASSERT_TRUE(Until([&] { return Shown(RESULT_CLAIM); }, 600)) << Ui().VisibleTree();
    Record("result");
    const int rank = TrailingNumber(TextAt("Canvas/Result/Rank"));
    EXPECT_GE(rank, 1);
    EXPECT_LE(rank, participants);
    const int earned = TrailingNumber(TextAt("Canvas/Result/BitEarned"));
    ASSERT_GE(earned, 0);
    EXPECT_EQ(TextAt("Canvas/Result/Bit"), std::to_string(bitsBefore + earned)) << "the result shows the total after the match";
    // Experience from none: what the match gave is what the bar holds (one level takes 100).
    const int xpGained = TrailingNumber(TextAt("Canvas/Result/Level/XpGained"));
    ASSERT_GT(xpGained, 0);
    ASSERT_LT(xpGained, 100);
    const std::string xp = std::to_string(xpGained) + "/100";

    // Claimed, home shows the same totals; a restart keeps them.
    ASSERT_TRUE(TapWhenShown(RESULT_CLAIM));
    ASSERT_TRUE(Until([&] { return Ui().CanClick(ARENA_PLAY); })) << Ui().VisibleTree();
    Record("arena-home-after-the-match");
    EXPECT_EQ(TextAt(ARENA_BITS), std::to_string(bitsBefore + earned));
    EXPECT_EQ(TextAt(ARENA_XP), xp);

    RestartApp(engine::testing::Restart::CLEAN);
    ASSERT_NO_FATAL_FAILURE(EnterArena());
    Record("arena-home-after-a-restart");
    EXPECT_EQ(TextAt(ARENA_BITS), std::to_string(bitsBefore + earned));
    EXPECT_EQ(TextAt(ARENA_CRYSTALS), crystals);
    EXPECT_EQ(TextAt(ARENA_XP), xp);
}

TEST_F(RondixJourneyNetTest, TheBackKeyLeavesTheArenaForTheHubWhichAsksBeforeQuitting) {
    ASSERT_NO_FATAL_FAILURE(EnterArena());
    Ui().PressBack();
    ASSERT_TRUE(Until([&] { return Ui().CanClick("Canvas/Home/BackToSelectGamePopup/Frame/Yes"); }, 2)) << Ui().VisibleTree();
    Record("arena-asks-to-leave");
    ASSERT_TRUE(Ui().Click("Canvas/Home/BackToSelectGamePopup/Frame/Yes"));
    ASSERT_TRUE(Until([&] { return Shown(HUB_VEXMAR) && Shown(HUB_RONDIX); })) << Ui().VisibleTree();
    Record("hub-again");

    Ui().PressBack();
    ASSERT_TRUE(Until([&] { return Ui().CanClick("GameSelection/MenuExit/Frame/Yes"); }, 2)) << Ui().VisibleTree();
    Record("hub-asks-to-quit");
    ASSERT_TRUE(Ui().Click("GameSelection/MenuExit/Frame/Yes"));
    Frames(2);
    EXPECT_TRUE(QuitWasRequested());
}

} // namespace
