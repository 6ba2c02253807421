#pragma once
// What the three reward rows (login days, quests, achievements) share.
#include <cstdint>
#include <string>

#include "arena/InGameNotification.h"

#include "engine/core/AssetName.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace arena {

/// Reads a row's reward text into the widget's fields. A text that does not read ("id;count")
/// leaves nothing of an earlier row: no id, quantity 0, paid in bits; false, with a warning, and
/// the row is then not claimable.
bool ReadRowReward(const std::string& text, const std::string& rowId, std::string& rewardId, int& quantity, bool& isGem);
/// The look of a row's claim button: its sprite, tint and whether it takes taps.
void SetClaimButton(const engine::OptRef<engine::Image>& image, const engine::OptRef<engine::Button>& button,
                    const engine::SpriteName& sprite, engine::Color tint, bool enabled);
/// Pays `quantity` in crystals or bits.
void PayReward(bool isGem, int quantity);
/// Plays the rewards screen's confetti.
void PlayConfetti();
/// A claimable row: a banner request for `id` and the badge of rewards tab `tab`.
void NotifyClaimable(const std::string& id, InGameNotification::STATE banner, int tab);
/// Today's local midnight in ticks.
std::int64_t Today();

} // namespace arena
