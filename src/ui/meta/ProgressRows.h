#pragma once
// What the achievement, mission, login-reward and leaderboard rows share: progress texts, the
// three claim states, reward texts, day cells and the season countdown.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/N_Item.h"
#include "engine/core/Ref.h"
#include "foundation/GUtil.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace progress {

/// The counter a row shows: never above the target.
inline int CappedCounter(int counter, int quantity) { return counter > quantity ? quantity : counter; }

/// "<label>: <color=C1>counter</color>/<color=C2>quantity</color>": red over white below the
/// target, both green once it is reached.
std::string CounterText(std::string_view label, int counter, int quantity);

/// The text without its tabs, line feeds and carriage returns.
std::string WithoutBreaks(std::string_view text);

/// The three mutually exclusive states of a row's claim area.
enum class ClaimState { NOT_READY, CLAIMABLE, CLAIMED };
/// Shows the state's object and hides the other two (absent ones are skipped); a claimable row
/// becomes the first of its list, a claimed one the last.
void ShowClaimState(ClaimState state, const engine::Ref<engine::GameObject>& claim,
                    const engine::Ref<engine::GameObject>& claimed, const engine::Ref<engine::GameObject>& notReady,
                    engine::Transform& row);
/// True while `claim` is shown.
bool ClaimShown(const engine::Ref<engine::GameObject>& claim);
/// The message popup of a refused claim: "lbl_error_occured" over the label `textKey`, with a
/// close button and the dimmer; nothing while either label has no text.
void ShowClaimFailed(const char* textKey);
/// Whether `id` is among the data views' claimed achievement and mission ids.
bool IsClaimedId(const std::string& id);

/// One entry of a reward text as it stands: the parts before and after its ",", empty where
/// missing.
struct RewardEntry {
    std::string id;
    std::string quantity;
};
/// A reward text split at ";" into entries, each split at its first ",".
std::vector<RewardEntry> SplitRewards(std::string_view text);
/// The quantity as a whole number; none for any other text.
std::optional<int> WholeNumber(std::string_view text);
/// The entries that are an id, "," and a whole number, as items; every other entry is logged
/// with `owner` and left out.
std::vector<N_Item> StrictRewards(std::string_view text, std::string_view owner);

/// Whether a login-reward day dated `dateText` ("yyyy-MM-dd") is still to come at `now` (local
/// time). A date that does not read counts as a day to come and is logged.
bool IsDayToCome(const GUtil::DateTime& now, std::string_view dateText);

/// The season countdown: the reset label, days, hours, minutes and seconds of `seconds` with
/// their unit labels, single blanks between all pieces; a negative span shows negative parts.
std::string ResetCountdownText(std::int64_t seconds);

} // namespace progress
