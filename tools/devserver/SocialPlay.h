#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class DevServer;
struct Request;

/// One player the friend answers know: the record a sync, a search and a profile show.
struct SocialPlayer {
    int id = 0;
    std::string nickname;
    int avatar = 1;
    bool online = false;
    /// Minutes before the answer's moment of the last login.
    std::int64_t lastSeenMinutes = 0;
    std::string torqa = "GD001";
    int winRate = 0, rating = 0, battles = 0, rank = 0;
    std::string companion, codex, trail;
};

/// What the friend answers ("ss") start from: every player, and each session's friends, the
/// requests it received, the requests it sent and its blacklist (by player id).
struct SocialTable {
    std::vector<SocialPlayer> players;
    std::vector<int> friends, requests, sent, blacklist;
};

/// Reads a script's "social" section (tools/devserver/README.md). False, with `error` saying
/// where, when it does not read.
bool ReadSocialTable(const nlohmann::ordered_json& json, SocialTable& out, std::string& error);

/// Answers "ss" per session: SYNC 1 (friends 2, sent requests 1, blacklist -2), ADD 2, ACCEPT 3,
/// REJECT 4, REMOVE 9, SEARCH 5 (players whose nickname holds the text, any letter case, not the
/// asker, with their status to the asker), BLACKLIST 6, APPLICATION_LIST 7 (the requests
/// received) and INSPECT 12 (a profile by nickname); an unknown player and a sub-command made to
/// fail (`Refuse`) are answered with status 0. `PushOnline` sends the ONLINE 10 or OFFLINE 11
/// push and `PushFriendRequest` the ADD push of a request received. Safe from any thread.
class SocialPlay {
public:
    static std::shared_ptr<SocialPlay> Install(DevServer& server, SocialTable table);
    SocialPlay(DevServer& server, SocialTable table) : server(server), table(std::move(table)) {}

    /// Sub-command `c` is refused from now on (`refuse` false: answered again).
    void Refuse(int c, bool refuse = true);
    void PushOnline(const std::string& user, int playerId, bool online);
    /// Player `fromId` asks the session's player to be friends.
    void PushFriendRequest(const std::string& user, int fromId);
    /// The session's relations now (for tests): friends, received and sent requests, blacklist.
    std::vector<int> Friends(const std::string& user) const;
    std::vector<int> Requests(const std::string& user) const;
    std::vector<int> Sent(const std::string& user) const;
    std::vector<int> Blacklist(const std::string& user) const;

private:
    struct Relations {
        bool loaded = false;
        std::set<int> friends, requests, sent, blacklist;
    };
    Relations& Load(const std::string& user);
    const SocialPlayer* FindById(int id) const;
    const SocialPlayer* FindByName(const std::string& nickname) const;
    void Handle(const Request& request);

    DevServer& server;
    SocialTable table;
    mutable std::mutex mutex;
    std::map<std::string, Relations> sessions;
    std::set<int> refused;
};

} // namespace devserver
