/*
 * Plays the server's side of battles from a scripted table. ReadBattleTable checks the JSON and
 * fills the table; Install then registers one shared BattlePlay for the "bs" and "act" commands
 * and, when the table has a shadow battle, for "b1". Handle finds the user's Session and passes
 * the request on, and a battle runs through Enter or EnterShadow, Begin, a number of Clash calls
 * and at last Finish. The mutex guards the sessions: Handle, the battle timer and the public calls
 * lock it, and the other steps expect it to be held. Answers go out under the command kept in the
 * session.
 */
#include "tools/devserver/BattlePlay.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <nlohmann/json.hpp>

#include "tools/devserver/DevServer.h"

namespace devserver {

namespace {

using engine::realtime::ParamObject;
using json = nlohmann::ordered_json;

// The sub-commands of "bs" and the one activity the player answers.
enum Command : int {
    // GET_ENEMY, SKILL_COOLDOWN and LOG are messages this class sends by itself; Install registers
    // no handler for them.
    BEGIN = 1, END = 2, CASTING_SKILL = 5, ENTER_BATTLE = 6, COLLIDING_OBSTACLE = 7, COLLIDING_TORQA = 8,
    GET_ENEMY = 9, SKILL_COOLDOWN = 10, USE_ITEM = 11, GET_STAT = 13, GET_DROP_ITEMS = 16, CANCEL_SKILL = 998, LOG = 999,
};
// The shadow battle's lobby requests under "b1".
enum LobbyCommand : int {
    // These values must stay clear of the ones in Command, since both sets are registered under
    // "b1" and told apart by number alone.
    GET_REWARDS = 101, GET_INFO_PLAYER = 102, GET_TOP_10 = 103, GET_OPPONENT = 104, REFRESH_ENEMY = 105,
    GET_HALL_OF_FAME = 106,
};
constexpr int IS_ON_BATTLE = 13;
constexpr int SHADOW_FIGHT_RESET_TIME = 14;
constexpr int STAT_HP = 5, STAT_B_HP = 6, STAT_CHARGE_RATE = 9;
// Stands for the player wherever a message carries an index; Stat treats any other index as the
// current enemy.
constexpr int PLAYER_INDEX = -1;

// A value held as another type than INT counts as absent, so an odd request gets the fallback and
// not a failed read.
int IntOr(const ParamObject& params, const char* key, int fallback) {
    const auto type = params.GetType(key);
    if (type == engine::realtime::ParamType::INT) return params.GetInt(key);
    return fallback;
}

std::string TextOr(const ParamObject& params, const char* key) {
    return params.GetType(key) == engine::realtime::ParamType::UTF_STRING ? params.GetUtfString(key) : std::string();
}

// Starts an answer with its sub-command in "c"; the callers add the rest.
ParamObject Answer(int c) {
    ParamObject p;
    p.PutInt("c", c);
    return p;
}

// A JSON list given in the script, kept as its text; `where` names it in errors.
bool ListText(const json& j, const char* key, std::string& out, const std::string& where, std::string& error) {
    // A missing key is a success and leaves `out` at its default. The readers below share this
    // convention: false means that `error` has been filled.
    if (!j.contains(key)) return true;
    if (!j[key].is_array()) {
        error = where + "." + key + ": expected a list";
        return false;
    }
    // Kept as text because the server only passes it on; ListOf parses it again when it becomes
    // part of a larger answer.
    out = j[key].dump();
    return true;
}

// Strict about the type: 2.5 or "20" is an error and is not converted. A bad enemy health in the
// first stage reads "battles.stages[0].enemies.hp: expected an integer".
bool IntField(const json& j, const char* key, int& out, const std::string& where, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number_integer()) {
        error = where + "." + key + ": expected an integer";
        return false;
    }
    out = j[key].get<int>();
    return true;
}

// A list kept as JSON text; text that does not read is an empty list.
json ListOf(const std::string& text) {
    // With exceptions switched off, text that cannot be parsed yields a discarded value, which is
    // not an array and so ends up as the empty list.
    json list = json::parse(text, nullptr, false);
    return list.is_array() ? list : json::array();
}

// Reads into a local table and moves it to `out` at the very end, so a failed read leaves the
// caller's table as it was.
bool ReadShadowTable(const json& j, ShadowTable& out, std::string& error) {
    const std::string at = "battles.shadow";
    if (!j.is_object()) {
        error = at + ": expected an object";
        return false;
    }
    ShadowTable t;
    // The mere presence of a "shadow" object switches the shadow battle on; there is no key for
    // it.
    t.enabled = true;
    // Pairs each key with the address of its field, so one loop reads them all and keys left out
    // keep their defaults.
    const std::pair<const char*, int*> numbers[] = {
        {"duration", &t.duration},   {"rating", &t.rating},       {"rank", &t.rank},
        {"avatar", &t.avatar},       {"ratingWin", &t.ratingWin}, {"ratingLose", &t.ratingLose},
        {"freeCount", &t.freeCount}, {"refreshPrice", &t.refreshPrice}};
    for (const auto& [key, field] : numbers)
        if (!IntField(j, key, *field, at, error)) return false;
    if (j.contains("nickname")) {
        if (!j["nickname"].is_string()) {
            error = at + ".nickname: expected a text";
            return false;
        }
        t.nickname = j["nickname"].get<std::string>();
    }
    if (j.contains("resetIn")) {
        if (!j["resetIn"].is_number_integer()) {
            error = at + ".resetIn: expected whole seconds";
            return false;
        }
        t.resetIn = j["resetIn"].get<long long>();
    }
    if (!ListText(j, "top", t.top, at, error) || !ListText(j, "hallOfFame", t.hallOfFame, at, error) ||
        !ListText(j, "rewards", t.rewards, at, error) || !ListText(j, "items", t.items, at, error))
        return false;
    const json opponents = j.value("opponents", json::array());
    // An empty list has to be refused: EnterShadow and OpponentData take the opponent number
    // modulo the size of this list.
    if (!opponents.is_array() || opponents.empty()) {
        error = at + ".opponents: expected a list of at least one opponent";
        return false;
    }
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        const json& o = opponents[i];
        const std::string where = at + ".opponents[" + std::to_string(i) + "]";
        if (!o.is_object() || !o.contains("geid") || !o["geid"].is_string()) {
            error = where + ": needs a top id \"geid\"";
            return false;
        }
        ShadowOpponent opponent;
        if (!IntField(o, "hp", opponent.hp, where, error)) return false;
        // The health is kept on the server's side. What is left of the object, "geid" included, is
        // stored as text and sent to the player as the opponent's description.
        json information = o;
        information.erase("hp");
        opponent.torqaId = o["geid"].get<std::string>();
        opponent.information = information.dump();
        t.opponents.push_back(std::move(opponent));
    }
    out = std::move(t);
    return true;
}

} // namespace

// Works like ReadShadowTable: everything goes into a local table first, and the first mistake
// stops the read with an error naming the place. `error` should come in empty, because the skill
// and potion checks test whether it has been filled.
bool ReadBattleTable(const json& j, BattleTable& out, std::string& error) {
    if (!j.is_object()) {
        error = "battles: expected an object";
        return false;
    }
    BattleTable t;
    const std::pair<const char*, int*> numbers[] = {{"playerHp", &t.playerHp},       {"chargeRate", &t.chargeRate},
                                                    {"clashDamage", &t.clashDamage}, {"clashTaken", &t.clashTaken},
                                                    {"clashCharge", &t.clashCharge}, {"wallCharge", &t.wallCharge}};
    for (const auto& [key, field] : numbers)
        if (!IntField(j, key, *field, "battles", error)) return false;
    // Missing sections are read as empty ones, so a script may leave out what it does not need.
    const json stages = j.value("stages", json::array());
    if (!stages.is_array()) {
        error = "battles.stages: expected a list";
        return false;
    }
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const json& s = stages[i];
        const std::string at = "battles.stages[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("id") || !s["id"].is_string()) {
            error = at + ": needs an \"id\"";
            return false;
        }
        BattleStage stage;
        stage.id = s["id"].get<std::string>();
        if (!IntField(s, "duration", stage.duration, at, error)) return false;
        stage.rewards = s.value("rewards", "");
        stage.refuse = s.value("refuse", false);
        // May be any JSON value; Enter sends it only when there is one.
        if (s.contains("multipliers")) stage.multipliers = s["multipliers"].dump();
        if (!ListText(s, "items", stage.resultItems, at, error) || !ListText(s, "drops", stage.drops, at, error)) return false;
        const json enemies = s.value("enemies", json::array());
        if (!enemies.is_array()) {
            error = at + ".enemies: expected a list";
            return false;
        }
        // The order of this list is the order of the waves.
        for (const json& e : enemies) {
            if (!e.is_object() || !e.contains("id") || !e["id"].is_string()) {
                error = at + ".enemies: each enemy needs an \"id\"";
                return false;
            }
            BattleEnemy enemy{e["id"].get<std::string>()};
            if (!IntField(e, "hp", enemy.hp, at + ".enemies", error)) return false;
            stage.enemies.push_back(std::move(enemy));
        }
        t.stages.push_back(std::move(stage));
    }
    const json skills = j.value("skills", json::object());
    for (const auto& [id, s] : skills.items()) {
        const std::string at = "battles.skills." + id;
        BattleSkill skill;
        if (!s.is_object() || !IntField(s, "code", skill.code, at, error) || !IntField(s, "cd", skill.cd, at, error) ||
            !ListText(s, "stats", skill.stats, at, error) || !ListText(s, "effects", skill.effects, at, error)) {
            // IntField and ListText have already written a more exact message if they failed; an
            // empty `error` means that the entry was not an object at all.
            if (error.empty()) error = at + ": expected an object";
            return false;
        }
        // May be a fraction, unlike "cd", which is an integer passed on to the player. This one
        // times the message that the skill is ready, and a negative value suppresses it.
        if (s.contains("cooldown")) {
            if (!s["cooldown"].is_number()) {
                error = at + ".cooldown: expected seconds";
                return false;
            }
            skill.cooldownSeconds = s["cooldown"].get<double>();
        }
        skill.msg = s.value("msg", "");
        t.skills[id] = std::move(skill);
    }
    const json potions = j.value("potions", json::object());
    for (const auto& [id, p] : potions.items()) {
        BattlePotion potion;
        const std::string at = "battles.potions." + id;
        // The same pattern as for the skills: the general message is used only if no field has
        // reported a better one.
        if (!p.is_object() || !IntField(p, "st", potion.stat, at, error) || !IntField(p, "v", potion.value, at, error)) {
            if (error.empty()) error = at + ": expected an object";
            return false;
        }
        t.potions[id] = potion;
    }
    if (j.contains("shadow") && !ReadShadowTable(j["shadow"], t.shadow, error)) return false;
    const json logs = j.value("logs", json::array());
    for (const json& line : logs) {
        if (!line.is_string()) {
            error = "battles.logs: expected texts";
            return false;
        }
        t.logs.push_back(line.get<std::string>());
    }
    out = std::move(t);
    return true;
}

// The object has to live in a shared_ptr, since Begin calls shared_from_this for its timer. The
// handler holds a copy of that pointer, so the battles live at least as long as the handler does.
// The server is kept by reference and must outlive them.
std::shared_ptr<BattlePlay> BattlePlay::Install(DevServer& server, BattleTable table) {
    auto play = std::make_shared<BattlePlay>(server, std::move(table));
    // The Reply is left unused: answers are sent through the server by session id, which also
    // allows several messages for one request, or none.
    const Handler handler = [play](const Request& request, Reply&) { play->Handle(request); };
    for (int c : {BEGIN, END, CASTING_SKILL, ENTER_BATTLE, COLLIDING_OBSTACLE, COLLIDING_TORQA, USE_ITEM, GET_STAT,
                  GET_DROP_ITEMS, CANCEL_SKILL})
        server.On("bs", c, handler);
    server.On("act", IS_ON_BATTLE, handler);
    // Without a shadow table "b1" is not registered, so EnterShadow is not reached with an empty
    // list of opponents.
    if (play->table.shadow.enabled) {
        for (int c : std::initializer_list<int>{BEGIN, END, CASTING_SKILL, ENTER_BATTLE, COLLIDING_OBSTACLE,
                                                COLLIDING_TORQA, USE_ITEM, GET_STAT, GET_REWARDS, GET_INFO_PLAYER, GET_TOP_10, GET_OPPONENT, REFRESH_ENEMY, GET_HALL_OF_FAME})
            server.On("b1", c, handler);
        server.On("act", SHADOW_FIGHT_RESET_TIME, handler);
    }
    return play;
}

double BattlePlay::Now() const { return server.NowSeconds(); }

// Uses the command of the battle last entered, so `s.cmd` must be set before the first answer of a
// battle.
void BattlePlay::Send(const Session& s, ParamObject params) { server.Answer(s.sessionId, s.cmd, std::move(params)); }

// Holds the mutex for the whole request, sending included. Code called from here must not lock it
// again.
void BattlePlay::Handle(const Request& request) {
    std::lock_guard lock(mutex);
    // Creates the session on a user's first request. The session id is renewed each time, so
    // answers go to the connection that asked last.
    Session& s = sessions[request.user];
    s.user = request.user;
    s.sessionId = request.sessionId;
    // Done once per user: rating and free refreshes then carry over from battle to battle.
    if (!s.shadowLoaded) {
        s.shadowLoaded = true;
        s.freeLeft = table.shadow.freeCount;
        s.rating = table.shadow.rating;
    }
    if (request.cmd == "act") {
        if (request.c == SHADOW_FIGHT_RESET_TIME) {
            // Uses the wall clock, not the server's own seconds, because the answer is a point in
            // time: with `resetIn` 3600 it lies one hour after now, in seconds since the epoch.
            const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
            ParamObject answer = Answer(SHADOW_FIGHT_RESET_TIME);
            answer.PutLong("rt", static_cast<std::int64_t>(now.count() + table.shadow.resetIn));
            server.Answer(s.sessionId, "act", std::move(answer));
            return;
        }
        ParamObject answer = Answer(IS_ON_BATTLE);
        // The two flags tell the battle kinds apart by the session's command; with no battle
        // running both are false.
        answer.PutBool("bs", s.running && s.cmd == "bs");
        answer.PutBool("bsf", s.running && s.cmd == "b1");
        server.Answer(s.sessionId, "act", std::move(answer));
        return;
    }
    const int index = IntOr(request.params, "i", 0);
    const int c = request.c.value_or(0);
    // Lobby requests are tried first, and Lobby reports whether it has answered. Entering differs
    // between the two commands; the requests after that are handled alike for both kinds of
    // battle.
    if (request.cmd == "b1") {
        if (Lobby(s, c)) return;
        if (c == ENTER_BATTLE) return EnterShadow(s);
    } else if (c == ENTER_BATTLE) {
        return Enter(s, request);
    }
    switch (c) {
    case BEGIN: return Begin(s);
    case END:
        // Asked by the player (the quit): the battle is lost.
        if (s.running) Finish(s, false);
        else Send(s, Answer(END));
        return;
    case COLLIDING_TORQA: return Clash(s, index);
    // Only tells the player the charge gained at the wall; the session itself does not change.
    case COLLIDING_OBSTACLE: {
        ParamObject answer = Answer(COLLIDING_OBSTACLE);
        answer.PutInt("cp", table.wallCharge);
        answer.PutInt("i", index);
        return Send(s, std::move(answer));
    }
    case CASTING_SKILL: return Cast(s, request);
    case GET_STAT: return Stat(s, request);
    case USE_ITEM: return UseItem(s, request);
    case GET_DROP_ITEMS: {
        const std::string sid = TextOr(request.params, "sid");
        ParamObject answer = Answer(GET_DROP_ITEMS);
        answer.PutUtfString("sid", sid);
        // An unknown stage is answered with "s" 0. Otherwise the stored list text is placed in the
        // object as it is, so a list ["x"] becomes {"c":["x"]}.
        const auto stage = std::find_if(table.stages.begin(), table.stages.end(), [&](const BattleStage& b) { return b.id == sid; });
        if (stage == table.stages.end()) answer.PutInt("s", 0);
        else answer.PutUtfString("j", R"({"c":)" + stage->drops + "}");
        return Send(s, std::move(answer));
    }
    case CANCEL_SKILL: {
        // Asked under "bs" in either battle, and answered there.
        ParamObject answer = Answer(CANCEL_SKILL);
        answer.PutUtfString("skid", TextOr(request.params, "skid"));
        answer.PutInt("st", 1);
        answer.PutInt("i", index);
        return server.Answer(s.sessionId, request.cmd, std::move(answer));
    }
    default: return;
    }
}

// Sets up the session for a scripted stage and describes it to the player. The battle counts as
// running from here on, but clashes are ignored until Begin.
void BattlePlay::Enter(Session& s, const Request& request) {
    // Set before any check, so that a refusal goes out under "bs" as well.
    s.cmd = "bs";
    const std::string sid = TextOr(request.params, "sid");
    const auto stage = std::find_if(table.stages.begin(), table.stages.end(), [&](const BattleStage& b) { return b.id == sid; });
    ParamObject answer = Answer(ENTER_BATTLE);
    if (stage == table.stages.end() || stage->refuse) {
        answer.PutInt("s", 0);
        answer.PutUtfString("m", "The stage cannot be entered now.");
        return Send(s, std::move(answer));
    }
    // Points into the table's list of stages, which therefore must not change while a battle runs.
    s.stage = &*stage;
    s.running = true;
    s.begun = false;
    s.wave = 0;
    // A stage without enemies starts at 0, and Clash then does nothing: such a battle ends by
    // quitting, by the timer or by End.
    s.enemyLeft = stage->enemies.empty() ? 0 : stage->enemies.front().hp;
    s.playerLeft = table.playerHp;
    // A number not used before, which lets a timer recognise the battle it was started for.
    s.battle = ++battles;
    std::string enemyIds;
    // Joins the ids in wave order, as in "a;b;c", with no separator at the start.
    for (const BattleEnemy& enemy : stage->enemies) enemyIds += (enemyIds.empty() ? "" : ";") + enemy.id;
    answer.PutInt("d", stage->duration);
    answer.PutUtfString("sid", stage->id);
    answer.PutUtfString("en", enemyIds);
    answer.PutUtfString("re", stage->rewards);
    if (!stage->multipliers.empty()) answer.PutUtfString("psm", stage->multipliers);
    Send(s, std::move(answer));
}

// Builds a stage with a single enemy inside the session, so that Begin, Clash and Finish can treat
// both kinds of battle alike.
void BattlePlay::EnterShadow(Session& s) {
    // The counter only grows and the modulo wraps it: with three opponents, number 4 is the one at
    // position 1.
    const ShadowOpponent& opponent = table.shadow.opponents[s.opponent % table.shadow.opponents.size()];
    s.shadowStage = BattleStage{};
    s.shadowStage.duration = table.shadow.duration;
    s.shadowStage.enemies = {BattleEnemy{opponent.torqaId, opponent.hp}};
    s.shadowStage.resultItems = table.shadow.items;
    // Points at the session's own member, so a Session must not be copied or moved while its
    // battle runs.
    s.stage = &s.shadowStage;
    s.cmd = "b1";
    s.running = true;
    s.begun = false;
    s.wave = 0;
    s.enemyLeft = opponent.hp;
    s.playerLeft = table.playerHp;
    s.battle = ++battles;
    Send(s, Answer(ENTER_BATTLE));
}

// Only the rating comes from the session, as it changes with each shadow battle; the other values
// are fixed or taken from the table. The nested braces become a JSON object because each inner
// pair starts with a text.
json BattlePlay::PlayerRecord(const Session& s) const {
    return {{"uid", 1}, {"r", s.rating}, {"rp", table.shadow.rank}, {"n", table.shadow.nickname}, {"ain", table.shadow.avatar}};
}

// The description is parsed again so that it is nested in the answer as an object and not as a
// quoted text.
json BattlePlay::OpponentData(const Session& s) const {
    const ShadowOpponent& opponent = table.shadow.opponents[s.opponent % table.shadow.opponents.size()];
    return {{"fc", std::max(s.freeLeft, 0)}, {"rat", table.shadow.ratingWin}, {"rad", table.shadow.ratingLose},
            {"refp", table.shadow.refreshPrice}, {"sbi", json::parse(opponent.information)}};
}

// Returns false without sending anything when the number is no lobby request, which leaves it to
// Handle.
bool BattlePlay::Lobby(Session& s, int c) {
    ParamObject answer = Answer(c);
    switch (c) {
    case GET_REWARDS: answer.PutUtfString("j", json{{"c", ListOf(table.shadow.rewards)}}.dump()); break;
    case GET_INFO_PLAYER: answer.PutUtfString("j", PlayerRecord(s).dump()); break;
    case GET_TOP_10: answer.PutUtfString("j", json{{"c", ListOf(table.shadow.top)}}.dump()); break;
    case GET_HALL_OF_FAME: answer.PutUtfString("j", json{{"c", ListOf(table.shadow.hallOfFame)}}.dump()); break;
    case GET_OPPONENT: answer.PutUtfString("j", OpponentData(s).dump()); break;
    case REFRESH_ENEMY:
        // The next opponent; "fc" counts the free refreshes left after this one.
        ++s.opponent;
        // Stops at 0: two free refreshes count 1, 0, 0, and the next opponent is still given after
        // that.
        s.freeLeft = std::max(s.freeLeft - 1, 0);
        answer.PutUtfString("j", OpponentData(s).dump());
        break;
    default: return false;
    }
    // Sent under "b1" outright, since `s.cmd` belongs to the last battle and may differ or not be
    // set yet.
    server.Answer(s.sessionId, "b1", std::move(answer));
    return true;
}

// Starts the clock of an entered battle. A second Begin is refused, as it would reset the start
// time and add another timer.
void BattlePlay::Begin(Session& s) {
    if (!s.running || !s.stage || s.begun) {
        ParamObject refused = Answer(BEGIN);
        refused.PutInt("s", 0);
        return Send(s, std::move(refused));
    }
    s.begun = true;
    // Finish measures the battle's length from here.
    s.begunAt = Now();
    ParamObject answer = Answer(BEGIN);
    answer.PutUtfString("sid", s.stage->id);
    // Announces the first wave. Later waves are announced by Beaten in the same form.
    if (!s.stage->enemies.empty())
        answer.PutUtfString("j", json{{"i", 0}, {"bhp", s.stage->enemies.front().hp}}.dump());
    Send(s, std::move(answer));
    // A shadow battle shows no battle log.
    for (const std::string& line : s.cmd == "bs" ? table.logs : std::vector<std::string>()) {
        ParamObject log = Answer(LOG);
        log.PutUtfString("m", line);
        Send(s, std::move(log));
    }
    // The time is over on the server's clock: the battle is lost.
    server.After(s.stage->duration, [self = shared_from_this(), user = s.user, battle = s.battle] {
        // Runs after Begin has returned, so it takes the mutex itself and looks the session up by
        // name. The battle number guards against old timers: if battle 3 was quit and battle 4 is
        // running, the timer of battle 3 finds another number and does nothing.
        std::lock_guard lock(self->mutex);
        const auto it = self->sessions.find(user);
        if (it != self->sessions.end() && it->second.running && it->second.battle == battle) self->Finish(it->second, false);
    });
}

// Applies one collision to both sides, reports it and decides whether the wave or the battle is
// over. Clashes before Begin or after the end get no answer.
void BattlePlay::Clash(Session& s, int index) {
    if (!s.running || !s.begun || s.enemyLeft <= 0) return;
    // Health stops at 0, while the message still names the full damage: 30 left and a damage of 50
    // give "hp" 0 and "dd" 50.
    s.enemyLeft = std::max(0, s.enemyLeft - table.clashDamage);
    s.playerLeft = std::max(0, s.playerLeft - table.clashTaken);
    // One step a side: each names its own top, its health after the clash and what it lost.
    const json steps = {{"c",
                         {{{"ia", index}, {"it", index}, {"dd", table.clashDamage}, {"hp", s.enemyLeft}, {"iaa", s.enemyLeft > 0},
                           {"iat", s.enemyLeft > 0}, {"cp", 120}},
                          {{"ia", PLAYER_INDEX}, {"it", PLAYER_INDEX}, {"dd", table.clashTaken}, {"hp", s.playerLeft},
                           {"iaa", s.playerLeft > 0}, {"iat", s.playerLeft > 0}, {"cp", table.clashCharge}}}}};
    ParamObject answer = Answer(COLLIDING_TORQA);
    answer.PutUtfString("j", steps.dump());
    Send(s, std::move(answer));
    // The enemy is looked at first, so if both sides reach 0 in the last wave's clash, the player
    // wins.
    if (s.enemyLeft == 0) Beaten(s);
    else if (s.playerLeft == 0) Finish(s, false);
}

// With three enemies `wave` goes 0, 1, 2, and beating the third wins the battle. The player's
// health carries over to the next wave, and the new enemy is sent without being asked for.
void BattlePlay::Beaten(Session& s) {
    if (s.wave + 1 >= s.stage->enemies.size()) return Finish(s, true);
    ++s.wave;
    s.enemyLeft = s.stage->enemies[s.wave].hp;
    ParamObject next = Answer(GET_ENEMY);
    next.PutUtfString("j", json{{"i", static_cast<int>(s.wave)}, {"bhp", s.enemyLeft}}.dump());
    Send(s, std::move(next));
}

// Answers with the script's result for the skill. The health on both sides stays as it is, and a
// running battle is not required.
void BattlePlay::Cast(Session& s, const Request& request) {
    const std::string skid = TextOr(request.params, "skid");
    const int actor = IntOr(request.params, "i", 0);
    const auto found = table.skills.find(skid);
    // An unknown skill is answered as well, with the default values of an empty BattleSkill.
    const BattleSkill skill = found == table.skills.end() ? BattleSkill{} : found->second;
    json result = {{"code", skill.code}, {"sid", skid}, {"cd", skill.cd}, {"ia", actor}, {"msg", skill.msg},
                   {"stats", ListOf(skill.stats)}, {"effects", ListOf(skill.effects)}};
    ParamObject answer = Answer(CASTING_SKILL);
    answer.PutUtfString("j", result.dump());
    Send(s, std::move(answer));
    if (skill.code == 0 || skill.cooldownSeconds < 0) return;
    ParamObject ready = Answer(SKILL_COOLDOWN);
    ready.PutUtfString("skid", skid);
    ready.PutInt("idx", actor);
    // Goes out once the cooldown is over, under "bs" in either kind of battle, to the session id
    // known now.
    server.AnswerLater(s.sessionId, skill.cooldownSeconds, "bs", std::move(ready));
}

// Reads one value for the player or the current enemy. The charge rate is the same for both sides,
// and an unknown stat is answered with "s" 0 and a value of 0.
void BattlePlay::Stat(Session& s, const Request& request) {
    const int stat = IntOr(request.params, "st", 0);
    const int index = IntOr(request.params, "i", 0);
    ParamObject answer = Answer(GET_STAT);
    int value = 0;
    if (stat == STAT_HP) value = index == PLAYER_INDEX ? s.playerLeft : s.enemyLeft;
    else if (stat == STAT_B_HP) value = index == PLAYER_INDEX ? table.playerHp : s.enemyLeft;
    else if (stat == STAT_CHARGE_RATE) value = table.chargeRate;
    else answer.PutInt("s", 0);
    answer.PutInt("st", stat);
    answer.PutInt("v", value);
    answer.PutInt("i", index);
    Send(s, std::move(answer));
}

void BattlePlay::UseItem(Session& s, const Request& request) {
    const std::string id = TextOr(request.params, "ii");
    ParamObject answer = Answer(USE_ITEM);
    answer.PutUtfString("ii", id);
    const auto potion = table.potions.find(id);
    // Refused outside a battle and for an unknown potion; entering is enough, Begin is not needed.
    if (!s.running || potion == table.potions.end()) {
        answer.PutInt("s", 0);
        return Send(s, std::move(answer));
    }
    // Healing stops at the full health: 80 of 100 with a potion of 50 gives 100. Potions for other
    // stats are only reported back and change nothing here.
    if (potion->second.stat == STAT_HP) s.playerLeft = std::min(table.playerHp, s.playerLeft + potion->second.value);
    answer.PutInt("st", potion->second.stat);
    answer.PutInt("v", potion->second.value);
    Send(s, std::move(answer));
}

// The one place where a running battle ends, whether won, lost, quit or out of time. Clearing
// `running` also makes the battle's pending timer do nothing.
void BattlePlay::Finish(Session& s, bool won) {
    s.running = false;
    // The items are listed only for a win; a loss sends an empty list.
    json result = {{"sid", s.stage ? s.stage->id : ""}, {"r", won ? 1 : 0},
                   {"its", won && s.stage ? ListOf(s.stage->resultItems) : json::array()}};
    // Whole seconds, cut off: 12.9 counts as 12. A battle left before Begin lasted 0.
    const int seconds = s.begun ? static_cast<int>(Now() - s.begunAt) : 0;
    const json information = {{"bt", seconds}, {"hl", s.playerLeft}};
    ParamObject answer = Answer(END);
    answer.PutUtfString("j", result.dump());
    answer.PutUtfString("j1", information.dump());
    if (s.cmd == "b1") {
        // The player's new place on the ladder and the next opponent come with the result.
        s.rating = std::max(0, s.rating + (won ? table.shadow.ratingWin : -table.shadow.ratingLose));
        ++s.opponent;
        answer.PutUtfString("j2", PlayerRecord(s).dump());
        answer.PutUtfString("j3", OpponentData(s).dump());
    }
    Send(s, std::move(answer));
}

// Lets the surrounding program decide a running battle. It takes the mutex, so it must not be
// called from code that already holds it.
void BattlePlay::End(const std::string& user, bool won) {
    std::lock_guard lock(mutex);
    const auto it = sessions.find(user);
    if (it != sessions.end() && it->second.running) Finish(it->second, won);
}

// Needs a known user but no running battle; the line goes out under the command of the battle last
// entered.
void BattlePlay::Log(const std::string& user, const std::string& text) {
    std::lock_guard lock(mutex);
    const auto it = sessions.find(user);
    if (it == sessions.end()) return;
    ParamObject log = Answer(LOG);
    log.PutUtfString("m", text);
    Send(it->second, std::move(log));
}

// True from entering onwards, even before Begin.
bool BattlePlay::InBattle(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = sessions.find(user);
    return it != sessions.end() && it->second.running;
}

// The health of the current wave's enemy. 0 can also mean that no battle is running, so ask
// InBattle to tell the two apart.
int BattlePlay::EnemyLeft(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = sessions.find(user);
    return it == sessions.end() || !it->second.running ? 0 : it->second.enemyLeft;
}

// Gives 0 without a running battle too, although the session keeps the last health after the end.
int BattlePlay::PlayerLeft(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = sessions.find(user);
    return it == sessions.end() || !it->second.running ? 0 : it->second.playerLeft;
}

} // namespace devserver
