/*
 * Checks how records declared with ENGINE_FIELDS are written to JSON and read back. Inventory has
 * fields of many kinds, and FullInventory fills it with values that differ from its defaults, so
 * lost, skipped and overwritten fields can be told apart. Reading is expected to be all or
 * nothing: a refused input names the path or position of the fault and leaves the record as it
 * was. Most comparisons of whole records go through ToJson, so the fields that are left out of the
 * JSON need checks of their own.
 */
#include "engine/io/JsonRecord.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"

namespace engine {
namespace {

// The underlying type sets the range the reader accepts: 256 does not fit in eight bits and is
// refused below.
enum class Rarity : std::uint8_t { COMMON = 0, RARE = 1, EPIC = 2 };

struct Item {
    std::string id;
    // New list elements start from this 1 when their JSON has no q, which the missing-key test
    // relies on.
    int q = 1;
    float weight = 0.5f;
};
ENGINE_FIELDS(Item, id, q, weight)

struct Owner {
    std::string name = "nobody";
    std::int16_t level = 0;
};
ENGINE_FIELDS(Owner, name, level)

struct Inventory {
    std::string title = "bag";
    std::uint8_t slots = 8;
    std::int64_t gold = 0;
    double ratio = 0.25;
    bool locked = false;
    Rarity rarity = Rarity::COMMON;
    std::vector<Item> items;
    std::optional<int> limit;
    std::shared_ptr<Owner> owner;
    std::map<std::string, int> counts;
    glm::vec3 position{0.0f};
    std::vector<std::vector<int>> grid;
    std::vector<bool> flags;
    // Both reference fields are listed in ENGINE_FIELDS all the same; the writer leaves them out
    // and the reader passes over their keys.
    Ref<Object> target;               // template references are not part of the JSON
    std::vector<OptRef<Object>> marks;
};
ENGINE_FIELDS(Inventory, title, slots, gold, ratio, locked, rarity, items, limit, owner, counts, position, grid,
              flags, target, marks)

/// Recursive: its depth follows the data, not the type.
struct TreeNode {
    std::vector<TreeNode> children;
};
ENGINE_FIELDS(TreeNode, children)

Inventory FullInventory() {
    Inventory inv;
    inv.title = "Chest \"of\" ünïcode";
    inv.slots = 255;
    inv.gold = -9'000'000'000'000'000'000;
    // One third has no short decimal form, so the exact comparison after reading fails if the
    // writer drops digits.
    inv.ratio = 1.0 / 3.0;
    inv.locked = true;
    inv.rarity = Rarity::EPIC;
    inv.items = {{"sword", 2, 3.5f}, {"potion", 10, 0.1f}};
    inv.limit = 40;
    inv.owner = std::make_shared<Owner>(Owner{"Ada", -3});
    inv.counts = {{"red", 1}, {"blue", 2}};
    inv.position = {1.5f, -2.0f, 1e-3f};
    inv.grid = {{1, 2}, {}, {3}};
    inv.flags = {true, false, true};
    return inv;
}

TEST(JsonRecordTest, NestedRecordRoundTrips) {
    const Inventory original = FullInventory();
    const std::string text = ToJson(original);
    Inventory read;
    ASSERT_TRUE(FromJson(read, text)) << text;
    EXPECT_EQ(read.title, original.title);
    EXPECT_EQ(read.slots, 255);
    EXPECT_EQ(read.gold, original.gold);
    EXPECT_EQ(read.ratio, original.ratio);
    EXPECT_TRUE(read.locked);
    EXPECT_EQ(read.rarity, Rarity::EPIC);
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[1].id, "potion");
    EXPECT_EQ(read.items[1].q, 10);
    // Compared without a tolerance: the text must give back the same float, not a near one.
    EXPECT_EQ(read.items[1].weight, 0.1f);
    EXPECT_EQ(read.limit, 40);
    ASSERT_NE(read.owner, nullptr);
    EXPECT_EQ(read.owner->name, "Ada");
    EXPECT_EQ(read.owner->level, -3);
    EXPECT_EQ(read.counts, original.counts);
    EXPECT_EQ(read.position, original.position);
    EXPECT_EQ(read.grid, original.grid);
    EXPECT_EQ(read.flags, original.flags);
    // Writing the read record again must give the same text, which also covers the fields not
    // compared one by one above.
    EXPECT_EQ(ToJson(read), text);

    // Empty values come back empty rather than as defaults.
    read.limit.reset();
    read.owner.reset();
    read.items.clear();
    // Starting from a full record makes the nulls do work. If the reader treated null as a missing
    // key, limit would still be 40 and owner would still be set.
    Inventory again = FullInventory();
    ASSERT_TRUE(FromJson(again, ToJson(read)));
    EXPECT_EQ(again.limit, std::nullopt);
    EXPECT_EQ(again.owner, nullptr);
    EXPECT_TRUE(again.items.empty());
}

TEST(JsonRecordTest, WritesKeysInDeclarationOrderAndSkipsReferences) {
    // The float is written in its own shortest form; widened to double first, 0.1f would come out
    // as 0.10000000149011612.
    EXPECT_EQ(ToJson(Item{"a", 3, 0.1f}), R"({"id":"a","q":3,"weight":0.1})");
    EXPECT_EQ(ToJson(Owner{}, 2), "{\n  \"name\": \"nobody\",\n  \"level\": 0\n}");
    const auto value = ToJsonValue(Inventory{});
    std::vector<std::string> keys;
    for (const auto& [key, v] : value.items()) keys.push_back(key);
    // Thirteen keys for fifteen declared fields: target and marks are missing. The order can be
    // checked because ordered_json keeps keys as they were inserted.
    EXPECT_EQ(keys, (std::vector<std::string>{"title", "slots", "gold", "ratio", "locked", "rarity", "items", "limit",
                                              "owner", "counts", "position", "grid", "flags"}));
    EXPECT_EQ(value["rarity"], 0);
    EXPECT_EQ(value["owner"], nullptr);
    EXPECT_EQ(value["position"], nlohmann::ordered_json::parse("[0.0,0.0,0.0]"));
}

TEST(JsonRecordTest, MissingKeysKeepValuesAndUnknownKeysAreIgnored) {
    // Starting from filled values shows that keys absent from the text keep what the record held,
    // not the defaults of its type.
    Inventory inv = FullInventory();
    const auto result = FromJson(inv, R"({"gold": 5, "unknownKey": {"deep": [1, [2, {"x": null}]]},
                                         "items": [{"id": "new"}], "target": "Frame/Button", "marks": [1]})");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(inv.gold, 5);
    EXPECT_EQ(inv.title, "Chest \"of\" ünïcode");
    EXPECT_EQ(inv.limit, 40);
    ASSERT_EQ(inv.items.size(), 1u);   // a list is replaced whole; new elements start from defaults
    EXPECT_EQ(inv.items[0].q, 1);
    EXPECT_TRUE(inv.target.IsNull());
}

TEST(JsonRecordTest, SharedRecordsAreReplacedNotWrittenThrough) {
    auto shared = std::make_shared<Owner>(Owner{"row", 1});
    Inventory inv;
    inv.owner = shared;
    ASSERT_TRUE(FromJson(inv, R"({"owner": {"level": 7}})"));
    EXPECT_EQ(shared->level, 1);   // other holders of the row still see it unchanged
    // The text gives only level, so the name shows that the new Owner began as a copy of the old
    // one. The reader has to copy, change the copy and then swap the pointer.
    EXPECT_EQ(inv.owner->name, "row");
    EXPECT_EQ(inv.owner->level, 7);
}

TEST(JsonRecordTest, BadInputFailsAndLeavesTheRecordUnchanged) {
    // The lists sit inside one object, so the depth is levels + 1. With 63 lists it is 64 and
    // passes; with 64 lists it is 65. The text before the first bracket is 30 characters long,
    // which puts the 64th bracket, the one refused, at column 94.
    auto nested = [](int levels) {
        return R"({"title": "changed", "extra": )" + std::string(levels, '[') + std::string(levels, ']') + "}";
    };
    struct Case {
        const char* name;
        std::string text;
        const char* errorPart;   // empty when the input is valid
    };
    // Positions count from 1. The truncated text has 38 characters, so its fault lies at column
    // 39, just past the end. A 20-character object followed by a NUL is refused at column 21, and
    // after a line break the column starts again. Faults of type or range are named by path
    // instead, with list indexes in brackets and map keys in quotes. Strings that hold a NUL are
    // given a length or joined from parts, since a plain literal would end at it.
    const Case cases[] = {
        {"truncated", R"({"title": "changed", "items": [{"id": )", "line 1, column 39"},
        {"not JSON", "{'title': 1}", "line 1, column 2"},
        {"bad UTF-8", "{\"title\": \"\xff\"}", "invalid JSON"},
        {"top level not an object", "[1, 2]", "(root): expected object"},
        {"wrong type deep in a list",
         R"({"title": "changed", "items": [{"id": "a"}, {"id": "b"}, {"id": "c", "q": "7"}]})", "items[2].q: expected integer"},
        {"fraction for an integer", R"({"title": "changed", "gold": 1.5})", "gold: expected integer"},
        {"uint8 one past max", R"({"title": "changed", "slots": 256})", "slots: value out of range"},
        {"uint8 negative", R"({"title": "changed", "slots": -1})", "slots: value out of range"},
        {"int64 one past max", R"({"title": "changed", "gold": 9223372036854775808})", "gold: value out of range"},
        {"enum out of range", R"({"title": "changed", "rarity": 256})", "rarity: value out of range"},
        {"float out of range", R"({"title": "changed", "items": [{"weight": 1e39}]})", "items[0].weight: value out of range"},
        {"string for a bool", R"({"title": "changed", "locked": "true"})", "locked: expected boolean"},
        {"null for a string", R"({"title": null})", "title: expected string"},
        {"map value", R"({"title": "changed", "counts": {"red": 1, "blue": true}})", R"(counts["blue"]: expected integer)"},
        {"vector size", R"({"title": "changed", "position": [1, 2]})", "position: expected array of 3 numbers"},
        {"inside shared record", R"({"title": "changed", "owner": {"name": 5}})", "owner.name: expected string"},
        {"inside optional", R"({"title": "changed", "limit": "none"})", "limit: expected integer"},
        {"nested list", R"({"title": "changed", "grid": [[1], [2, "x"]]})", "grid[1][1]: expected integer"},
        {"nesting at the limit", nested(JSON_MAX_DEPTH - 1), ""},
        {"nesting one past the limit", nested(JSON_MAX_DEPTH), "nesting deeper than 64 at line 1, column 94"},
        {"NUL then more", std::string(R"({"title": "changed"})") + '\0' + R"({"title": 5})", "NUL byte at line 1, column 21"},
        {"empty object then NUL and junk", std::string("{}\0\xFF junk", 9), "NUL byte at line 1, column 3"},
        {"NUL on a later line", std::string("{\n\"title\": \"a\0\"}", 16), "NUL byte at line 2, column 12"},
        {"trailing bytes", R"({"title": "changed"} x)", "expected end of input"},
        {"a second value", R"({"title": "changed"} {"title": "again"})", "expected end of input"},
        {"number too large for a double", R"({"title": "changed", "items": [{"id": "a"}, {"weight": 1e400}]})",
         "items[1].weight: number out of range: 1e400"},
        {"raw bytes quoted escaped", "{\"title\": \xFF\x01}", "last read: '\"title\": \\xFF'"},
        {"long token cut", "{\"title\": \"" + std::string(100000, 'a') + "\x01\"}", " bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inventory inv = FullInventory();
        const JsonResult result = FromJson(inv, c.text);
        // The one row without an error text is the valid one; there the changed title proves that
        // the input was really read.
        if (*c.errorPart == '\0') {
            EXPECT_TRUE(result) << result.error;
            EXPECT_EQ(inv.title, "changed");
            continue;
        }
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        // The last case holds a token of 100000 bytes, so quoting it whole would break this bound
        // by far.
        EXPECT_LT(result.error.size(), 400u) << "quoted input is cut";
        // Many of the texts set the title before the fault, so a reader that wrote straight into
        // the record would leave "changed" behind.
        EXPECT_EQ(ToJson(inv), ToJson(FullInventory()));
    }
}

TEST(JsonRecordTest, InputOverTheSizeCapIsRefused) {
    const std::string text = R"({"title": "changed"})";
    Inventory inv;
    // The cap is inclusive: a text of exactly that many bytes is read, and one byte less is
    // refused.
    EXPECT_TRUE(FromJson(inv, text, text.size()));
    // The first read left "changed" here, so another value is needed to see whether the refused
    // read wrote anything.
    inv.title = "kept";
    const JsonResult result = FromJson(inv, text, text.size() - 1);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("over the limit"), std::string::npos) << result.error;
    EXPECT_EQ(inv.title, "kept");
}

TEST(JsonRecordTest, ParsedValuesAreReadWithTheSameChecks) {
    // A value built in code has no text nesting check; the reader caps recursive records itself.
    auto deep = [](int levels) {
        nlohmann::json node = nlohmann::json::object();
        // Each turn wraps the node in a list and an object, so the depth is 2 * levels + 1: 31
        // turns give 63 and 32 give 65. A depth of exactly 64 cannot be built this way.
        for (int i = 0; i < levels; ++i) node = nlohmann::json{{"children", nlohmann::json::array({node})}};
        return node;
    };
    TreeNode tree;
    EXPECT_TRUE(FromJson(tree, deep(JSON_MAX_DEPTH / 2 - 1)));   // 63 levels: objects and lists alternate
    const JsonResult result = FromJson(tree, deep(JSON_MAX_DEPTH / 2));   // 65 levels
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("nesting deeper than 64"), std::string::npos) << result.error;

    Inventory inv;
    // Integers built in code are signed even when positive.
    EXPECT_TRUE(FromJson(inv, nlohmann::json{{"slots", 200}, {"ratio", 2}}));
    EXPECT_EQ(inv.slots, 200);
    // A whole number is accepted for a double field, while a fraction for an integer field is
    // refused in the table above.
    EXPECT_EQ(inv.ratio, 2.0);
    // 300 is past the 255 of an eight-bit field; the 200 read just before must remain.
    EXPECT_FALSE(FromJson(inv, nlohmann::json{{"slots", 300}}));
    EXPECT_EQ(inv.slots, 200);
}

TEST(JsonRecordTest, WritingNeverThrowsOnBadUtf8) {
    Inventory inv;
    inv.title = "bad \xff byte";
    std::string text;
    // The JSON library's dump throws on invalid UTF-8 unless told otherwise, so the writer has to
    // ask for replacement.
    ASSERT_NO_THROW(text = ToJson(inv));
    Inventory read;
    ASSERT_TRUE(FromJson(read, text));
    EXPECT_EQ(read.title, "bad \xEF\xBF\xBD byte");   // U+FFFD in place of the bad byte
}

} // namespace
} // namespace engine
