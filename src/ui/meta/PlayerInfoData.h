#pragma once
#include <string>

#include "data/N_GCT.h"

/// The profile data the player-info popup shows.
struct PlayerInfoData {
    int id = 0;
    std::string torqaIconName;
    std::string playerName;
    std::string torqaName;
    std::string avatarSpriteName;
    int winRate = 0;
    int rating = 0;
    int totalBattle = 0;
    int rank = 0;
    N_GCTEquipped gcte;
};
