#pragma once
#include <string>
#include <string_view>
#include <vector>

/// The index "dbs.txt" of a data folder: which file holds each table type, in load order.
/// A line "file name | type name" (white space and a trailing carriage return trimmed) is an
/// entry; every other line is ignored. A later line for a type replaces its file name but keeps
/// the place of the first.
class TableIndex {
public:
    struct Entry {
        std::string typeName;
        std::string fileName;
    };

    static TableIndex Parse(std::string_view text);

    /// In load order: the order in which the type names first appear.
    const std::vector<Entry>& Entries() const { return entries; }
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    /// The file of a type; "" when the index does not name it.
    std::string FileOf(std::string_view typeName) const;
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
};
