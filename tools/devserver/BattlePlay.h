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

/// An opponent of the shadow battles: its ladder record as the lobby gets it, and its health.
struct ShadowOpponent {
    std::string information;           // an N_ShadowBattleInformation as JSON text ("geid" its top)
    std::string torqaId;               // its "geid"
    int hp = 200;
};

/// The shadow side: the player's place on the ladder, the opponents served in turn, the stakes,
/// the refreshes and the lists of the leaderboard. Off unless the script has a "shadow" section.
struct ShadowTable {
    bool enabled = false;
    int duration = 60;                 // seconds of the server's clock from BEGIN
    int rating = 1000;                 // the player's rating and ranking position
    int rank = 50;
    std::string nickname = "Player";
    int avatar = 1;
    int ratingWin = 25;                // "rat" and "rad": what a win gains and a defeat costs
    int ratingLose = 10;
    int freeCount = 5;                 // free refreshes before each costs `refreshPrice` Bits
    int refreshPrice = 100;
    std::vector<ShadowOpponent> opponents;
    std::string top = "[]";            // GET_TOP_10 and GET_HALL_OF_FAME lists, JSON arrays
    std::string hallOfFame = "[]";
    std::string rewards = "[]";        // GET_REWARDS tiers, a JSON array of {"r", "re"}
    std::string items = "[]";          // the items of a won END
    long long resetIn = 7 * 24 * 3600; // the ladder resets this many seconds after the question
};

/// Everything a battle player answers from.
struct BattleTable {
    ShadowTable shadow;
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

/// Plays stage and shadow battles on a devserver: per player it keeps the entered stage or the
/// shadow opponent and the health of both sides, answers the battle-stage requests ("bs"), the
/// shadow-battle requests ("b1": the lobby's and the battle's), the still-in-battle question and
/// the ladder's reset time, and pushes what the game server sends unasked (cooldown ends, the
/// next gauntlet enemy, log lines, the END when the last enemy falls or the time is over). All
/// calls are safe from any thread.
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
        /// The battle's command: "bs", or "b1" for a shadow battle.
        std::string cmd = "bs";
        /// A shadow battle's stage: the current opponent as the one enemy (`stage` points here).
        BattleStage shadowStage;
        bool shadowLoaded = false;      // the lobby's state below is set up
        std::size_t opponent = 0;       // into the table's opponents, in turn
        int freeLeft = 0;
        int rating = 0;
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
    void EnterShadow(Session& s);
    /// A lobby request (101 to 106); false for any other sub-command.
    bool Lobby(Session& s, int c);
    /// The player's ladder record and the lobby's opponent answer, as JSON.
    nlohmann::ordered_json PlayerRecord(const Session& s) const;
    nlohmann::ordered_json OpponentData(const Session& s) const;
    void Begin(Session& s);
    void Clash(Session& s, int index);
    void Cast(Session& s, const Request& request);
    void Stat(Session& s, const Request& request);
    void UseItem(Session& s, const Request& request);
    /// The current enemy fell: the next wave, or the won END.
    void Beaten(Session& s);
    void Finish(Session& s, bool won);
    /// An answer under the battle's command.
    void Send(const Session& s, engine::realtime::ParamObject params);
    double Now() const;

    DevServer& server;
    const BattleTable table;
    mutable std::mutex mutex;
    std::map<std::string, Session> sessions;   // by user
    std::uint64_t battles = 0;
};

} // namespace devserver
