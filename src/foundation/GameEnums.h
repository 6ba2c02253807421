#pragma once
// The top-level vocabularies of tops, items, stages and chat. TorqaRank, ItemType and StageType
// equal the row ids of the rank, item-kind and stage-kind tables.
#include <cstdint>

enum class TorqaRank : std::int32_t {
    None = 0,
    Kilo = 1,
    Mega = 2,
    Giga = 3,
    Owned = 4,
};

/// Side of a battle top.
enum class TorqaType : std::int32_t {
    None = 0,
    Player = 1,
    Enemy = 2,
};

enum class ItemType : std::int32_t {
    NONE = 0,
    Consumable = 1,
    Part = 2,
    Currency = 3,
    Energy = 4,
    Equipment = 5,
    Blueprint = 6,
    Usable = 7,
    TorqaData = 8,
    AugmentedChip = 9,
    Pack = 10,
    PVPCurrency = 11,
    ToolsItem = 12,
    Vovozuv = 13,
    Trail = 14,
    Codex = 15,
};

enum class StageType : std::int32_t {
    ArcadeMode = 1,
    GauntletMode = 2,
    EliteArcade = 3,
    EliteGauntlet = 4,
};

/// Whose line a chat event carries.
enum class ChatType : std::int32_t {
    None = 0,
    Other = 1,
    Self = 2,
};
