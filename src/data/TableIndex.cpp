/*
 * Parses the index text into entries with unique type names and looks files up by type.
 */
#include "data/TableIndex.h"

#include "data/TextParsing.h"

TableIndex TableIndex::Parse(std::string_view text) {
    TableIndex index;
    // A byte-order mark from an editor would otherwise become part of the first file name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (std::string_view line : SplitKeepEmpty(text, '\n')) {
        const auto parts = SplitKeepEmpty(line, '|');
        // Skips blank lines and lines with no '|' or more than one.
        if (parts.size() != 2) continue;
        const std::string_view file = TrimWhiteSpace(parts[0]);
        const std::string_view type = TrimWhiteSpace(parts[1]);
        if (type.empty()) continue;
        bool replaced = false;
        // After "a|X", "b|Y", "c|X" the entries are X with file c, then Y with file b.
        for (Entry& entry : index.entries) {
            if (entry.typeName != type) continue;
            entry.fileName = std::string(file);
            replaced = true;
            break;
        }
        if (!replaced) index.entries.push_back({std::string(type), std::string(file)});
    }
    return index;
}

// An entry whose file name is empty gives the same "" as an unnamed type.
std::string TableIndex::FileOf(std::string_view typeName) const {
    for (const Entry& entry : entries)
        if (entry.typeName == typeName) return entry.fileName;
    return "";
}
