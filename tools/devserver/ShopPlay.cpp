/*
 * Answers the commands "shp" and "doe" from a list of offers that stays fixed after loading.
 * ReadShopTable checks the script's entries, the constructor turns them into one ready text and a
 * set of ids, and Install registers two handlers that share the object. No exchange is remembered,
 * so the same offer can be taken any number of times.
 */
#include "tools/devserver/ShopPlay.h"

#include "tools/devserver/DevServer.h"

namespace devserver {

namespace {

using engine::realtime::ParamObject;
using json = nlohmann::ordered_json;

// Sent for an unknown offer and for a quantity below one alike.
constexpr const char* SOLD_OUT = "This offer is no longer available.";

} // namespace

// Entries are kept whole, so keys that are not checked here, such as "dop", still reach the
// client. `out.offers` is set only once every entry has passed.
bool ReadShopTable(const json& j, ShopTable& out, std::string& error) {
    if (!j.is_object()) return (error = "shop: expected an object"), false;
    const json offers = j.value("offers", json::array());
    if (!offers.is_array()) return (error = "shop.offers: expected a list"), false;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const json& offer = offers[i];
        const std::string at = "shop.offers[" + std::to_string(i) + "]";
        if (!offer.is_object() || !offer.contains("id") || !offer["id"].is_string() || offer["id"].get<std::string>().empty())
            return (error = at + ": needs an \"id\""), false;
        for (const char* key : {"fid", "tid"})
            if (!offer.contains(key) || !offer[key].is_string()) return (error = at + "." + key + ": expected an item id"), false;
        for (const char* key : {"fiq", "tiq", "st"})
            if (!offer.contains(key) || !offer[key].is_number_integer()) return (error = at + "." + key + ": expected an integer"), false;
    }
    out.offers = offers;
    if (j.contains("delay")) {
        if (!j["delay"].is_number() || j["delay"].get<double>() < 0) return (error = "shop.delay: expected seconds >= 0"), false;
        out.delay = j["delay"].get<double>();
    }
    return true;
}

// The parameter is moved from by the first initializer, hence `this->table` afterwards. `table`
// must stay declared before `listText`, because members are initialized in declaration order.
ShopPlay::ShopPlay(DevServer& server, ShopTable table)
    : server(server), table(std::move(table)), listText(json{{"c", this->table.offers}}.dump()) {
    for (const json& offer : this->table.offers) ids.insert(offer["id"].get<std::string>());
}

// Both handlers capture the shared pointer, so the object lives as long as either of them, even if
// the caller drops the result.
std::shared_ptr<ShopPlay> ShopPlay::Install(DevServer& server, ShopTable table) {
    auto play = std::make_shared<ShopPlay>(server, std::move(table));
    server.On("shp", [play](const Request& request, Reply&) { play->Refresh(request); });
    server.On("doe", [play](const Request& request, Reply&) { play->Exchange(request); });
    return play;
}

void ShopPlay::Refresh(const Request& request) {
    ParamObject answer;
    answer.PutInt("s", 1);
    answer.PutUtfString("j", listText);
    if (table.delay > 0) server.AnswerLater(request.sessionId, table.delay, "shp", std::move(answer));
    else server.Answer(request.sessionId, "shp", std::move(answer));
}

// With a known id and "q" 3 the answer is "s" 1 and repeats both values; with "q" 0 it is "s" 0
// and a message.
void ShopPlay::Exchange(const Request& request) {
    const std::string tx = request.params.GetUtfString("tx");
    const int quantity = request.params.GetInt("q");
    ParamObject answer;
    if (!ids.contains(tx) || quantity < 1) {
        answer.PutInt("s", 0);
        answer.PutUtfString("m", SOLD_OUT);
    } else {
        answer.PutInt("s", 1);
        answer.PutUtfString("tx", tx);
        answer.PutInt("q", quantity);
    }
    server.Answer(request.sessionId, "doe", std::move(answer));
}

} // namespace devserver
