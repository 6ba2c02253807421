#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/realtime/ParamObject.h"

namespace devserver {

class DevServer;
struct Request;

/// One enemy of a stage, in wave order.
struct BattleEnemy {
    std::string id;
    int hp = 200;
};

/// A stage the battle player knows. The JSON texts are sent as they stand.
struct BattleStage {
    std::string id;
    int duration = 90;                 // seconds of the server's clock from BEGIN
    std::vector<BattleEnemy> enemies;
    std::string rewards;               // "re": "IM001,100;IM040,1"
    std::string multipliers;           // "psm": a stage-multiplier list as JSON text, "" for none
    std::string resultItems = "[]";    // the items of a won END, a JSON array
    std::string drops = "[]";          // the GET_DROP_ITEMS list, a JSON array
    bool refuse = false;               // ENTER answered with status 0
};

/// What a cast of one skill is answered with.
struct BattleSkill {
    int code = 1;                      // 0 refuses the cast
    int cd = 20;                       // tenths of a second, for the HUD
    double cooldownSeconds = 2;        // then SKILL_COOLDOWN; below 0: never
    std::string msg;                   // a codex index as text, or ""
    std::string stats = "[]";          // JSON arrays of N_Stat and N_Effect entries
    std::string effects = "[]";
};

/// A potion: the stat and value of its USE_ITEM answer.
struct BattlePotion {
    int stat = 5;
    int value = 50;
};

/// Everything a battle player answers from.
struct BattleTable {
    std::vector<BattleStage> stages;
    /// By skill id; a cast of any other skill is accepted with the defaults of `BattleSkill`.
    std::map<std::string, BattleSkill> skills;
    std::map<std::string, BattlePotion> potions;
    int playerHp = 400;
    int chargeRate = 10;
    int clashDamage = 50;              // what the enemy loses in a clash
    int clashTaken = 20;               // what the player loses
    int clashCharge = 90;              // the player's charge after a clash
    int wallCharge = 100;              // a top's charge after it touched the wall
    /// LOG lines pushed when the battle begins.
    std::vector<std::string> logs;
};

/// Reads a script's "battles" section (tools/devserver/README.md). False, with `error` saying
/// where, when it does not read.
bool ReadBattleTable(const nlohmann::ordered_json& json, BattleTable& out, std::string& error);

/// Plays stage battles on a devserver: per player it keeps the entered stage and the health of
/// both sides, answers the battle-stage requests ("bs") and the still-in-battle question, and
/// pushes what the game server sends unasked (cooldown ends, the next gauntlet enemy, log lines,
/// the END when the last enemy falls or the time is over). All calls are safe from any thread.
class BattlePlay : public std::enable_shared_from_this<BattlePlay> {
public:
    /// Installs the handlers on `server`, which keeps the player alive as long as it keeps them.
    static std::shared_ptr<BattlePlay> Install(DevServer& server, BattleTable table);

    /// Ends `user`'s battle now with that result (nothing when none runs).
    void End(const std::string& user, bool won);
    /// Pushes a LOG line to `user`.
    void Log(const std::string& user, const std::string& text);
    /// Whether `user` has a battle running.
    bool InBattle(const std::string& user) const;
    /// The server's account of the current enemy's and the player's health (0 when no battle).
    int EnemyLeft(const std::string& user) const;
    int PlayerLeft(const std::string& user) const;

    BattlePlay(DevServer& server, BattleTable table) : server(server), table(std::move(table)) {}

private:
    struct Session {
        std::string user;
        std::uint64_t sessionId = 0;
        const BattleStage* stage = nullptr;
        bool running = false;
        bool begun = false;
        std::size_t wave = 0;           // 0-based into the stage's enemies
        int enemyLeft = 0;
        int playerLeft = 0;
        double begunAt = 0;             // server seconds
        std::uint64_t battle = 0;       // which battle, so a stale timer does nothing
    };

    void Handle(const Request& request);
    void Enter(Session& s, const Request& request);
    void Begin(Session& s);
    void Clash(Session& s, int index);
    void Cast(Session& s, const Request& request);
    void Stat(Session& s, const Request& request);
    void UseItem(Session& s, const Request& request);
    /// The current enemy fell: the next wave, or the won END.
    void Beaten(Session& s);
    void Finish(Session& s, bool won);
    void Send(const Session& s, engine::realtime::ParamObject params);
    double Now() const;

    DevServer& server;
    const BattleTable table;
    mutable std::mutex mutex;
    std::map<std::string, Session> sessions;   // by user
    std::uint64_t battles = 0;
};

} // namespace devserver
