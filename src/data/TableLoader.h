#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DatabaseTables.h"
#include "data/TableIndex.h"

/// Reading table files into a set of tables: the parsing half of the table loader, without
/// waits, shared by `X_DatabaseManager`, the benchmark and the fuzz target.
class TableLoader {
public:
    /// Table files larger than this are refused.
    static constexpr std::size_t MAX_TABLE_BYTES = std::size_t{48} << 20;

    enum class Outcome { PARSED, UNKNOWN_TYPE, FAILED };

    /// Parses `text` as the table `typeName` (a collection class name such as "B_Items") into
    /// `into`, replacing that table. A table file is one JSON object whose "c" holds the rows;
    /// on failure `error` says what is wrong and where, and `into` is unchanged. Null rows are
    /// dropped, except in the label table, whose row positions matter.
    static Outcome ParseTable(std::string_view typeName, std::string_view text, DatabaseTables& into,
                              std::string& error);
    static bool IsKnownType(std::string_view typeName);
    /// Every table type the loader knows, in its order.
    static std::vector<std::string_view> TypeNames();
    /// The table types the game needs (every type the loader knows) that `index` does not name,
    /// as "B_Ranks, B_Items" in the loader's order; "" when it names them all. Extra types and
    /// the order of the lines do not matter.
    static std::string MissingTypes(const TableIndex& index);

    /// A file name the index may name: relative, no ".." part, no backslash or NUL.
    static bool IsSafeFileName(std::string_view fileName);

    /// Reads the file of an index entry; nullopt when it cannot.
    using FileReader = std::function<std::optional<std::string>(const std::string& fileName)>;

    /// Loads every table of `index` through `read` into a fresh set and builds the prepared
    /// arrays; false with `error` set when the index is empty, lacks a type the game needs or a
    /// file is refused, missing or broken (then `out` is unchanged).
    static bool LoadAll(const TableIndex& index, const FileReader& read, DatabaseTables& out, std::string& error);
    /// The same for the data folder at resource path `folderPath` ("Vexmar/DB/"), read at once
    /// through the running engine's resources: its index "dbs.txt", then every table it names.
    static bool LoadFolderNow(const std::string& folderPath, DatabaseTables& out, std::string& error);

    /// Checks an entry before its file is read; false with `error` set when it cannot be loaded.
    static bool CheckEntry(const TableIndex::Entry& entry, std::string& error);
};
