/*
 * Gives list rows their shared rules: coloured counters, the switch between claim states, the
 * reading of reward texts and day dates, and the season countdown. The functions keep no state of
 * their own; they work on their arguments or ask the UI and data managers. Reward texts pass
 * through SplitRewards and WholeNumber before StrictRewards makes items of them. Malformed reward
 * entries and dates are logged there and do not stop the caller.
 */
#include "ui/meta/ProgressRows.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/UIManager.h"

namespace progress {

std::string CounterText(std::string_view label, int counter, int quantity) {
    // Equality counts as reached, so 10 of 10 is green. The counter is written as given: 12 of 10
    // shows 12 unless the caller has passed it through CappedCounter.
    const bool reached = counter >= quantity;
    const char* counterColour = reached ? "#00ff0f" : "#ff0000";
    const char* targetColour = reached ? "#00ff0f" : "#fefefe";
    std::string out(label);
    out += ": <color=";
    out += counterColour;
    out += ">" + std::to_string(counter) + "</color>/<color=" + targetColour + ">" + std::to_string(quantity) + "</color>";
    return out;
}

// Breaks are dropped, not replaced by a blank, so words parted by a line feed alone are joined.
std::string WithoutBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\t' && c != '\n' && c != '\r') out += c;
    return out;
}

void ShowClaimState(ClaimState state, const engine::Ref<engine::GameObject>& claim,
                    const engine::Ref<engine::GameObject>& claimed, const engine::Ref<engine::GameObject>& notReady,
                    engine::Transform& row) {
    // The three objects are set from the same state, so a row used again does not keep an earlier
    // one showing.
    if (claim) claim->SetActive(state == ClaimState::CLAIMABLE);
    if (claimed) claimed->SetActive(state == ClaimState::CLAIMED);
    if (notReady) notReady->SetActive(state == ClaimState::NOT_READY);
    // A row that is not ready keeps its place in the list.
    if (state == ClaimState::CLAIMABLE) row.SetAsFirstSibling();
    if (state == ClaimState::CLAIMED) row.SetAsLastSibling();
}

bool ClaimShown(const engine::Ref<engine::GameObject>& claim) { return claim && claim->ActiveSelf(); }

void ShowClaimFailed(const char* textKey) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<DataManager> data = DataManager::Instance();
    if (!ui || !data) return;
    const std::string title = data->GetLabel("lbl_error_occured");
    const std::string text = data->GetLabel(textKey);
    if (title.empty() || text.empty()) return;
    ui->ShowMessagePopUp(title, text, "", "", {}, true, true, 0, false, "", false, false);
}

bool IsClaimedId(const std::string& id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // Without the views or their id list, nothing counts as claimed.
    if (!views || !views->claimedId()) return false;
    const std::vector<std::string>& claimed = *views->claimedId();
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

// For "A,2;B" the entries are A with 2 and B with an empty quantity. A closing ";" adds one more
// entry with both parts empty, and "A,2,3" keeps "2,3" as its quantity, so callers must check what
// they get.
std::vector<RewardEntry> SplitRewards(std::string_view text) {
    std::vector<RewardEntry> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        const std::string_view entry = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        const std::size_t comma = entry.find(',');
        RewardEntry parts;
        // Without a comma, npos makes substr take the whole entry as the id.
        parts.id = std::string(entry.substr(0, comma));
        if (comma != std::string_view::npos) parts.quantity = std::string(entry.substr(comma + 1));
        out.push_back(std::move(parts));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A minus sign is accepted, but a plus sign or a leading blank is not; "12x" fails because
    // reading stops before the x, and a value outside int fails through ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::vector<N_Item> StrictRewards(std::string_view text, std::string_view owner) {
    std::vector<N_Item> out;
    for (const RewardEntry& entry : SplitRewards(text)) {
        const std::optional<int> quantity = WholeNumber(entry.quantity);
        if (entry.id.empty() || !quantity || entry.quantity.find(',') != std::string::npos) {
            engine::LogWarning("The reward entry \"" + entry.id + "," + entry.quantity + "\" of " + std::string(owner) +
                               " is not an item id, ',' and a whole number; it gives no reward cell");
            continue;
        }
        out.emplace_back(entry.id, *quantity);
    }
    return out;
}

namespace {

/// The digits at [at, at + length) of `text` as a number; none when any is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t length) {
    if (text.size() < at + length) return std::nullopt;
    // The characters are checked here because WholeNumber would take "-5" as a two-character
    // number.
    for (std::size_t k = at; k < at + length; ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    return WholeNumber(text.substr(at, length));
}

// The month must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

} // namespace

bool IsDayToCome(const GUtil::DateTime& now, std::string_view dateText) {
    const bool shaped = dateText.size() == 10 && dateText[4] == '-' && dateText[7] == '-';
    const std::optional<int> year = shaped ? Digits(dateText, 0, 4) : std::nullopt;
    const std::optional<int> month = shaped ? Digits(dateText, 5, 2) : std::nullopt;
    const std::optional<int> day = shaped ? Digits(dateText, 8, 2) : std::nullopt;
    // The order matters: the parts are known to exist before they are read, and the month is in
    // range before DaysInMonth uses it.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
        engine::LogWarning("The login-reward date \"" + std::string(dateText) +
                           "\" is not a yyyy-MM-dd date; its day counts as one to come");
        return true;
    }
    // The day starts at midnight: any time of that day or later has reached it.
    return std::tie(now.year, now.month, now.day) < std::tie(*year, *month, *day);
}

std::string ResetCountdownText(std::int64_t seconds) {
    // 93784 seconds give 1 day, 2 hours (26 % 24), 3 minutes (1563 % 60) and 4 seconds. Division
    // truncates toward zero, so -90 gives 0, 0, -1 and -30.
    const std::int64_t days = seconds / 86400;
    const std::int64_t hours = seconds / 3600 % 24;
    const std::int64_t minutes = seconds / 60 % 60;
    const std::int64_t secs = seconds % 60;
    return battlescreens::Label("lbl_leaderboard_reset_in") + " " + std::to_string(days) + " " +
           battlescreens::Label("lbl_day_simple") + " " + std::to_string(hours) + " " +
           battlescreens::Label("lbl_hour_simple") + " " + std::to_string(minutes) + " " +
           battlescreens::Label("lbl_minutes_simple") + " " + std::to_string(secs) + " " +
           battlescreens::Label("lbl_seconds_simple");
}

} // namespace progress
