// Feeds arbitrary game-server answers to the response decoder. An input is a command name, a line
// break and the answer's parameters as a JSON object (numbers become ints, or longs beyond 32
// bits; texts strings; objects and arrays the JSON text of a string parameter, as answers carry
// records). A rest that is not such an object is put, as it stands, under every text key the
// decoder reads, for each sub-command it knows. Beyond "no crash" it checks the contract: an
// unknown command or a failure has no effects, effects come only with their answers, delivered
// packets carry no texts, and no decoding changes the tables.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/TableLoader.h"
#include "engine/core/JsonText.h"
#include "engine/realtime/ParamObject.h"
#include "net/ResponseDecoder.h"

namespace {

using engine::realtime::ParamObject;

DatabaseTables* g_tables = nullptr;

constexpr int SUB_COMMANDS[] = {0,  1,  2,  3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14, 15,
                                16, 101, 102, 103, 104, 105, 106, 442, 443, 444, 445, 911, 998, 999};

void Load(DatabaseTables& tables, const char* type, const char* text) {
    std::string error;
    if (TableLoader::ParseTable(type, text, tables, error) != TableLoader::Outcome::PARSED) std::abort();
}

void Check(bool ok) {
    if (!ok) std::abort();
}

ParamObject FromJson(const nlohmann::json& object) {
    ParamObject params;
    for (const auto& [key, value] : object.items()) {
        if (value.is_boolean()) params.PutBool(key, value.get<bool>());
        else if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            if (n >= INT32_MIN && n <= INT32_MAX) params.PutInt(key, static_cast<std::int32_t>(n));
            else params.PutLong(key, n);
        } else if (value.is_number_float()) params.PutDouble(key, value.get<double>());
        else if (value.is_string()) params.PutUtfString(key, value.get<std::string>());
        else if (value.is_structured()) params.PutUtfString(key, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return params;
}

void DecodeAndCheck(const std::string& cmd, const ParamObject& params, const DecodeContext& context) {
    const DecodedResponse decoded = ResponseDecoder::Decode(cmd, params, context);
    const bool anyEffect = decoded.currentTime || decoded.uniqueId || decoded.token || decoded.serverVersion ||
                           decoded.retry || decoded.disconnect;
    if (!decoded.known) Check(decoded.deliveries.empty() && !anyEffect);
    Check(decoded.uniqueId.has_value() == decoded.token.has_value());
    if (decoded.uniqueId) Check(!decoded.uniqueId->empty() && !decoded.token->empty());
    if (decoded.retry || decoded.disconnect) Check(decoded.deliveries.empty());
    if (decoded.disconnect) Check(cmd == "kick");
    if (decoded.retry) Check(cmd == "r");
    if (decoded.uniqueId || decoded.serverVersion) Check(cmd == "act");
    if (decoded.currentTime) Check(cmd == "st");
    for (const N_Packet& packet : decoded.deliveries) {
        Check(packet.j.empty() && packet.j1.empty() && packet.j2.empty() && packet.j3.empty());
        Check(!packet.rawParams.has_value());
        if (packet.status == 0) Check(decoded.deliveries.size() == 1 && !packet.obj.has_value() && !anyEffect);
    }
    ResponseDecoder::ModeratorMessage(&params);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_tables = new DatabaseTables();
    Load(*g_tables, "B_Ranks", R"({"c":[{"id":1,"n":"Kilo"},{"id":2,"n":"Mega"}]})");
    Load(*g_tables, "B_ItemTypes", R"({"c":[{"id":1,"n":"Consumable"},{"id":3,"n":"Currency"},{"id":9,"n":"Chip"}]})");
    Load(*g_tables, "B_Items", R"({"c":[{"id":"IM001","t":3,"rk":1},{"id":"IM087","t":3,"rk":2},
                                        {"id":"IM040","t":1,"rk":1},{"id":"IM064","t":9,"rk":1}]})");
    Load(*g_tables, "B_SkillHeaders", R"({"c":[{"id":"SH001","s":"VX001"},{"id":"SH043"}]})");
    Load(*g_tables, "B_TorqaHeaders", R"({"c":[{"id":"GH001","n":"Vortex"}]})");
    Load(*g_tables, "B_TorqaDetails", R"({"c":[{"id":"GD001","h":"GH001","rk":1,"s":"SH001"},
                                               {"id":"GD002","h":"GH001","rk":2,"s":"SH001,SH001"}]})");
    g_tables->BuildPreparedArrays();
    N_Constants::REQUEST::InitDict();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos || lineEnd > 16) return 0;
    const std::string cmd(input.substr(0, lineEnd));
    const std::string_view rest = input.substr(lineEnd + 1);

    const DatabaseTables& tables = *g_tables;
    const std::string before = tables.pItems[0]->ToString() + tables.pTorqas[1]->ToString();
    std::vector<std::shared_ptr<P_Item>> inventory{tables.pItems[2]->WithQuantity(4)};
    DecodeContext context;
    context.tables = &tables;
    context.inventory = &inventory;

    nlohmann::json object;
    if (engine::ParseJson(rest, object) && object.is_object()) {
        DecodeAndCheck(cmd, FromJson(object), context);
    } else {
        const std::string text(rest);
        for (int c : SUB_COMMANDS) {
            ParamObject params;
            params.PutInt("c", c);
            for (const char* key : {"j", "j1", "j2", "j3", "re", "en", "psm", "n", "o", "sid", "msg", "reason"})
                params.PutUtfString(key, text);
            DecodeAndCheck(cmd, params, context);
        }
    }
    Check(tables.pItems[0]->ToString() + tables.pTorqas[1]->ToString() == before);
    Check(inventory.size() == 1 && inventory[0]->quantity == 4);
    return 0;
}
