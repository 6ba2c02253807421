// Feeds arbitrary text to the arena's readers of outside data: its stored profile ("_data") and
// each of its ten table types. Beyond "no crash" it checks the contract: a text that does not
// read changes nothing, a profile that reads writes back in a form that reads the same, and the
// lookups of a table that reads answer for every row.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "arena/DatabaseManager_Rondix.h"
#include "arena/UserData_Rondix.h"
#include "engine/io/JsonRecord.h"

namespace {

constexpr const char* TYPES[] = {"B_UIs_Rondix", "B_Stages_Rondix", "B_Ranks_Rondix", "B_TorqaHeaders_Rondix",
                                 "B_TorqaDetails_Rondix", "B_TorqaEvos_Rondix", "B_Achievements_Rondix",
                                 "B_DailyQuests", "B_DailyLogins", "B_Players"};

void Profile(std::string_view text) {
    const std::string fresh = engine::ToJson(arena::UserData_Rondix());
    arena::UserData_Rondix record;
    std::string error;
    if (!arena::UserData_Rondix::Read(text, record, error)) {
        if (engine::ToJson(record) != fresh || error.empty()) std::abort();
        return;
    }
    arena::UserData_Rondix again;
    if (!arena::UserData_Rondix::Read(engine::ToJson(record), again, error) || engine::ToJson(again) != engine::ToJson(record))
        std::abort();
}

void Table(const char* type, std::string_view text) {
    arena::DatabaseManager_Rondix tables;
    std::string error;
    if (!tables.ReadTable(type, text, "fuzz.json", error)) {
        if (!tables.stages.c.empty() || !tables.uis.c.empty() || !tables.pTorqas.empty() || error.empty()) std::abort();
        return;
    }
    for (const auto& row : tables.stages.c)
        if (!row || row->sz <= 0 || !(row->m > 0.0f) || row->xn <= 0) std::abort();
    for (int level = -2; level <= 64; ++level) tables.stages.GetStage(level);
    if (tables.pTorqas.size() != tables.torqaDetails.c.size()) std::abort();
    for (const auto& torqa : tables.pTorqas) {
        const auto copy = tables.GetPTorqaByID(torqa->id);
        if (!copy || copy == torqa || engine::ToJson(*copy) != engine::ToJson(*tables.GetPTorqaByID(torqa->id))) std::abort();
    }
    for (const auto& evo : tables.torqaEvos.c)
        if (!tables.GetBTorqaEvoByKiloID(evo->kid)) std::abort();
    for (const auto& label : tables.uis.c) tables.uis.GetContentByName(label->n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Profile(text);
    for (const char* type : TYPES) Table(type, text);
    return 0;
}
