#pragma once
// Daily rewards, counters of achievements and missions, and stage results.
#include <memory>
#include <string>
#include <vector>

#include "data/N_Item.h"
#include "data/P_Inspector.h"
#include "data/P_Item.h"
#include "engine/core/Fields.h"

struct DatabaseTables;

/// One day of the daily-login calendar; "d" is "yyyy-MM-dd", "r" its rewards as an item list.
struct N_DailyLogin : P_Inspector {
    int id = 0;
    std::string d;
    std::string r;
    std::vector<N_Item> rewards;

    const std::string& Date() const { return d; }
    /// `rewards` := one item per entry of "r", at the entry's place (an empty item where the entry
    /// is not an id, a ',' and a number); an empty "r" gives none.
    void process();
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_DailyLogin, id, d, r, rewards)

struct N_DailyLogins : P_Inspector {
    std::vector<N_DailyLogin> c;
    const std::vector<N_DailyLogin>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_DailyLogins, c)

/// The daily reward granted at login. Its items are its own records: converting them never
/// touches the inventory's counts.
struct N_DailyLoginPostLogin : P_Inspector {
    std::string r;
    std::vector<std::shared_ptr<P_Item>> items;

    /// `items` := `X_Tractor::Items` of "r" over the given tables.
    void process(const DatabaseTables& tables);
    /// The same over the running game's tables (none when no tables are loaded).
    void process();
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_DailyLoginPostLogin, r, items)

/// Progress of an achievement ("ct" 1) or a mission ("ct" 2). "idA" is the server's.
struct N_Counter : P_Inspector {
    int t = 0;
    int c = 0;
    int ct = 0;
    std::string idA;

    int Type() const { return t; }
    int Counter() const { return c; }
    void SetCounter(int value) { c = value; }
    int CounterType() const { return ct; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Counter, t, c, ct, idA)

struct N_Counters : P_Inspector {
    std::vector<N_Counter> c;
    const std::vector<N_Counter>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Counters, c)

/// An achievement or mission that was claimed.
struct N_CounterClaim : P_Inspector {
    std::string id;
    const std::string& ID() const { return id; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_CounterClaim, id)

struct N_CounterClaims : P_Inspector {
    std::vector<N_CounterClaim> c;
    const std::vector<N_CounterClaim>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_CounterClaims, c)

/// The player's result on one stage: its wins. "l" is the server's.
struct N_TrStage : P_Inspector {
    std::string sid;
    int w = 0;
    int l = 0;

    const std::string& StageID() const { return sid; }
    void SetStageID(std::string value) { sid = std::move(value); }
    int Win() const { return w; }
    void SetWin(int value) { w = value; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_TrStage, sid, w, l)

struct N_TrStages : P_Inspector {
    std::vector<N_TrStage> c;
    const std::vector<N_TrStage>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_TrStages, c)
