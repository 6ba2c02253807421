/*
 * Loads the game's tables from the files an index names. Each type name is looked up in
 * TABLE_TYPES, whose entry points to a ParseInto instance bound to one member of DatabaseTables.
 * LoadAll fills a fresh set this way, checks that no type is missing, builds the prepared records
 * and only then moves the set into the caller's. A failure at any earlier step leaves the caller's
 * tables as they were and describes the cause in `error`.
 */
#include "data/TableLoader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/LogEscape.h"
#include "engine/io/JsonOnDemand.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Resources.h"
#include "foundation/SLogger.h"

namespace {

using ParseFunction = bool (*)(DatabaseTables&, std::string_view, simdjson::ondemand::parser&, std::string&);

/// A table file as read: its rows, or none when the file has no array under "c".
template <class C>
struct TableFile {
    // Has the same type as the table's own row list, so the rows can be moved over without
    // conversion. It stays empty when no rows were read, which tells a missing "c" from an empty
    // array.
    std::optional<decltype(C::c)> c;
};
// The pointer is unnamed and only selects the overload by type; the visitor receives the JSON key
// and the member to fill.
template <class C, class V>
void EngineFieldsOf(const TableFile<C>*, V&& visitor) {
    visitor("c", &TableFile<C>::c);
}

/// Reads a table file straight into its rows. The file must be one JSON object whose "c" holds
/// them; the reader's own messages for those two faults are turned into the loader's.
template <class C>
bool ReadTableFile(std::string_view text, simdjson::ondemand::parser& parser, C& out, std::string& error) {
    TableFile<C> file;
    engine::JsonResult read = engine::FromJsonOnDemand(file, text, parser, TableLoader::MAX_TABLE_BYTES);
    if (!read) {
        // These comparisons depend on the reader's exact wording. If that wording changes, its
        // message still reaches the caller through the last branch, only untranslated.
        if (read.error == "(root): expected object") error = "expected a JSON object holding the rows under \"c\"";
        else if (read.error == "c: expected array") error = "no array of rows under \"c\"";
        else error = std::move(read.error);
        return false;
    }
    // The read can succeed without yielding rows, for instance on an object that has no "c", so
    // this needs its own check.
    if (!file.c) {
        error = "no array of rows under \"c\"";
        return false;
    }
    out.c = std::move(*file.c);
    return true;
}

/// While the network logger's debug flag is set: one line per row, its first two keys.
template <class Rows>
void DescribeRows(const Rows& rows) {
    // Tested before the loop because turning rows into JSON is costly for large tables.
    if (!server::SLogger::isDebug) return;
    for (const auto& row : rows.c) {
        // Needed for a table that keeps its null rows, since those reach this function too.
        if (!row) continue;
        const nlohmann::ordered_json value = engine::ToJsonValue(*row);
        std::string line;
        int taken = 0;
        // Strings are written without quotes and other values as JSON, so a row starting with id 5
        // and name "Rare" logs as "5 - Rare".
        for (auto it = value.begin(); it != value.end() && taken < 2; ++it, ++taken) {
            if (taken == 1) line += " - ";
            line += it->is_string() ? it->get<std::string>() : engine::DumpJson(*it);
        }
        server::SLogger::D(line);
    }
}

// Parses into a fresh table and assigns it last, so a failed file leaves the member unchanged and
// a repeated type replaces its rows instead of adding to them. KEEP_NULL_ROWS decides whether null
// rows survive; PREPARED here only turns off the row log.
template <class C, C DatabaseTables::*MEMBER, bool KEEP_NULL_ROWS, bool PREPARED>
bool ParseInto(DatabaseTables& tables, std::string_view text, simdjson::ondemand::parser& parser, std::string& error) {
    C fresh;
    if (!ReadTableFile(text, parser, fresh, error)) return false;
    // Removing null rows keeps the others in file order but shifts their positions.
    if constexpr (!KEEP_NULL_ROWS) std::erase(fresh.c, nullptr);
    if constexpr (!PREPARED) DescribeRows(fresh);
    tables.*MEMBER = std::move(fresh);
    return true;
}

// Pairs a type name, as the index spells it, with the function that parses its file.
struct TableType {
    const char* name;
    ParseFunction parse;
};

// Table and member are template arguments, so each entry comes down to an ordinary function
// pointer. Null rows are always removed on this route, which is why the B_UIs entry, which keeps
// them, names ParseInto directly.
template <class C, C DatabaseTables::*MEMBER, bool PREPARED = false>
constexpr TableType Plain(const char* name) {
    return {name, &ParseInto<C, MEMBER, false, PREPARED>};
}

// The table types in the order the loader compares them; names are unique.
constexpr TableType TABLE_TYPES[] = {
    Plain<B_AudioTypes, &DatabaseTables::audioTypes>("B_AudioTypes"),
    Plain<B_Audios, &DatabaseTables::audios>("B_Audios"),
    Plain<B_ErrorTypes, &DatabaseTables::errorTypes>("B_ErrorTypes"),
    {"B_UIs", &ParseInto<B_UIs, &DatabaseTables::uis, true, false>},
    Plain<B_VfxTypes, &DatabaseTables::vfxTypes>("B_VfxTypes"),
    Plain<B_Vfxs, &DatabaseTables::vfxs, true>("B_Vfxs"),
    Plain<B_VfxPhases, &DatabaseTables::vfxPhases>("B_VfxPhases"),
    Plain<B_AchievementTypes, &DatabaseTables::achievementTypes>("B_AchievementTypes"),
    Plain<B_Entities, &DatabaseTables::entities>("B_Entities"),
    Plain<B_ItemTypes, &DatabaseTables::itemTypes>("B_ItemTypes"),
    Plain<B_Ranks, &DatabaseTables::ranks>("B_Ranks"),
    Plain<B_ShopTypes, &DatabaseTables::shopTypes>("B_ShopTypes"),
    Plain<B_StageTypes, &DatabaseTables::stageTypes>("B_StageTypes"),
    Plain<B_Targets, &DatabaseTables::targets>("B_Targets"),
    Plain<B_Achievements, &DatabaseTables::achievements>("B_Achievements"),
    Plain<B_Items, &DatabaseTables::items, true>("B_Items"),
    Plain<B_SkillActions, &DatabaseTables::skillActions>("B_SkillActions"),
    Plain<B_SkillEffects, &DatabaseTables::skillEffects>("B_SkillEffects"),
    Plain<B_SkillRanges, &DatabaseTables::skillRanges>("B_SkillRanges"),
    Plain<B_SkillHeaders, &DatabaseTables::skillHeaders, true>("B_SkillHeaders"),
    Plain<B_SkillDetails, &DatabaseTables::skillDetails, true>("B_SkillDetails"),
    Plain<B_TorqaHeaders, &DatabaseTables::torqaHeaders>("B_TorqaHeaders"),
    Plain<B_TorqaDetails, &DatabaseTables::torqaDetails, true>("B_TorqaDetails"),
    Plain<B_Stages, &DatabaseTables::stages, true>("B_Stages"),
    Plain<B_StageDropHeaders, &DatabaseTables::stageDropHeaders, true>("B_StageDropHeaders"),
    Plain<B_StageDropDetails, &DatabaseTables::stageDropDetails>("B_StageDropDetails"),
    Plain<B_ItemEffectTypes, &DatabaseTables::itemEffectTypes>("B_ItemEffectTypes"),
    Plain<B_ItemEffects, &DatabaseTables::itemEffects>("B_ItemEffects"),
    Plain<B_TorqaEvos, &DatabaseTables::torqaEvos>("B_TorqaEvos"),
    Plain<B_VovozuvHeaders, &DatabaseTables::vovozuvHeaders>("B_VovozuvHeaders"),
    Plain<B_VovozuvDetails, &DatabaseTables::vovozuvDetails>("B_VovozuvDetails"),
    Plain<B_TrailHeaders, &DatabaseTables::trailHeaders>("B_TrailHeaders"),
    Plain<B_TrailDetails, &DatabaseTables::trailDetails>("B_TrailDetails"),
    Plain<B_Codexes, &DatabaseTables::codexes>("B_Codexes"),
    Plain<B_Converts, &DatabaseTables::converts>("B_Converts"),
};

// Compares the text exactly, including case; null means the loader has no such table.
const TableType* FindType(std::string_view typeName) {
    for (const TableType& type : TABLE_TYPES)
        if (typeName == type.name) return &type;
    return nullptr;
}

} // namespace

bool TableLoader::IsKnownType(std::string_view typeName) { return FindType(typeName) != nullptr; }

// The views point to string literals and so stay valid for the whole run.
std::vector<std::string_view> TableLoader::TypeNames() {
    std::vector<std::string_view> names;
    for (const TableType& type : TABLE_TYPES) names.emplace_back(type.name);
    return names;
}

// A type counts as missing when the index does not name it or names it with an empty file. The
// result follows the order of TABLE_TYPES, for example "B_ItemTypes, B_Ranks", and is empty when
// nothing is missing.
std::string TableLoader::MissingTypes(const TableIndex& index) {
    std::string missing;
    for (const TableType& type : TABLE_TYPES) {
        if (!index.FileOf(type.name).empty()) continue;
        if (!missing.empty()) missing += ", ";
        missing += type.name;
    }
    return missing;
}

bool TableLoader::IsSafeFileName(std::string_view fileName) { return engine::IsSafeResourcePath(fileName); }

namespace {

// An unknown type returns before the text is looked at and leaves `error` untouched, so callers
// must go by the outcome and not by the message.
TableLoader::Outcome ParseTableWith(simdjson::ondemand::parser& parser, std::string_view typeName, std::string_view text,
                                    DatabaseTables& into, std::string& error) {
    const TableType* type = FindType(typeName);
    if (!type) return TableLoader::Outcome::UNKNOWN_TYPE;
    return type->parse(into, text, parser, error) ? TableLoader::Outcome::PARSED : TableLoader::Outcome::FAILED;
}

} // namespace

// Reads a single table with a parser of its own. It does not call BuildPreparedArrays, so records
// already prepared from older rows in `into` are not renewed.
TableLoader::Outcome TableLoader::ParseTable(std::string_view typeName, std::string_view text, DatabaseTables& into,
                                             std::string& error) {
    simdjson::ondemand::parser parser;
    return ParseTableWith(parser, typeName, text, into, error);
}

bool TableLoader::CheckEntry(const TableIndex::Entry& entry, std::string& error) {
    // Checked first so that an entry such as "| B_Items" gets a message of its own instead of the
    // one about paths.
    if (entry.fileName.empty()) {
        error = "the index names no file for " + engine::EscapeForLog(entry.typeName);
        return false;
    }
    if (!IsSafeFileName(entry.fileName)) {
        error = "the index names the file \"" + engine::EscapeForLog(entry.fileName) + "\" for " +
                engine::EscapeForLog(entry.typeName) +
                ": only plain paths inside the data folder are allowed";
        return false;
    }
    return true;
}

bool TableLoader::LoadAll(const TableIndex& index, const FileReader& read, DatabaseTables& out, std::string& error) {
    if (index.Empty()) {
        error = "the index names no tables";
        return false;
    }
    // Everything is gathered here, so an early return simply discards a half-filled set.
    DatabaseTables fresh;
    simdjson::ondemand::parser parser;   // its buffers serve every file
    for (const TableIndex::Entry& entry : index.Entries()) {
        // Must come before the read, as this is where a file name is checked before it reaches the
        // reader.
        if (!CheckEntry(entry, error)) return false;
        const std::optional<std::string> text = read(entry.fileName);
        if (!text) {
            error = entry.fileName + " (" + entry.typeName + ") cannot be read";
            return false;
        }
        std::string why;
        // Only FAILED stops the load. An index may therefore name types this loader does not know,
        // though their files must still be readable.
        if (ParseTableWith(parser, entry.typeName, *text, fresh, why) == Outcome::FAILED) {
            error = entry.fileName + " (" + entry.typeName + "): " + why;
            return false;
        }
    }
    // Comes after the loop, so a fault in a listed file is reported before a type that is not
    // listed at all.
    if (const std::string missing = MissingTypes(index); !missing.empty()) {
        error = "the index lacks tables the game needs: " + missing;
        return false;
    }
    // Prepared records link rows of several tables, such as a stage to its rank and enemies, so
    // this waits until every file is parsed. That also frees the index from listing the tables in
    // order of dependency.
    fresh.BuildPreparedArrays();
    out = std::move(fresh);
    return true;
}

// `folderPath` is joined to the file names as it stands, so it must end with its separator:
// "data/" gives "data/dbs.txt".
bool TableLoader::LoadFolderNow(const std::string& folderPath, DatabaseTables& out, std::string& error) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        error = "no engine runs";
        return false;
    }
    const engine::Resources& resources = engine->GetResources();
    const std::optional<std::string> index = resources.LoadText(folderPath + "dbs.txt");
    if (!index) {
        error = folderPath + "dbs.txt cannot be read";
        return false;
    }
    // The lambda captures by reference, which holds because LoadAll calls it only before
    // returning. Names in the index are relative to the folder, so the path is put in front here.
    return LoadAll(TableIndex::Parse(*index), [&](const std::string& file) { return resources.LoadText(folderPath + file); },
                   out, error);
}
