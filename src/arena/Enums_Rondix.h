#pragma once

namespace arena {

/// Small enumerations the arena's parts share.
struct Enums_Rondix {
    /// The kind of a top in a match.
    enum class TorqaType { None = 0, Player = 1, Enemy = 2 };
};

} // namespace arena
