#pragma once
// Battles as the server computes them: steps, enemies, results and the answer to entering.
#include <string>
#include <vector>

#include "data/N_Item.h"
#include "data/P_Inspector.h"
#include "data/P_StageMultiplier.h"
#include "engine/core/Fields.h"

/// One step of a battle: actor and target by server index, damage, hit points and charge power.
struct N_BattleStage : P_Inspector {
    int ia = 0;
    int dd = 0;
    int hp = 0;
    int it = 0;
    bool iaa = false;
    bool iat = false;
    int cp = 0;

    int IndexActor() const { return ia; }
    void SetIndexActor(int value) { ia = value; }
    int Damage() const { return dd; }
    int HP() const { return hp; }
    int IndexTarget() const { return it; }
    bool IsAliveActor() const { return iaa; }
    bool IsAliveTarget() const { return iat; }
    int ChargePower() const { return cp; }
    void SetChargePower(int value) { cp = value; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_BattleStage, ia, dd, hp, it, iaa, iat, cp)

struct N_BattleStages : P_Inspector {
    std::vector<N_BattleStage> c;
    const std::vector<N_BattleStage>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_BattleStages, c)

/// One enemy of a stage: its place in the enemy list and base hit points.
struct N_Enemy : P_Inspector {
    int i = 0;
    int bhp = 0;
    int Index() const { return i; }
    int BaseHP() const { return bhp; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Enemy, i, bhp)

/// Battle statistics.
struct N_BattleInformation : P_Inspector {
    int bt = 0;
    int dd = 0;
    int dt = 0;
    int hl = 0;
    int hd = 0;
    int BattleTime() const { return bt; }
    int DamageDealt() const { return dd; }
    int DamageTaken() const { return dt; }
    int HealthLeft() const { return hl; }
    int HighestDamage() const { return hd; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_BattleInformation, bt, dd, dt, hl, hd)

/// A finished battle with its rewards; the decoder fills `nbi` from a second text.
struct N_BattleResult : P_Inspector {
    std::string sid;
    int r = 0;
    std::vector<N_Item> its;
    N_BattleInformation nbi;

    const std::string& StageID() const { return sid; }
    int Result() const { return r; }
    const std::vector<N_Item>& Items() const { return its; }
    const N_BattleInformation& Information() const { return nbi; }
    void SetInformation(N_BattleInformation value) { nbi = std::move(value); }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_BattleResult, sid, r, its, nbi)

/// The answer to entering a stage, filled by the decoder. `rewards` keeps one place per entry
/// of the server's list (see `X_Tractor::NItemsInPlace`).
struct N_EnterStage : P_Inspector {
    std::string stageId;
    int duration = 0;
    std::vector<N_Item> rewards;
    std::vector<std::string> enemyIds;
    P_StageMultipliers stageMultipliers;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_EnterStage, stageId, duration, rewards, enemyIds, stageMultipliers)
