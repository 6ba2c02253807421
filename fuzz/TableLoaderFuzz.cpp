// Feeds arbitrary data folders to the table loader: the input is the index text, then the text
// of each file the index names, in index order, separated by NUL bytes; every table type the
// index leaves out is added as an empty table, so that inputs reach the end of a load. Beyond "no
// crash" it checks the contract: a failed load leaves the tables as they were, and a folder that
// loads answers every lookup it defines.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/B_UI.h"
#include "data/TableLoader.h"
#include "data/X_Tractor.h"

namespace {

std::vector<std::string_view> SplitAtNul(std::string_view input) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos) {
            parts.push_back(input.substr(start));
            return parts;
        }
        parts.push_back(input.substr(start, end - start));
        start = end + 1;
    }
}

void Exercise(DatabaseTables& tables) {
    for (const auto& item : tables.pItems) {
        const auto items = X_Tractor::Items(item->id + ",3;" + item->id + ",x", tables);
        // An id holding a separator cannot be written in an item list.
        const bool writable = item->id.find_first_of(",;") == std::string::npos;
        if ((writable && (items.size() != 1 || items[0]->quantity != 3)) || item->quantity != -1) std::abort();
        X_Tractor::AugChipsEquipped(" " + item->id + ";0;-1", items, tables);
    }
    for (const auto& torqa : tables.pTorqas) {
        // Lookups find the first record of an id; later duplicates are never answered.
        if (tables.GetPTorqaByIDRef(torqa->id) != torqa) continue;
        const auto copy = tables.GetPTorqaByID(torqa->id);
        if (!copy || copy == torqa || copy->ToString() != torqa->ToString()) std::abort();
        X_Tractor::TorqasEquipped(torqa->id + ";;", tables);
    }
    for (const auto& stage : tables.pStages) {
        if (tables.GetPStageByID(stage->id) == nullptr) std::abort();
        tables.GetPStageDropByStageID(stage->id);
    }
    for (const auto& row : tables.uis.c)
        if (row) tables.uis.GetContentByName(row->n);
    tables.uis.ChangeHindiGlyphs();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> parts = SplitAtNul(input);
    const TableIndex given = TableIndex::Parse(parts[0]);
    std::map<std::string, std::string> files;
    for (std::size_t i = 0; i < given.Entries().size() && i + 1 < parts.size(); ++i)
        files.emplace(given.Entries()[i].fileName, std::string(parts[i + 1]));
    std::string indexText(parts[0]);
    for (const std::string_view type : TableLoader::TypeNames()) {
        if (!given.FileOf(type).empty()) continue;
        const std::string file = "filled/" + std::string(type) + ".json";
        indexText += "\n" + file + "|" + std::string(type);
        files.emplace(file, R"({"c":[]})");
    }
    const TableIndex index = TableIndex::Parse(indexText);
    const TableLoader::FileReader read = [&files](const std::string& name) -> std::optional<std::string> {
        const auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };

    DatabaseTables tables;
    tables.items.c.push_back(std::make_shared<B_Item>());   // a marker the failed load must keep
    std::string error;
    if (!TableLoader::LoadAll(index, read, tables, error)) {
        if (error.empty() || tables.items.c.size() != 1 || !tables.pItems.empty()) std::abort();
        return 0;
    }
    Exercise(tables);
    return 0;
}
