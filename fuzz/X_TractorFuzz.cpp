// Feeds arbitrary compact server strings to every converter over a small loaded set of tables.
// Beyond "no crash" it checks the contract: compacted results hold no empty places, slot lists
// keep one place per entry, and no conversion changes the tables.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/N_Daily.h"
#include "data/N_ShadowBattle.h"
#include "data/TableLoader.h"
#include "data/X_Tractor.h"

namespace {

// Set once by LLVMFuzzerInitialize and then shared by every input of the run, so an input that
// changed the tables would spoil the ones after it. The check at the end of each input guards
// against that.
DatabaseTables* g_tables = nullptr;

// Aborts on any outcome but PARSED, because the later checks index straight into these tables.
void Load(DatabaseTables& tables, const char* type, const char* text) {
    std::string error;
    if (TableLoader::ParseTable(type, text, tables, error) != TableLoader::Outcome::PARSED) std::abort();
}

// Counts the places of a list as its semicolons plus one: "a;;b" has 3, and an empty text still
// has 1.
std::size_t Entries(std::string_view text) {
    std::size_t n = 1;
    for (char c : text) n += c == ';' ? 1 : 0;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_tables = new DatabaseTables();
    Load(*g_tables, "B_Ranks", R"({"c":[{"id":1,"n":"Kilo"},{"id":2,"n":"Mega"}]})");
    Load(*g_tables, "B_ItemTypes", R"({"c":[{"id":3,"n":"Currency"},{"id":9,"n":"Chip"}]})");
    Load(*g_tables, "B_Items", R"({"c":[{"id":"IM001","t":3,"rk":1},{"id":"IM087","t":3,"rk":2},
                                        {"id":"IM064","t":9,"rk":1},{"id":"0","t":9}]})");
    Load(*g_tables, "B_SkillHeaders", R"({"c":[{"id":"SH001","s":"VX001"},{"id":"SH043"}]})");
    Load(*g_tables, "B_TorqaHeaders", R"({"c":[{"id":"GH001","n":"Vortex"}]})");
    Load(*g_tables, "B_TorqaDetails", R"({"c":[{"id":"GD001","h":"GH001","rk":1,"s":"SH001"},
                                               {"id":"GD002","h":"GH001","rk":2,"s":"SH001,SH001"}]})");
    // Comes after the last Load, since the prepared arrays are built from the loaded rows; the
    // inputs read pItems[0] and pTorqas[1] without a size check.
    g_tables->BuildPreparedArrays();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DatabaseTables& tables = *g_tables;
    // A sample of the shared state, one item and one torqa as text, compared again after the last
    // conversion.
    const std::string before = tables.pItems[0]->ToString() + tables.pTorqas[1]->ToString();

    const auto inventory = X_Tractor::Items(text, tables);
    for (const auto& item : inventory)
        if (!item || item->id.empty()) std::abort();
    for (const auto& item : X_Tractor::NItems(text))
        if (item.id.find(';') != std::string::npos) std::abort();
    // Entries gives 1 for an empty text, so the slot count is compared only when there is text.
    if (!text.empty() && X_Tractor::NItemsInPlace(text).size() != Entries(text)) std::abort();
    // Each torqa has to be a copy: handing out the table's own record would let a caller change
    // the tables.
    for (const auto& torqa : X_Tractor::Torqas(text, tables))
        if (!torqa || torqa == tables.GetPTorqaByIDRef(torqa->id)) std::abort();
    X_Tractor::ItemsEquipped(text, inventory, tables);
    const auto chips = X_Tractor::AugChipsEquipped(text, inventory, tables);
    if (!text.empty() && chips.size() != Entries(text)) std::abort();
    // No exception for empty text here: it must still give one place.
    if (X_Tractor::TorqasEquipped(text, tables).size() != Entries(text)) std::abort();

    N_DailyLogin day;
    day.r = std::string(text);
    day.process();
    N_DailyLoginPostLogin daily;
    daily.r = std::string(text);
    daily.process(tables);
    N_ShadowBattleRewards tiers;
    tiers.c.resize(1);
    tiers.c[0].re = std::string(text);
    tiers.ExtractRewards();

    if (tables.pItems[0]->ToString() + tables.pTorqas[1]->ToString() != before) std::abort();
    return 0;
}
