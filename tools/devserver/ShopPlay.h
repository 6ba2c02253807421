#pragma once
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;
struct Request;

/// What the shop answers start from: the shop list's entries as the game reads them (records
/// with "id", "fid", "fiq", "tid", "tiq", "st" and "dop"), and the seconds the refresh answer waits.
struct ShopTable {
    nlohmann::ordered_json offers = nlohmann::ordered_json::array();
    double delay = 0;
};

/// Reads a script's "shop" section (tools/devserver/README.md). False, with `error` saying where,
/// when it does not read.
bool ReadShopTable(const nlohmann::ordered_json& json, ShopTable& out, std::string& error);

/// Answers the shop refresh "shp" with the list under "j" and the exchange "doe": an entry of the
/// list bought one or more times is accepted ("tx" the entry, "q" the quantity asked for); an
/// entry the list lacks or a quantity below one is refused (status 0 with a message). Balances are
/// not kept: the game checks its own before it asks, and debits and credits on the answer.
class ShopPlay {
public:
    static std::shared_ptr<ShopPlay> Install(DevServer& server, ShopTable table);
    ShopPlay(DevServer& server, ShopTable table);

private:
    void Refresh(const Request& request);
    void Exchange(const Request& request);

    DevServer& server;
    const ShopTable table;
    const std::string listText;
    std::set<std::string> ids;
};

} // namespace devserver
