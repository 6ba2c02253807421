/*
 * Checks how an index text of "file|type" lines becomes an ordered list of entries, and how a file
 * is then looked up by its type. Parse does not fail as a whole: lines it cannot use are left out.
 */
#include "data/TableIndex.h"

#include <gtest/gtest.h>

namespace {

// Flattens the entries into one string, so a single comparison covers the names, the count and the
// order.
std::string Describe(const TableIndex& index) {
    std::string out;
    for (const auto& e : index.Entries()) out += "[" + e.typeName + "=" + e.fileName + "]";
    return out;
}

TEST(TableIndexTest, LinesBecomeEntriesInFirstSeenOrder) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // A line needs exactly two parts, so "items.json|B_Items|" is dropped because its last pipe
    // opens a third. The type must not be blank, but the file may be: "|B_Items" gives an entry
    // with an empty file. When a type comes again, its file is replaced and its place kept, so
    // new.json stands ahead of ranks.json.
    const Case cases[] = {
        {"plain", "items.json|B_Items\nranks.json|B_Ranks\n", "[B_Items=items.json][B_Ranks=ranks.json]"},
        {"blanks and carriage return", "  items.json |  B_Items \r\n", "[B_Items=items.json]"},
        {"blank and junk lines", "\n\n# comment\nitems.json|B_Items\n   \n", "[B_Items=items.json]"},
        {"extra pipes", "a|b|c\nitems.json|B_Items|\n|\nranks.json|B_Ranks", "[B_Ranks=ranks.json]"},
        {"no type name", "items.json|\nitems.json|  \n", ""},
        {"no file name", "|B_Items", "[B_Items=]"},
        {"duplicate keeps the first place", "old.json|B_Items\nranks.json|B_Ranks\nnew.json|B_Items",
         "[B_Items=new.json][B_Ranks=ranks.json]"},
        {"byte-order mark", "\xEF\xBB\xBFitems.json|B_Items", "[B_Items=items.json]"},
        {"empty", "", ""},
        {"no final line feed", "items.json|B_Items", "[B_Items=items.json]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(TableIndex::Parse(c.text)), c.expected);
    }
}

TEST(TableIndexTest, FileOfAnswersEmptyForTypesItDoesNotName) {
    const TableIndex index = TableIndex::Parse("items.json|B_Items");
    EXPECT_EQ(index.FileOf("B_Items"), "items.json");
    EXPECT_EQ(index.FileOf("B_Ranks"), "");
}

} // namespace
