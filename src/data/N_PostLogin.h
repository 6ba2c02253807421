#pragma once
// The texts of the post-login answer and the equipment sync, and small answers.
#include <string>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// The first text of the post-login answer, in compact forms: the inventory (item list), the
/// equipped potions, the owned and the equipped Torqa and the equipped chips (id lists).
struct N_PostLogin : P_Inspector {
    std::string Items;
    std::string ItemsE;
    std::string Torqas;
    std::string TorqasE;
    std::string AugChipsE;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_PostLogin, Items, ItemsE, Torqas, TorqasE, AugChipsE)

/// The equipment sync: equipped items, Torqa and chips (id lists) and one item entry.
struct N_EquippedSync : P_Inspector {
    std::string IE;
    std::string GE;
    std::string ACE;
    std::string NSP;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_EquippedSync, IE, GE, ACE, NSP)

/// Whether the server still holds the player in a stage or shadow battle; filled by the decoder.
struct N_IsInBattle : P_Inspector {
    bool inBattleStage = false;
    bool inBattleShadowFight = false;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_IsInBattle, inBattleStage, inBattleShadowFight)

/// A latency measurement in milliseconds, -1 until measured.
struct N_PingPong : P_Inspector {
    int latency = -1;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_PingPong, latency)

/// A point of the movement test; the server sends no fields.
struct N_Vector3 : P_Inspector {
    P_INSPECTOR_DECLARE()
};
// A record without fields: its field list is empty (the macro needs at least one name).
template <class EngineVisitor>
[[maybe_unused]] inline void EngineFieldsOf(const N_Vector3*, EngineVisitor&&) {}

/// The answer of the movement test command "tm".
struct N_Movement : P_Inspector {
    N_Vector3 p;
    N_Vector3 f;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Movement, p, f)
