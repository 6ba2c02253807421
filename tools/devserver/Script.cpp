/*
 * Turns a JSON script into callbacks on a DevServer and settings on a WebFront. LoadScriptFile
 * parses the text and passes it to LoadScript, which goes through the sections in a fixed order.
 * Lists of actions become Step records in ReadSteps, and Run plays them later, when a login or a
 * request arrives. The callbacks share ownership of their steps and rules but hold the server by
 * plain pointer, so the server must outlive them. Sections take effect as they are read: a failure
 * further down returns false without undoing the earlier ones.
 */
#include "tools/devserver/Script.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/devserver/BattlePlay.h"
#include "tools/devserver/GctPlay.h"
#include "tools/devserver/ShopPlay.h"
#include "tools/devserver/SocialPlay.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/ParamJson.h"
#include "tools/devserver/WebFront.h"

namespace devserver {

namespace {

using engine::realtime::IncomingLogin;
using engine::realtime::LoginAnswer;
using engine::realtime::ParamObject;
using json = nlohmann::ordered_json;

// One scripted action: an answer or push, a kick, a disconnect or a drop, maybe delayed.
struct Step {
    enum Kind { SEND, KICK, DISCONNECT, DROP } kind = SEND;
    // Seconds counted from the moment Run starts, not from the previous step: delays of 1 and 3
    // fire at 1 s and 3 s, not at 1 s and 4 s.
    double delay = 0;
    std::string cmd;      // SEND: empty means the request's command
    json params;          // SEND: read again each time, so {"$now": ...} is fresh
    std::string text;     // KICK and DISCONNECT: the reason
};

// Appends to `out` and stops at the first bad entry, so the steps before it stay in `out` when
// this returns false. `where` prefixes the message, giving for example "onLogin[2].delay: expected
// seconds >= 0".
bool ReadSteps(const json& list, const std::string& where, std::vector<Step>& out, std::string& error) {
    if (!list.is_array()) {
        error = where + ": expected a list";
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& j = list[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!j.is_object()) {
            error = at + ": expected an object";
            return false;
        }
        Step s;
        if (j.contains("delay")) {
            // The type test comes first because get<double>() throws on a text or an object.
            if (!j["delay"].is_number() || j["delay"].get<double>() < 0) {
                error = at + ".delay: expected seconds >= 0";
                return false;
            }
            s.delay = j["delay"].get<double>();
        }
        // The first key found decides the kind, in the order kick, disconnect, drop. An entry with
        // both "kick" and "cmd" is a kick, and its "cmd" and "params" are not read.
        if (j.contains("kick")) {
            s.kind = Step::KICK;
            // A reason that is not a text becomes empty here, which the check after this chain
            // then reports.
            s.text = j["kick"].is_string() ? j["kick"].get<std::string>() : "";
        } else if (j.contains("disconnect")) {
            s.kind = Step::DISCONNECT;
            s.text = j["disconnect"].is_string() ? j["disconnect"].get<std::string>() : "";
        } else if (j.contains("drop")) {
            // Only the presence of the key counts: {"drop": false} drops the connection too.
            s.kind = Step::DROP;
        } else {
            s.kind = Step::SEND;
            if (j.contains("cmd")) {
                if (!j["cmd"].is_string()) {
                    error = at + ".cmd: expected a text";
                    return false;
                }
                s.cmd = j["cmd"].get<std::string>();
            }
            s.params = j.value("params", json::object());
            ParamObject probe;   // read once now so a broken script fails at load, not later
            if (!ParamsFromJson(s.params, probe, error)) {
                error = at + "." + error;
                return false;
            }
        }
        if ((s.kind == Step::KICK || s.kind == Step::DISCONNECT) && s.text.empty()) {
            error = at + ": a kick or disconnect needs its reason text";
            return false;
        }
        out.push_back(std::move(s));
    }
    return true;
}

// Runs `steps` for a session, each after its own delay (from now) on the server's clock; steps
// without a delay run at once, in order.
void Run(DevServer& server, std::uint64_t sessionId, const std::string& user, const std::string& requestCmd,
         const std::vector<Step>& steps) {
    // A delayed action runs after Run has returned, so the actions below copy the session id, the
    // reason and the user name instead of referring to the step.
    auto at = [&server](double delay, std::function<void()> action) {
        if (delay <= 0)
            action();
        else
            server.After(delay, std::move(action));
    };
    for (const Step& s : steps) {
        switch (s.kind) {
        case Step::SEND: {
            ParamObject params;
            std::string error;
            // The result is not looked at because ReadSteps has already converted this same JSON
            // once and refused the script if that failed.
            ParamsFromJson(s.params, params, error);
            // After a login `requestCmd` is empty, which is why LoadScript insists that pushes
            // under "onLogin" name their own "cmd".
            server.AnswerLater(sessionId, s.delay, s.cmd.empty() ? requestCmd : s.cmd, std::move(params));
            break;
        }
        case Step::KICK:
            at(s.delay, [&server, sessionId, reason = s.text] { server.KickSession(sessionId, reason); });
            break;
        case Step::DISCONNECT:
            at(s.delay, [&server, sessionId, reason = s.text] { server.Server().Disconnect(sessionId, reason); });
            break;
        // Works by user name, unlike the kick and the disconnect, which name the session.
        case Step::DROP: at(s.delay, [&server, user] { server.DropConnection(user); }); break;
        }
    }
}

// One request rule: the int keys it asks for (besides "c") and its steps.
struct Rule {
    std::vector<std::pair<std::string, int>> match;
    std::vector<Step> steps;
};

// True when every key of the rule is present with the wanted value; a rule without keys fits any
// request. A wanted 5 is met by an INT 5 or a LONG 5, while a missing key or one of another type
// fails the rule.
bool Matches(const Rule& rule, const ParamObject& params) {
    for (const auto& [key, value] : rule.match) {
        const auto type = params.GetType(key);
        if (type == engine::realtime::ParamType::INT) {
            if (params.GetInt(key) != value) return false;
        } else if (type == engine::realtime::ParamType::LONG) {
            if (params.GetLong(key) != value) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Appends one Region per entry. Only "name" is required, and the other keys keep Region's own
// defaults when missing. One of the wrong type makes value() throw, which LoadScript catches.
bool ReadRegions(const json& list, std::vector<WebFront::Region>& out, std::string& error) {
    if (!list.is_array()) {
        error = "serverList.regions: expected a list";
        return false;
    }
    for (const json& r : list) {
        if (!r.is_object() || !r.contains("name") || !r["name"].is_string()) {
            error = "serverList.regions: each region needs a \"name\"";
            return false;
        }
        WebFront::Region region;
        region.name = r["name"].get<std::string>();
        region.host = r.value("host", region.host);
        region.ipv6 = r.value("ipv6", region.ipv6);
        region.ipv4 = r.value("ipv4", region.ipv4);
        region.status = r.value("status", region.status);
        out.push_back(std::move(region));
    }
    return true;
}

} // namespace

// `web` may be null; "serverStatus" and "serverList" are then not read at all, so mistakes in them
// go unreported.
bool LoadScript(const json& script, DevServer& server, WebFront* web, std::string& error) {
    if (!script.is_object()) {
        error = "the script is not a JSON object";
        return false;
    }
    try {
        if (script.contains("login")) {
            const json& login = script["login"];
            LoginAnswer answer;
            // An "error" turns the answer into a refusal, and "params" is then ignored. "code"
            // falls back to 0.
            if (login.contains("error")) {
                answer.accept = false;
                answer.errorMessage = login["error"].get<std::string>();
                answer.errorCode = login.value("code", 0);
            } else if (!ParamsFromJson(login.value("params", json::object()), answer.params, error)) {
                error = "login." + error;
                return false;
            }
            // Every login gets a copy of this one answer. Its params were converted above, at
            // load, so a value that depends on the time stays as it was then, unlike the params of
            // a step.
            server.OnLogin([answer](const IncomingLogin&) { return answer; });
        }
        if (script.contains("onLogin")) {
            // Shared because the login callback needs the steps long after this function has
            // returned.
            auto steps = std::make_shared<std::vector<Step>>();
            if (!ReadSteps(script["onLogin"], "onLogin", *steps, error)) return false;
            for (const Step& step : *steps) {
                if (step.kind == Step::SEND && step.cmd.empty()) {
                    error = "onLogin: a push needs its \"cmd\"";
                    return false;
                }
            }
            DevServer* s = &server;
            server.OnLoggedIn([s, steps](const std::string& user) {
                // The callback is told only the user name, so the session ids are looked up here.
                // A user with two sessions gets the steps on both.
                for (const auto& info : s->Server().Sessions())
                    if (info.userName == user) Run(*s, info.id, user, "", *steps);
            });
        }
        // The battle player first, so that a rule of "requests" for one of its sub-commands wins.
        if (script.contains("battles")) {
            BattleTable table;
            // A table is read completely before its player is installed, so a section that fails
            // to read registers none of its own handlers. The sections below follow the same
            // pattern.
            if (!ReadBattleTable(script["battles"], table, error)) return false;
            BattlePlay::Install(server, std::move(table));
        }
        if (script.contains("gct")) {
            GctTable table;
            if (!ReadGctTable(script["gct"], table, error)) return false;
            GctPlay::Install(server, std::move(table));
        }
        if (script.contains("social")) {
            SocialTable table;
            if (!ReadSocialTable(script["social"], table, error)) return false;
            SocialPlay::Install(server, std::move(table));
        }
        if (script.contains("shop")) {
            ShopTable table;
            if (!ReadShopTable(script["shop"], table, error)) return false;
            ShopPlay::Install(server, std::move(table));
        }
        const json requests = script.value("requests", json::array());
        if (!requests.is_array()) {
            error = "requests: expected a list";
            return false;
        }
        // Rules of one command and sub-command share a handler, which picks the first rule whose
        // "match" keys all hold; rules with "match" are tried before those without.
        using Key = std::pair<std::string, std::optional<int>>;
        // Keys in the order the script first names them. The map sorts its keys, so walking it
        // instead would register the handlers in another order.
        std::vector<Key> order;
        // A rule without "c" has nullopt as its second part, so the same command with and without
        // a sub-command forms two groups and gets two handlers.
        std::map<Key, std::vector<Rule>> groups;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const json& entry = requests[i];
            const std::string at = "requests[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("cmd") || !entry["cmd"].is_string()) {
                error = at + ": needs a \"cmd\"";
                return false;
            }
            Rule rule;
            // Without "responses" the rule has no steps: it still matches, and the request then
            // gets no answer and no failure report.
            if (!ReadSteps(entry.value("responses", json::array()), at + ".responses", rule.steps, error)) return false;
            if (entry.contains("match")) {
                const json& match = entry["match"];
                if (!match.is_object()) {
                    error = at + ".match: expected an object of int keys";
                    return false;
                }
                for (const auto& [key, value] : match.items()) {
                    // A number written with a fraction, such as 1.0, is refused too, since the
                    // parser stores it as floating point.
                    if (!value.is_number_integer() || key.empty()) {
                        error = at + ".match." + key + ": expected an integer";
                        return false;
                    }
                    rule.match.emplace_back(key, value.get<int>());
                }
            }
            Key key{entry["cmd"].get<std::string>(), std::nullopt};
            if (entry.contains("c")) {
                if (!entry["c"].is_number_integer()) {
                    error = at + ".c: expected an integer";
                    return false;
                }
                key.second = entry["c"].get<int>();
            }
            // Has to come before the next line, where operator[] creates the group and would make
            // the key look known.
            if (!groups.contains(key)) order.push_back(key);
            groups[key].push_back(std::move(rule));
        }
        for (const Key& key : order) {
            // Moving the group out is fine because each key stands in `order` once.
            auto rules = std::make_shared<std::vector<Rule>>(std::move(groups[key]));
            // Stable, so the script's order survives within both halves: rules A (no match), B (id
            // 1), C (id 2) are tried as B, C, A.
            std::stable_partition(rules->begin(), rules->end(), [](const Rule& r) { return !r.match.empty(); });
            DevServer* s = &server;
            // The Reply stays untouched; what the client receives comes from the steps that Run
            // plays.
            Handler handler = [s, rules](const Request& r, Reply&) {
                for (const Rule& rule : *rules) {
                    if (!Matches(rule, r.params)) continue;
                    Run(*s, r.sessionId, r.user, r.cmd, rule.steps);
                    return;
                }
                // Reached only when every rule of the group has a "match" and none holds, since a
                // rule without one accepts any request.
                s->ReportFailure("no rule matches request \"" + r.cmd + "\" (session " + std::to_string(r.sessionId) + ")");
            };
            if (key.second) server.On(key.first, *key.second, handler);
            else server.On(key.first, handler);
        }
        if (web) {
            if (script.contains("serverStatus")) web->SetServerStatus(script["serverStatus"].get<std::string>());
            // These defaults apply only without a "serverList". A "serverList" that lacks
            // "regions" gives an empty list, because the defaults are cleared before reading.
            std::vector<WebFront::Region> regions = {{"SEA"}, {"East Asia"}, {"America"}};
            if (script.contains("serverList")) {
                regions.clear();
                if (!ReadRegions(script["serverList"].value("regions", json::array()), regions, error)) return false;
            }
            // The text is built once, from the port the server reports at this moment.
            web->SetServerList(WebFront::ServerListText(server.Port(), regions));
        }
    } catch (const json::exception& e) {
        // Catches what the checks above leave to the library: get() and value() throw on a wrong
        // type, for example when the login's "code" is a text.
        error = std::string("the script has a value of the wrong kind: ") + e.what();
        return false;
    }
    return true;
}

// Adds the path in front of any message from LoadScript, as in "demo.json: requests[0]: needs a
// "cmd"".
bool LoadScriptFile(const std::string& path, DevServer& server, WebFront* web, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, tested next.
    const json script = json::parse(text.str(), nullptr, false);
    if (script.is_discarded()) {
        error = path + " is not valid JSON";
        return false;
    }
    if (!LoadScript(script, server, web, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace devserver
