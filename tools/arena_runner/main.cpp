// arena_runner: plays one arena match headless and prints its log, standings, payout and state
// hash. The exit status is 0 when the match came to its end.
//
//   arena_runner [--seed N] [--level L] [--bots B] [--pilot auto|none] [--max-seconds S]
//                [--screenshot out.png [--screenshot-tick T]]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/arena_runner/ArenaMatchRunner.h"

namespace {

// Accepts a decimal number only if it fills the whole text: "12x" stops at the x and an empty text
// leaves `end` at the start, so both are refused. A number too large for long long is clamped by
// strtoll to the largest value, which the range test then compares with `max`. `out` is written
// only on success.
bool ReadNumber(const char* text, long long min, long long max, long long& out) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (!end || *end != '\0' || end == text || value < min || value > max) return false;
    out = value;
    return true;
}

// Returns the exit status for a bad command line, so main can return the call directly; 2 keeps it
// apart from the 1 of an unfinished match.
int Usage(const std::string& problem) {
    std::cerr << "arena_runner: " << problem << "\n"
              << "usage: arena_runner [--seed N] [--level L] [--bots B] [--pilot auto|none] [--max-seconds S]\n"
              << "                    [--screenshot out.png [--screenshot-tick T]]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    arena_runner::MatchSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") return Usage("plays one arena match headless");
        // Each remaining flag takes one value, so its presence is tested before `++i` steps onto
        // it.
        if (i + 1 >= argc) return Usage(flag + " needs a value");
        const char* value = argv[++i];
        long long number = 0;
        if (flag == "--seed") {
            if (!ReadNumber(value, 0, 0x7fffffffffffffffLL, number)) return Usage("--seed takes a whole number");
            settings.seed = static_cast<std::uint64_t>(number);
        } else if (flag == "--level") {
            if (!ReadNumber(value, 1, 100000, number)) return Usage("--level takes 1 or more");
            settings.level = static_cast<int>(number);
        } else if (flag == "--bots") {
            // The flag demands at least 1; the setting's default of -1, which keeps the level
            // row's own count, is had by leaving the flag out.
            if (!ReadNumber(value, 1, 1000, number)) return Usage("--bots takes 1 to 1000");
            settings.bots = static_cast<int>(number);
        } else if (flag == "--pilot") {
            const std::string pilot = value;
            if (pilot == "auto") settings.pilot = arena_runner::Pilot::AUTO;
            else if (pilot == "none") settings.pilot = arena_runner::Pilot::NONE;
            else return Usage("--pilot takes auto or none");
        } else if (flag == "--max-seconds") {
            if (!ReadNumber(value, 1, 3600, number)) return Usage("--max-seconds takes 1 to 3600");
            // Turns seconds into frames of 1/60 s, the default length, which no flag changes: 180
            // seconds give 10800 frames.
            settings.maxFrames = static_cast<int>(number / settings.frameSeconds);
        } else if (flag == "--screenshot") {
            settings.screenshotPath = value;
        } else if (flag == "--screenshot-tick") {
            // Has an effect only together with --screenshot, as an empty path turns the screenshot
            // off.
            if (!ReadNumber(value, 0, 1000000, number)) return Usage("--screenshot-tick takes a whole number");
            settings.screenshotTick = static_cast<int>(number);
        } else {
            return Usage("unknown option " + flag);
        }
    }
    const arena_runner::MatchReport report = arena_runner::RunMatch(settings);
    std::cout << arena_runner::FormatReport(report);
    // Notes go to stderr, so stdout holds nothing but the report, which is printed for a failed
    // match too.
    if (!settings.screenshotPath.empty() && !report.screenshotWritten) std::cerr << "arena_runner: no screenshot written\n";
    if (!report.played) std::cerr << "arena_runner: the match did not start\n";
    // 1 covers both a match that did not start and one that ran out of frames.
    return report.finished ? 0 : 1;
}
