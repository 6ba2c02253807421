/*
 * Keeps, per user, which companions, codexes and trails are owned and equipped, and answers the
 * "gct" requests that read or change them. ReadGctTable fills a starting table from a script, and
 * Install registers a handler that passes each request to Handle. Handle copies the table into the
 * user's state at the first request, picks a case by the request number and sends one success or
 * refusal to the asking session. Handle and the getters share one mutex.
 */
#include "tools/devserver/GctPlay.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tools/devserver/DevServer.h"

namespace devserver {

namespace {

using engine::realtime::ParamObject;
using json = nlohmann::ordered_json;

constexpr int SYNC_ALL = 1, SYNC_INVENTORY = 2, SYNC_EQUIPPED = 3, SET_VOVOZUV = 4, SET_CODEX = 5, SET_TRAIL = 6,
              UPGRADE_VOVOZUV = 7, UPGRADE_TRAIL = 8;
constexpr int UNEQUIP_CODEX = 9999;

// A missing key is a success and leaves `out` as it was, so the script may omit it. On a bad
// element, the ones read before it stay in `out`.
bool Strings(const json& j, const char* key, std::vector<std::string>& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_array()) return (error = std::string("gct.") + key + ": expected a list of texts"), false;
    for (const json& v : j[key]) {
        if (!v.is_string()) return (error = std::string("gct.") + key + ": expected a list of texts"), false;
        out.push_back(v.get<std::string>());
    }
    return true;
}

bool Levels(const json& j, const char* key, std::vector<std::vector<std::string>>& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_array()) return (error = std::string("gct.") + key + ": expected a list of level lists"), false;
    for (const json& levels : j[key]) {
        std::vector<std::string> ids;
        // Wraps the inner list in a one-key object so that Strings can check it; its message about
        // "l" is then replaced by one naming the real key.
        if (!Strings(json{{"l", levels}}, "l", ids, error)) return (error = std::string("gct.") + key + ": expected a list of level lists"), false;
        out.push_back(std::move(ids));
    }
    return true;
}

/// The header index and level index of level id `id`; false when no list holds it.
bool Find(const std::vector<std::vector<std::string>>& headers, const std::string& id, std::size_t& header, std::size_t& level) {
    // The reference parameters are the loop counters, so they stand at the match on return: in
    // {{a1, a2}, {b1, b2}}, b2 gives header 1, level 1. After a failed search they are no valid
    // position.
    for (header = 0; header < headers.size(); ++header)
        for (level = 0; level < headers[header].size(); ++level)
            if (headers[header][level] == id) return true;
    return false;
}

std::string JsonText(const json& j) { return j.dump(); }

ParamObject Refusal(int c, const std::string& text) {
    ParamObject p;
    p.PutInt("c", c);
    p.PutInt("s", 0);
    p.PutUtfString("m", text);
    return p;
}

ParamObject Success(int c, const std::string& message) {
    ParamObject p;
    p.PutInt("c", c);
    p.PutInt("s", 1);
    p.PutUtfString("m", message);
    return p;
}

} // namespace

bool ReadGctTable(const json& j, GctTable& out, std::string& error) {
    if (!j.is_object()) return (error = "gct: expected an object"), false;
    if (!Levels(j, "companions", out.companions, error) || !Levels(j, "trails", out.trails, error) ||
        !Strings(j, "codexes", out.codexes, error))
        return false;
    const json owned = j.value("owned", json::object());
    const json equipped = j.value("equipped", json::object());
    if (!owned.is_object() || !equipped.is_object()) return (error = "gct: owned and equipped are objects"), false;
    if (!Strings(owned, "g", out.ownedCompanions, error) || !Strings(owned, "c", out.ownedCodexes, error) ||
        !Strings(owned, "t", out.ownedTrails, error))
        return false;
    out.equippedCompanion = equipped.value("g", "");
    out.equippedCodex = equipped.value("c", "");
    out.equippedTrail = equipped.value("t", "");
    return true;
}

std::shared_ptr<GctPlay> GctPlay::Install(DevServer& server, GctTable table) {
    auto play = std::make_shared<GctPlay>(server, std::move(table));
    // The handler's own shared pointer keeps the object alive even if the caller drops the
    // returned one. The Reply is unused because Handle answers through the server by session id.
    server.On("gct", [play](const Request& request, Reply&) { play->Handle(request); });
    return play;
}

GctPlay::Player& GctPlay::Load(const std::string& user) {
    // operator[] creates an empty entry for a new user; `loaded` tells it from a player who merely
    // has nothing equipped, so the table is copied in once.
    Player& p = players[user];
    if (!p.loaded) {
        p.loaded = true;
        p.g = table.ownedCompanions;
        p.c = table.ownedCodexes;
        p.t = table.ownedTrails;
        p.eg = table.equippedCompanion;
        p.ec = table.equippedCodex;
        p.et = table.equippedTrail;
    }
    return p;
}

void GctPlay::Handle(const Request& request) {
    // Held until the answer is handed to the server, so two requests cannot interleave their
    // changes. The mutex is not recursive: code reached from here must not call the getters.
    std::lock_guard lock(mutex);
    Player& p = Load(request.user);
    const int c = request.c.value_or(0);
    const ParamObject& in = request.params;
    auto send = [&](ParamObject answer) { server.Answer(request.sessionId, "gct", std::move(answer)); };
    const json owned{{"g", p.g}, {"c", p.c}, {"t", p.t}};
    const json equipped{{"g", p.eg}, {"c", p.ec}, {"t", p.et}};
    // Owning a level of header `header` of `levels`: the owned entry of that header, or none.
    auto ownedOf = [](std::vector<std::string>& list, const std::vector<std::vector<std::string>>& levels,
                      std::size_t header) -> std::string* {
        for (std::string& id : list)
            if (std::find(levels[header].begin(), levels[header].end(), id) != levels[header].end()) return &id;
        return nullptr;
    };
    switch (c) {
    case SYNC_ALL: {
        ParamObject answer = Success(c, "");
        answer.PutUtfString("j", JsonText(json{{"gcte", equipped}, {"gcti", owned}}));
        return send(std::move(answer));
    }
    case SYNC_INVENTORY:
    case SYNC_EQUIPPED: {
        ParamObject answer = Success(c, "");
        answer.PutUtfString("j", JsonText(c == SYNC_INVENTORY ? owned : equipped));
        return send(std::move(answer));
    }
    case SET_VOVOZUV:
    case SET_TRAIL: {
        const bool companion = c == SET_VOVOZUV;
        const std::string id = in.GetUtfString(companion ? "g" : "t");
        std::string& slot = companion ? p.eg : p.et;
        const std::vector<std::string>& list = companion ? p.g : p.t;
        // Tested before ownership, because "null" takes the item off and would otherwise be
        // refused as not owned.
        if (id == "null") {
            slot.clear();
            return send(Success(c, ""));
        }
        if (std::find(list.begin(), list.end(), id) == list.end())
            return send(Refusal(c, companion ? "You do not own that companion." : "You do not own that trail."));
        slot = id;
        return send(Success(c, id));
    }
    case SET_CODEX: {
        const int position = in.GetInt("i");
        if (position == UNEQUIP_CODEX) {
            p.ec.clear();
            return send(Success(c, ""));
        }
        // The position counts in the player's own list: with 3 codexes, 0 to 2 are accepted. The
        // unequip number is handled above, as it would normally fail this range test.
        if (position < 0 || position >= static_cast<int>(p.c.size())) return send(Refusal(c, "You do not own that codex."));
        p.ec = p.c[static_cast<std::size_t>(position)];
        return send(Success(c, p.ec));
    }
    case UPGRADE_VOVOZUV:
    case UPGRADE_TRAIL: {
        const bool companion = c == UPGRADE_VOVOZUV;
        const std::vector<std::vector<std::string>>& levels = companion ? table.companions : table.trails;
        std::vector<std::string>& list = companion ? p.g : p.t;
        const std::string id = in.GetUtfString(companion ? "g" : "t");
        std::size_t header = 0, level = 0;
        if (!Find(levels, id, header, level)) return send(Refusal(c, "No such level."));
        // Points into `list`, so the upgrade below rewrites the entry in place. Null means the
        // player has no level of this companion or trail yet.
        std::string* have = ownedOf(list, levels, header);
        if (!have) {
            if (level != 0) return send(Refusal(c, "Assemble the first level first."));
            list.push_back(id);
            return send(Success(c, id));
        }
        // The request must name the level held now. With levels a1, a2, a3 and a1 owned, asking
        // with a1 stores a2; sending a1 again is refused here instead of moving on to a3.
        if (*have != id) return send(Refusal(c, "That is not the level you own."));
        if (level + 1 >= levels[header].size()) return send(Refusal(c, "Already at the last level."));
        *have = levels[header][level + 1];
        std::string& slot = companion ? p.eg : p.et;
        // An equipped item follows its upgrade, since the old id has left the owned list. `id` is
        // a separate copy and still holds the old level here.
        if (slot == id) slot = *have;
        return send(Success(c, *have));
    }
    default: return send(Refusal(c, "Unknown request."));
    }
}

// A user who has sent no request has no entry, so the starting table answers; unlike Load, the
// lookup creates none.
std::vector<std::string> GctPlay::OwnedCompanions(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = players.find(user);
    return it == players.end() ? table.ownedCompanions : it->second.g;
}

std::string GctPlay::EquippedCompanion(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = players.find(user);
    return it == players.end() ? table.equippedCompanion : it->second.eg;
}

std::string GctPlay::EquippedCodex(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = players.find(user);
    return it == players.end() ? table.equippedCodex : it->second.ec;
}

std::string GctPlay::EquippedTrail(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = players.find(user);
    return it == players.end() ? table.equippedTrail : it->second.et;
}

} // namespace devserver
