#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class DevServer;
struct Request;

/// What the companion, codex and trail answers ("gct") start from: the level ids of every
/// companion and trail in rising order, the codex ids, and what each player owns and has equipped
/// at the first request.
struct GctTable {
    std::vector<std::vector<std::string>> companions;
    std::vector<std::vector<std::string>> trails;
    std::vector<std::string> codexes;
    std::vector<std::string> ownedCompanions, ownedCodexes, ownedTrails;
    std::string equippedCompanion, equippedCodex, equippedTrail;
};

/// Reads a script's "gct" section (tools/devserver/README.md). False, with `error` saying where,
/// when it does not read.
bool ReadGctTable(const nlohmann::ordered_json& json, GctTable& out, std::string& error);

/// Answers "gct" per player: the syncs (1 all, 2 owned, 3 equipped), the equips (4 companion by
/// level id, 5 codex by position in the owned list, 6 trail by level id; "null" or 9999 unequip and
/// are answered with an empty "m"), and the upgrades (7 companion, 8 trail: a level not owned yet
/// assembles its first level, an owned one moves to the next; "m" the new level id). Unknown ids,
/// ids not owned, a last level and positions outside the owned list are refused (status 0 with a
/// message). Materials are not counted: the game shows the buttons by them. Safe from any thread.
class GctPlay {
public:
    static std::shared_ptr<GctPlay> Install(DevServer& server, GctTable table);
    explicit GctPlay(DevServer& server, GctTable table) : server(server), table(std::move(table)) {}

    /// The player's owned and equipped ids (for tests).
    std::vector<std::string> OwnedCompanions(const std::string& user) const;
    std::string EquippedCompanion(const std::string& user) const;
    std::string EquippedCodex(const std::string& user) const;
    std::string EquippedTrail(const std::string& user) const;

private:
    struct Player {
        bool loaded = false;
        std::vector<std::string> g, c, t;
        std::string eg, ec, et;
    };
    Player& Load(const std::string& user);
    void Handle(const Request& request);

    DevServer& server;
    GctTable table;
    mutable std::mutex mutex;
    std::map<std::string, Player> players;
};

} // namespace devserver
