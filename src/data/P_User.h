#pragma once
#include <cstdint>
#include <string>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// The player's record on the game server. "uid" and "lip" are read by nothing.
struct P_User : P_Inspector {
    static constexpr int ENERGY_MAX = 100;

    int id = 0;
    std::string uid;
    std::string n;
    int b = 0;
    std::string lip;
    int pa = 0;
    int e = 0;
    std::int64_t lue = 0;   // seconds since 1970, UTC
    int ain = 0;
    int ts = 0;
    int c = 0;
    int nc = 0;

    int ID() const { return id; }
    const std::string& Nickname() const { return n; }
    void SetNickname(std::string value) { n = std::move(value); }
    int Bit() const { return b; }
    void SetBit(int value) { b = value; }
    int PendingAction() const { return pa; }
    int Energy() const { return e; }
    /// Stores the energy, shows it in the header when the header exists (the timer bar below the
    /// maximum) and tells the game controller whether energy is ticking back.
    void SetEnergy(int value);
    std::int64_t LastUsedEnergy() const { return lue; }
    int AvatarIconName() const { return ain; }
    void SetAvatarIconName(int value) { ain = value; }
    int TutorialStep() const { return ts; }
    int Crystal() const { return c; }
    void SetCrystal(int value) { c = value; }
    void SetNC(int value) { nc = value; }
    bool IsNewConnection() const { return nc > 0; }

    /// The header's energy text: the value in green before "/100" at the maximum or above.
    static std::string EnergyText(int value);
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_User, id, uid, n, b, lip, pa, e, lue, ain, ts, c, nc)
