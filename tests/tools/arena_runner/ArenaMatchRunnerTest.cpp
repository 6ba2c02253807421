/*
 * Runs whole bot matches through RunMatch and judges them by the returned report alone. One test
 * counts marked lines in the log, then replays the seed and compares log, state hash and credited
 * bits, so anything nondeterministic in a match makes it fail. The other stops a match by a frame
 * cap and inspects the picture file it left on disk.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"
#include "tools/arena_runner/ArenaMatchRunner.h"

namespace {

using arena_runner::MatchReport;
using arena_runner::MatchSettings;

// Counts matching log lines, not occurrences: a line holding the text twice adds one. The match is
// a case-sensitive substring search.
int Lines(const MatchReport& report, const std::string& what) {
    return static_cast<int>(std::count_if(report.log.begin(), report.log.end(),
                                          [&](const std::string& line) { return line.find(what) != std::string::npos; }));
}

MatchSettings TenBots(std::uint64_t seed) {
    MatchSettings settings;
    settings.seed = seed;
    settings.level = 1;
    settings.bots = 10;
    return settings;
}

TEST(ArenaMatchRunnerTest, TenBotsPlayToTheEndAndASeedPlaysTheSameMatchEveryTime) {
    const MatchReport first = arena_runner::RunMatch(TenBots(7));
    SCOPED_TRACE(arena_runner::FormatReport(first));
    ASSERT_TRUE(first.played);
    ASSERT_TRUE(first.finished);
    EXPECT_TRUE(first.errors.empty());
    // The ten bots plus the player.
    EXPECT_EQ(first.participants, 11);
    EXPECT_EQ(Lines(first, "] join "), 11);
    // A first place of "-" means no survivor, so all 11 participants need a death line; with a
    // named winner it is 11 - 1 = 10.
    EXPECT_EQ(Lines(first, "] death "), first.participants - (first.standings.front() == "-" ? 0 : 1));
    EXPECT_GT(Lines(first, "] clash "), 0) << "tops met";
    EXPECT_EQ(Lines(first, "] end"), 1);
    ASSERT_EQ(first.standings.size(), 11u);
    EXPECT_GE(first.rankPlayer, 1);
    EXPECT_LE(first.rankPlayer, 11);
    EXPECT_GT(first.bitsCredited, 0);
    EXPECT_GE(first.xpCredited, 10);

    const MatchReport again = arena_runner::RunMatch(TenBots(7));
    EXPECT_EQ(again.log, first.log);
    EXPECT_EQ(again.stateHash, first.stateHash);
    EXPECT_EQ(again.bitsCredited, first.bitsCredited);

    // Guards against a seed that is ignored, which the replay check above would not notice.
    const MatchReport other = arena_runner::RunMatch(TenBots(8));
    EXPECT_TRUE(other.finished);
    EXPECT_NE(other.stateHash, first.stateHash);
}

TEST(ArenaMatchRunnerTest, AScreenshotOfARunningMatchIsWritten) {
    const engine::testing::TempFolder temp("screenshot");
    const std::filesystem::path png = temp.File("match.png");
    MatchSettings settings = TenBots(3);
    settings.screenshotPath = png.string();
    settings.screenshotTick = 150;
    settings.maxFrames = 60 * 4;   // the picture is taken early; the match need not end
    const MatchReport report = arena_runner::RunMatch(settings);
    EXPECT_TRUE(report.errors.empty());
    ASSERT_TRUE(report.screenshotWritten);
    std::ifstream in(png, std::ios::binary);
    // Prefilled with zero bytes, so a missing or shorter file fails the signature comparison.
    // Binary mode keeps the signature's line-ending bytes untranslated.
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    EXPECT_GT(std::filesystem::file_size(png), 20'000u) << "a picture of the arena, not a blank";
}

} // namespace
