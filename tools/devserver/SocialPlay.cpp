/*
 * Plays the server side of the friend command "ss" and keeps each user's relations in memory.
 * Handle locks the mutex, fetches the relations through Load, then lists or changes them by
 * sub-command and answers. PushOnline and PushFriendRequest send messages that no request asked
 * for. Relations are keyed by user name and are not erased, so they outlast a single connection.
 * The mutex guards them and the refused sub-commands, and Load counts on its caller holding it.
 */
#include "tools/devserver/SocialPlay.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include <nlohmann/json.hpp>

#include "tools/devserver/DevServer.h"

namespace devserver {

namespace {

using engine::realtime::ParamObject;
using json = nlohmann::ordered_json;

// Values of "c" in requests, answers and pushes. ONLINE and OFFLINE are only pushed; a request
// carrying one gets status 0.
constexpr int SYNC = 1, ADD = 2, ACCEPT = 3, REJECT = 4, SEARCH = 5, BLACKLIST = 6, APPLICATION_LIST = 7, REMOVE = 9,
              ONLINE = 10, OFFLINE = 11, INSPECT = 12;
// Values of "st" in a list entry: how the listed player stands to the user. PENDING covers
// requests in both directions.
constexpr int NONE = 0, PENDING = 1, APPROVE = 2, BLACKLISTED = -2;

// A missing key counts as success and leaves `out` alone. Ids are not compared with the known
// players; one without a player is left out later, when Handle builds a list.
bool Ids(const json& j, const char* key, std::vector<int>& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_array()) return (error = std::string("social.") + key + ": expected a list of player ids"), false;
    for (const json& v : j[key]) {
        if (!v.is_number_integer()) return (error = std::string("social.") + key + ": expected a list of player ids"), false;
        out.push_back(v.get<int>());
    }
    return true;
}

// The cast matters because toupper is undefined for negative values, which a plain char can hold
// for bytes above 127.
std::string Upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "lla" is a time in milliseconds worked out when the answer is built: last seen 2 minutes ago
// gives now minus 120000. "ain" goes out as text here, but as a number in the INSPECT profile.
json Entry(const SocialPlayer& p, int status) {
    return {{"nn", p.nickname}, {"id", p.id}, {"st", status}, {"io", p.online ? 1 : 0}, {"ain", std::to_string(p.avatar)},
            {"lla", NowMs() - p.lastSeenMinutes * 60000}};
}

ParamObject Answer(int c, int status) {
    ParamObject p;
    p.PutInt("c", c);
    p.PutInt("s", status);
    return p;
}

// The list travels as JSON text inside "j", in the form {"c": [...]}. That inner "c" holds the
// list and is not the sub-command number.
ParamObject WithList(int c, const json& list) {
    ParamObject p = Answer(c, 1);
    p.PutUtfString("j", json{{"c", list}}.dump());
    return p;
}

} // namespace

// Only "id" and "nn" are required, and the other keys have defaults. A wrong type in one of those
// throws a JSON exception, which the caller must catch, as LoadScript does.
bool ReadSocialTable(const json& j, SocialTable& out, std::string& error) {
    if (!j.is_object()) return (error = "social: expected an object"), false;
    const json players = j.value("players", json::array());
    if (!players.is_array()) return (error = "social.players: expected a list"), false;
    for (const json& p : players) {
        if (!p.is_object() || !p.contains("id") || !p["id"].is_number_integer() || !p.contains("nn") || !p["nn"].is_string())
            return (error = "social.players: every player needs an integer \"id\" and a text \"nn\""), false;
        SocialPlayer player;
        player.id = p["id"].get<int>();
        player.nickname = p["nn"].get<std::string>();
        player.avatar = p.value("ain", 1);
        player.online = p.value("io", 0) == 1;
        player.lastSeenMinutes = p.value("lastSeenMinutes", std::int64_t{0});
        player.torqa = p.value("g", std::string("GD001"));
        player.winRate = p.value("wr", 0);
        player.rating = p.value("rt", 0);
        player.battles = p.value("tb", 0);
        player.rank = p.value("r", 0);
        const json gcte = p.value("gcte", json::object());
        if (!gcte.is_object()) return (error = "social.players: \"gcte\" is an object"), false;
        player.companion = gcte.value("g", "");
        player.codex = gcte.value("c", "");
        player.trail = gcte.value("t", "");
        out.players.push_back(std::move(player));
    }
    // Stops at the first list that fails, so `error` describes that one.
    return Ids(j, "friends", out.friends, error) && Ids(j, "requests", out.requests, error) && Ids(j, "sent", out.sent, error) &&
           Ids(j, "blacklist", out.blacklist, error);
}

std::shared_ptr<SocialPlay> SocialPlay::Install(DevServer& server, SocialTable table) {
    auto play = std::make_shared<SocialPlay>(server, std::move(table));
    server.On("ss", [play](const Request& request, Reply&) { play->Handle(request); });
    return play;
}

// Copies the table's lists on a user's first use; the sets drop duplicates and sort by id. The
// flag keeps a user who has since removed every friend from getting the starting list back. The
// reference stays valid while other users are added, since map nodes do not move.
SocialPlay::Relations& SocialPlay::Load(const std::string& user) {
    Relations& r = sessions[user];
    if (!r.loaded) {
        r.loaded = true;
        r.friends = {table.friends.begin(), table.friends.end()};
        r.requests = {table.requests.begin(), table.requests.end()};
        r.sent = {table.sent.begin(), table.sent.end()};
        r.blacklist = {table.blacklist.begin(), table.blacklist.end()};
    }
    return r;
}

// The pointer leads into `table.players`, which no method changes after construction. Null for an
// unknown id.
const SocialPlayer* SocialPlay::FindById(int id) const {
    for (const SocialPlayer& p : table.players)
        if (p.id == id) return &p;
    return nullptr;
}

// Compares whole names in any letter case; if two differ only in case, the first in the table is
// found.
const SocialPlayer* SocialPlay::FindByName(const std::string& nickname) const {
    for (const SocialPlayer& p : table.players)
        if (Upper(p.nickname) == Upper(nickname)) return &p;
    return nullptr;
}

// Applies to every user, not to one session. Pushes are not affected.
void SocialPlay::Refuse(int c, bool refuse) {
    std::lock_guard lock(mutex);
    if (refuse) refused.insert(c);
    else refused.erase(c);
}

// An unknown id is still pushed, with an empty nickname. The player's stored online flag does not
// change, so later lists show the table's value.
void SocialPlay::PushOnline(const std::string& user, int playerId, bool online) {
    std::string nickname;
    {
        // The name is copied out so that the lock is released before Push is called.
        std::lock_guard lock(mutex);
        if (const SocialPlayer* p = FindById(playerId)) nickname = p->nickname;
    }
    ParamObject push = Answer(online ? ONLINE : OFFLINE, 1);
    push.PutInt("id", playerId);
    push.PutUtfString("nn", nickname);
    server.Push(user, "ss", std::move(push));
}

// An unknown player is neither recorded nor pushed. The request is stored before the push, so an
// ACCEPT sent in reply finds it.
void SocialPlay::PushFriendRequest(const std::string& user, int fromId) {
    std::string nickname;
    {
        std::lock_guard lock(mutex);
        const SocialPlayer* p = FindById(fromId);
        if (!p) return;
        nickname = p->nickname;
        Load(user).requests.insert(fromId);
    }
    ParamObject push = Answer(ADD, 1);
    push.PutInt("id", fromId);
    push.PutUtfString("nn", nickname);
    server.Push(user, "ss", std::move(push));
}

// A user not seen yet gets the table's list without any state being created. Order can differ: a
// table of 7, 3 reads as 7, 3 before the first use and as 3, 7 after it.
std::vector<int> SocialPlay::Friends(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = sessions.find(user);
    return it == sessions.end() ? table.friends : std::vector<int>(it->second.friends.begin(), it->second.friends.end());
}

std::vector<int> SocialPlay::Requests(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = sessions.find(user);
    return it == sessions.end() ? table.requests : std::vector<int>(it->second.requests.begin(), it->second.requests.end());
}

// Grows by ADD and shrinks only by BLACKLIST, because ACCEPT and REJECT act on received requests.
std::vector<int> SocialPlay::Sent(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = sessions.find(user);
    return it == sessions.end() ? table.sent : std::vector<int>(it->second.sent.begin(), it->second.sent.end());
}

std::vector<int> SocialPlay::Blacklist(const std::string& user) const {
    std::lock_guard lock(mutex);
    const auto it = sessions.find(user);
    return it == sessions.end() ? table.blacklist : std::vector<int>(it->second.blacklist.begin(), it->second.blacklist.end());
}

// Holds the mutex until the answer has been given to the server. The mutex is not recursive, so
// nothing called from here may use the public methods that lock it.
void SocialPlay::Handle(const Request& request) {
    std::lock_guard lock(mutex);
    Relations& r = Load(request.user);
    // A request without a sub-command becomes 0 and ends in the default case with status 0.
    const int c = request.c.value_or(0);
    const ParamObject& in = request.params;
    auto send = [&](ParamObject answer) { server.Answer(request.sessionId, "ss", std::move(answer)); };
    const int target = in.ContainsKey("tid") ? in.GetInt("tid") : 0;
    const std::string name = in.ContainsKey("tn") ? in.GetUtfString("tn") : std::string();
    const int self = in.ContainsKey("uid") ? in.GetInt("uid") : 0;
    // Tested before the switch, so a refused sub-command leaves the lists as they were.
    if (refused.count(c)) return send(Answer(c, 0));
    // The order decides when an id is in several sets. After ADD 5 and then ACCEPT 5, player 5 is
    // in both `sent` and `friends` and is reported as 2.
    auto statusOf = [&](int id) {
        if (r.friends.count(id)) return APPROVE;
        if (r.sent.count(id) || r.requests.count(id)) return PENDING;
        if (r.blacklist.count(id)) return BLACKLISTED;
        return NONE;
    };
    // Gives entries by ascending id and skips ids that have no player in the table.
    auto listOf = [&](const std::set<int>& ids, int status) {
        json list = json::array();
        for (int id : ids)
            if (const SocialPlayer* p = FindById(id)) list.push_back(Entry(*p, status));
        return list;
    };
    switch (c) {
    // Received requests are not part of this list; the client gets them through APPLICATION_LIST.
    case SYNC: {
        json list = listOf(r.friends, APPROVE);
        for (json& e : listOf(r.sent, PENDING)) list.push_back(std::move(e));
        for (json& e : listOf(r.blacklist, BLACKLISTED)) list.push_back(std::move(e));
        return send(WithList(c, list));
    }
    case ADD:
        // Asking the same player twice succeeds both times, as the set simply keeps one entry.
        if (!FindById(target) || r.friends.count(target) || r.blacklist.count(target)) return send(Answer(c, 0));
        r.sent.insert(target);
        return send(Answer(c, 1));
    case ACCEPT:
    case REJECT:
        // erase returns how many ids it removed, so 0 means there was no such request to accept or
        // reject.
        if (!r.requests.erase(target)) return send(Answer(c, 0));
        if (c == ACCEPT) r.friends.insert(target);
        return send(Answer(c, 1));
    case REMOVE:
        if (!r.friends.erase(target)) return send(Answer(c, 0));
        return send(Answer(c, 1));
    case BLACKLIST:
        if (!FindById(target)) return send(Answer(c, 0));
        // Taken out of the other three sets first, because statusOf looks at those before the
        // blacklist and would otherwise still report a friend or a pending request.
        r.friends.erase(target);
        r.sent.erase(target);
        r.requests.erase(target);
        r.blacklist.insert(target);
        return send(WithList(c, listOf(r.blacklist, BLACKLISTED)));
    case APPLICATION_LIST: return send(WithList(c, listOf(r.requests, PENDING)));
    case SEARCH: {
        json list = json::array();
        // An empty text is found in every name, so without this test a blank search would list all
        // players except the asker.
        if (!name.empty())
            for (const SocialPlayer& p : table.players)
                if (p.id != self && Upper(p.nickname).find(Upper(name)) != std::string::npos) list.push_back(Entry(p, statusOf(p.id)));
        return send(WithList(c, list));
    }
    case INSPECT: {
        const SocialPlayer* p = FindByName(name);
        if (!p) return send(Answer(c, 0));
        const json profile{{"id", p->id},      {"nn", p->nickname}, {"ain", p->avatar}, {"g", p->torqa},
                           {"tb", p->battles}, {"wr", p->winRate},  {"r", p->rank},     {"rt", p->rating},
                           {"gcte", {{"g", p->companion}, {"c", p->codex}, {"t", p->trail}}}};
        ParamObject answer = Answer(c, 1);
        answer.PutUtfString("j", profile.dump());
        return send(std::move(answer));
    }
    default: return send(Answer(c, 0));
    }
}

} // namespace devserver
