/*
 * Checks that finding a row by id stays right while the public vector `c` is changed directly. The
 * table is not told about such changes, so rows are appended, replaced in place and erased between
 * lookups, and each answer must match the rows as they are then. Text ids and integer ids are
 * covered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/B_Collection.h"

namespace {

struct Row {
    std::string id;
    int value = 0;
};

std::shared_ptr<Row> MakeRow(std::string id, int value) { return std::make_shared<Row>(Row{std::move(id), value}); }

TEST(RowIndexTest, GetByIdFollowsTheRowsAsTheyAreLoadedAndReplaced) {
    B_TextIdCollection<Row> table;
    EXPECT_FALSE(table.GetByID("a")) << "an empty table";
    // The id "a" appears twice and a null row sits before "c", so a lookup must keep the first
    // match and get past the null.
    table.c = {MakeRow("a", 1), MakeRow("b", 2), MakeRow("a", 3), nullptr, MakeRow("c", 4)};
    EXPECT_EQ(table.GetByID("a")->value, 1) << "the first row of an id";
    EXPECT_EQ(table.GetByID("c")->value, 4);
    EXPECT_FALSE(table.GetByID("z"));
    table.c.push_back(MakeRow("z", 5));
    EXPECT_EQ(table.GetByID("z")->value, 5) << "a row added after the first look-up";
    // A reload into the same storage (same length): new rows, new ids.
    const auto* storage = table.c.data();
    for (std::size_t i = 0; i < table.c.size(); ++i) table.c[i] = MakeRow("n" + std::to_string(i), 10 + static_cast<int>(i));
    // The same address and length mean that neither can reveal the reload; the lookup has to
    // notice the new ids in some other way.
    ASSERT_EQ(table.c.data(), storage);
    EXPECT_FALSE(table.GetByID("a"));
    EXPECT_EQ(table.GetByID("n3")->value, 13);
    B_TextIdCollection<Row> copy = table;
    copy.c.erase(copy.c.begin());
    EXPECT_FALSE(copy.GetByID("n0")) << "a copy indexes its own rows";
    EXPECT_EQ(table.GetByID("n0")->value, 10);

    B_IntIdCollection<B_IdNameRow> ranks;
    ranks.c = {std::make_shared<B_IdNameRow>(B_IdNameRow{7, "seven"}), std::make_shared<B_IdNameRow>(B_IdNameRow{9, "nine"})};
    EXPECT_EQ(ranks.GetByID(9)->n, "nine");
    EXPECT_FALSE(ranks.GetByID(8));
}

} // namespace
