#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

/// One row of the leaderboard's ladder: position, avatar, nickname, rating and tier; a tap opens
/// the player's profile.
class ListLeaderboard : public engine::Component {
public:
    /// The name of the server's own entries, which have no profile.
    static constexpr const char* SYSTEM_NAME = "SYSTEM";
    /// Rows past this ranking position carry the separator line.
    static constexpr int TOP_PLACES = 10;

    engine::OptRef<engine::Text> labelNumberCount;
    engine::OptRef<engine::Image> avatarIcon;
    engine::OptRef<engine::Text> labelName;
    engine::OptRef<engine::Text> labelRating;
    engine::OptRef<engine::Image> rankIcon;
    engine::OptRef<engine::Text> labelRankValue;
    engine::OptRef<engine::Text> labelWin;
    engine::OptRef<engine::Text> labelLose;
    engine::OptRef<engine::GameObject> isPlayerLine;
    engine::OptRef<engine::GameObject> bottomLine;

    /// A new row starts at scale 0 and pops in from `SetData`.
    void OnEnable() override;
    /// Fills the row; rows pop in 0.1 s apart by ranking position.
    void SetData(int count, int avatarId, std::string name, int rating, int win, int lose);
    /// Opens the player's profile; nothing for the server's own entries.
    void ClickPlayerInfo();

private:
    bool scaledIn = false;
};
ENGINE_FIELDS(ListLeaderboard, labelNumberCount, avatarIcon, labelName, labelRating, rankIcon, labelRankValue, labelWin,
              labelLose, isPlayerLine, bottomLine)
ENGINE_METHODS(ListLeaderboard, ClickPlayerInfo)
