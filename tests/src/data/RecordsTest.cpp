// Table rows, client records and wire records: defaults, JSON keys and the record rules.
#include <gtest/gtest.h>

#include "TestTables.h"
#include "data/N_Battle.h"
#include "data/N_Daily.h"
#include "data/N_Packet.h"
#include "data/N_Social.h"
#include "data/N_PostLogin.h"
#include "data/P_User.h"
#include "data/TableLoader.h"
#include "engine/io/JsonRecord.h"

namespace {

// FromJson writes only the members whose keys are in the text, so what is checked here is the
// value each record has from its own construction. Those defaults differ: 999 for a skill index,
// -1 for several packet numbers, 0 or an empty string elsewhere.
TEST(RecordsTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    B_TorqaEvo evo;
    ASSERT_TRUE(engine::FromJson(evo, R"({"gh":"GH001","kid":"GD001","zz":5})"));
    EXPECT_EQ(evo.KiloPartID(), "");
    EXPECT_EQ(evo.KiloID(), "GD001");

    N_DailyLogin day;
    ASSERT_TRUE(engine::FromJson(day, R"({"id":3})"));
    EXPECT_EQ(day.Date(), "");
    EXPECT_EQ(day.r, "");

    N_SkillCancellation cancel;
    EXPECT_EQ(cancel.index, 999);

    N_Packet packet;
    EXPECT_EQ(packet.status, -1);
    EXPECT_EQ(packet.em, -1);
    EXPECT_EQ(packet._msg, -1);
    EXPECT_EQ(packet.idx, 0);
    EXPECT_EQ(packet.code, N_Constants::REQUEST::CODE::NONE);
    for (const std::string* text : {&packet.msg, &packet.j, &packet.j1, &packet.j2, &packet.j3}) EXPECT_EQ(*text, "");
    EXPECT_FALSE(packet.obj.has_value());

    N_PingPong ping;
    EXPECT_EQ(ping.latency, -1);
    P_StageMultiplier multiplier;
    EXPECT_EQ(multiplier.i, -1);
}

TEST(RecordsTest, WireRecordsReadTheirKeys) {
    N_Effect effect;
    ASSERT_TRUE(engine::FromJson(effect, R"({"v":4,"s":5,"f":2.5,"op":2,"dh":3,"executedOn":12345678901234})"));
    EXPECT_EQ(effect.EffectModifier(), Enums::EFFECT_MODIFIER::TRANSFORM);
    // The single number "f" sits behind three accessors, so 2.5 comes back as alpha, interval and
    // distance alike.
    EXPECT_FLOAT_EQ(effect.Alpha(), 2.5f);
    EXPECT_FLOAT_EQ(effect.Interval(), 2.5f);
    EXPECT_FLOAT_EQ(effect.Distance(), 2.5f);
    EXPECT_EQ(effect.Operator(), Enums::OPERATOR::SUBSTRACT);
    // 12345678901234 does not fit in 32 bits, so this fails if the field is ever narrowed to an
    // int.
    EXPECT_EQ(effect.executedOn, 12345678901234);

    N_BattleResult result;
    ASSERT_TRUE(engine::FromJson(result, R"({"sid":"SE001","r":1,"its":[{"id":"IM001","q":5}],"nbi":{"bt":30}})"));
    ASSERT_EQ(result.Items().size(), 1u);
    EXPECT_EQ(result.Items()[0].ItemID(), "IM001");
    EXPECT_EQ(result.Information().BattleTime(), 30);

    N_PostLogin post;
    ASSERT_TRUE(engine::FromJson(post, R"({"Items":"IM001,5","TorqasE":"GD001","AugChipsE":"0;-1"})"));
    EXPECT_EQ(post.Items, "IM001,5");
    EXPECT_EQ(post.AugChipsE, "0;-1");

    // A value of the wrong type is refused as a whole, naming where.
    N_Social social;
    const engine::JsonResult bad = engine::FromJson(social, R"({"nn":"Ada","id":"seven"})");
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("id"), std::string::npos);
    // "nn" is valid and stands before the bad "id", yet it is not kept: a refused record leaves
    // the target without a partial fill.
    EXPECT_EQ(social.nn, "");
}

TEST(RecordsTest, OnlineMeansExactlyOne) {
    // IsOnline compares with 1 and does not test for non-zero, which is why 2 and -1 both count as
    // offline.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [io, online] : cases) {
        SCOPED_TRACE(io);
        N_Social social;
        social.SetIO(io);
        EXPECT_EQ(social.IsOnline(), online);
    }
    P_User user;
    user.SetNC(0);
    EXPECT_FALSE(user.IsNewConnection());
    // Unlike the online flag, this one takes 2 as true as well.
    user.SetNC(2);
    EXPECT_TRUE(user.IsNewConnection());
}

// ToString prints the JSON keys of a record, not its C++ member names, and nests contained records
// in the same form without spaces.
TEST(RecordsTest, InspectorPrintsKeysAsFieldNames) {
    N_Item item("IM001", 5);
    EXPECT_EQ(item.ToString(), R"({"id":"IM001","q":5})");
    N_Items items;
    items.c = {item};
    EXPECT_EQ(items.ToString(), R"({"c":[{"id":"IM001","q":5}]})");
}

TEST(RecordsTest, SmallTableLookupsAnswerNoneForUnknownIds) {
    const DatabaseTables tables = testtables::MakeTables();
    EXPECT_EQ(tables.ranks.GetByID(2)->Name(), "Mega");
    EXPECT_FALSE(tables.ranks.GetByID(4));
    EXPECT_EQ(tables.torqaHeaders.GetByID("GH002")->Name(), "Cinder");
    EXPECT_FALSE(tables.torqaHeaders.GetByID(""));

    B_Vfxs vfxs;
    // Two rows share VX001: the first one wins. An unknown id gives an empty string instead of a
    // null, and so does a table without rows.
    ASSERT_TRUE(engine::FromJson(vfxs, R"({"c":[{"id":"VX001","sn":"skill_001"},{"id":"VX001","sn":"later"}]})"));
    EXPECT_EQ(vfxs.GetSfxByID("VX001"), "skill_001");
    EXPECT_EQ(vfxs.GetSfxByID("VX404"), "");
    EXPECT_EQ(B_Vfxs().GetSfxByID("VX001"), "");
}

TEST(RecordsTest, VectorsReadThreeDecimalParts) {
    struct Case {
        const char* text;
        glm::vec3 expected;
    };
    // Spaces around a part are accepted, and parts after the third are ignored, so "1,2,3,4" gives
    // (1, 2, 3). Fewer than three parts, or one part that is not a finite number, gives the zero
    // vector as a whole: "1,x,3" does not keep its 1 and 3. Exponents, a plus sign and a bare ".5"
    // are read as usual.
    const Case cases[] = {
        {"1.5,0,-2", {1.5f, 0.0f, -2.0f}}, {"1.5,0", {0, 0, 0}},     {"", {0, 0, 0}},
        {"1, 2 ,3", {1, 2, 3}},            {"1,2,3,4", {1, 2, 3}},   {"1,x,3", {0, 0, 0}},
        {"1,2,nan", {0, 0, 0}},            {"1e2,+2,.5", {100, 2, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(P_Vfx::toVector3(c.text), c.expected);
    }
}

// A prepared Torqa gets the skills listed in "s", in that order, and then SH043. An empty list
// therefore gives 1 skill, and the two ids of GD002 give 3, with SH043 at index 2.
TEST(RecordsTest, EveryTorqaOwnsItsSkillsWithTheBasicAttackLast) {
    const DatabaseTables tables = testtables::MakeTables();
    const auto plain = tables.GetPTorqaByIDRef("GD001");   // "s" is empty
    ASSERT_EQ(plain->skills.size(), 1u);
    EXPECT_EQ(plain->skills[0]->id, "SH043");

    const auto two = tables.GetPTorqaByIDRef("GD002");     // "SH001,SH002"
    ASSERT_EQ(two->skills.size(), 3u);
    EXPECT_EQ(two->skills[0]->id, "SH001");
    EXPECT_EQ(two->skills[2]->id, "SH043");
    // The table text carries a backslash followed by the letter n, which JSON reading leaves as
    // two characters; the prepared skill has a real line break in their place.
    EXPECT_EQ(two->skills[0]->description, "A\nB");
    // The details are the rows whose "h" names the skill: SD001 and SD002 both name SH001.
    EXPECT_EQ(two->skills[0]->skillDetails.size(), 2u);
    EXPECT_EQ(two->skills[0]->skillVfx, (std::vector<std::string>{"VX001", "VX002"}));
    EXPECT_EQ(two->GetSKillByID("SH002")->cooldown, 10);
    EXPECT_FALSE(two->GetSKillByID("SH404"));

    const auto other = tables.GetPTorqaByIDRef("GD004");   // "SH001,SH404," names one unknown skill
    // SH404 has no row and the trailing comma names nothing, so neither leaves a null entry: SH001
    // plus SH043 makes 2.
    ASSERT_EQ(other->skills.size(), 2u);
    // Both Torqas list SH001, but each has its own skill object, so changing the state of one does
    // not reach the other.
    EXPECT_NE(other->skills[0], two->skills[0]);
    EXPECT_EQ(other->Name(), "Cinder");
    EXPECT_EQ(other->HeaderId(), "GH002");
}

// Only skill headers and Torqa details are filled here, without a row for SH043. Nothing is
// appended then, so GD002 ends with an empty list and not with a null skill, and Name() has to
// cope with a Torqa whose header is null.
TEST(RecordsTest, ATorqaWithoutTheBasicAttackInTheTablesHasNoEmptySkill) {
    DatabaseTables tables;
    testtables::Parse(tables, "B_SkillHeaders", R"({"c":[{"id":"SH001"}]})");
    testtables::Parse(tables, "B_TorqaDetails", R"({"c":[{"id":"GD001","s":"SH001"},{"id":"GD002","s":""}]})");
    tables.BuildPreparedArrays();
    ASSERT_EQ(tables.GetPTorqaByIDRef("GD001")->skills.size(), 1u);
    EXPECT_TRUE(tables.GetPTorqaByIDRef("GD002")->skills.empty());
    EXPECT_FALSE(tables.GetPTorqaByIDRef("GD001")->header);
    EXPECT_EQ(tables.GetPTorqaByIDRef("GD001")->Name(), "");
}

TEST(RecordsTest, StagesResolveEnemiesDropsAndUnlocks) {
    const DatabaseTables tables = testtables::MakeTables();
    const auto gauntlet = tables.GetPStageByID("SE002");   // "GD001;GD999;GD002"
    // GD999 has no row and is left out while the order of the others stays, so three listed ids
    // give two enemies.
    ASSERT_EQ(gauntlet->enemies.size(), 2u);
    EXPECT_EQ(gauntlet->enemies[0]->id, "GD001");
    EXPECT_EQ(gauntlet->enemies[1]->id, "GD002");
    EXPECT_EQ(gauntlet->enemies[0], tables.GetPTorqaByIDRef("GD001"));   // shared
    EXPECT_EQ(gauntlet->type->ID(), 2);
    ASSERT_TRUE(gauntlet->stageDrop);
    // Drops are joined in two steps: the drop header is found by stage id, then the details by
    // that header's id. SE002 has header 2, which one detail row names; SE001 has header 1, named
    // by two.
    EXPECT_EQ(gauntlet->stageDrop->details.size(), 1u);

    const auto first = tables.GetPStageByID("SE001");
    // Splitting an empty "u" gives a list with one empty string, not an empty list, so code that
    // walks unlockInfos has to expect an empty id.
    EXPECT_EQ(first->unlockInfos, std::vector<std::string>{""});
    EXPECT_EQ(first->stageDrop->details.size(), 2u);
    EXPECT_EQ(first->stageDrop, tables.GetPStageDropByStageID("SE001"));
    EXPECT_EQ(tables.GetPStageByID("SE003")->unlockInfos, (std::vector<std::string>{"SE001", "SE002"}));
    EXPECT_FALSE(tables.GetPStageByID("SE003")->stageDrop);
    EXPECT_FALSE(tables.GetPStageDropByStageID("SE003"));
}

// The item, stage and "Ref" lookups return the same object each time, so a change through them is
// seen by all holders. GetPTorqaByID and GetPSkillByID build a new copy per call, including the
// header, skills and skill details below it.
TEST(RecordsTest, LookupsShareOrCopyAsEachSays) {
    const DatabaseTables tables = testtables::MakeTables();
    EXPECT_EQ(tables.GetPItemByID("IM001"), tables.GetPItemByID("IM001"));
    EXPECT_EQ(tables.GetPTorqaByIDRef("GD002"), tables.GetPTorqaByIDRef("GD002"));
    EXPECT_EQ(tables.GetPStageByID("SE001"), tables.GetPStageByID("SE001"));

    const auto a = tables.GetPTorqaByID("GD002");
    const auto b = tables.GetPTorqaByID("GD002");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The pointers differ, so equality of content is compared through the printed text.
    EXPECT_EQ(a->ToString(), b->ToString());
    EXPECT_EQ(a->ToString(), tables.GetPTorqaByIDRef("GD002")->ToString());
    EXPECT_NE(a->header, tables.GetPTorqaByIDRef("GD002")->header);
    EXPECT_NE(a->skills[0], b->skills[0]);
    // One copy is changed at three depths: a plain number, a field inside a skill, and the skill
    // list itself. The second copy and the shared object must show none of it; 120 is the "atk" of
    // GD002 in the table.
    a->attack = 1;
    a->skills[0]->isReady = false;
    a->skills.pop_back();
    EXPECT_EQ(b->attack, 120);
    EXPECT_TRUE(b->skills[0]->isReady);
    EXPECT_EQ(tables.GetPTorqaByIDRef("GD002")->skills.size(), 3u);
    EXPECT_TRUE(tables.GetPSkillByID("SH001")->isReady);

    const auto s1 = tables.GetPSkillByID("SH001");
    const auto s2 = tables.GetPSkillByID("SH001");
    EXPECT_NE(s1, s2);
    EXPECT_NE(s1->skillDetails[0], s2->skillDetails[0]);
    EXPECT_FALSE(tables.GetPSkillByID("SH404"));
    EXPECT_FALSE(tables.GetPTorqaByID("GD404"));
}

TEST(RecordsTest, ATableFileIsAnObjectWithRowsUnderC) {
    struct Case {
        const char* name;
        const char* text;
        const char* errorPart;
    };
    // Each text fails at a different stage: JSON syntax, the outer object, the type of "c", then a
    // single field. Field errors carry the row index and key, such as c[0].t for the first row.
    // 99999999999 is a valid JSON number but too large for a 32-bit field.
    const Case cases[] = {
        {"not JSON", "{\"c\":[", "parse"},
        {"an array", "[1,2]", "\"c\""},
        {"no rows", "{\"rows\":[]}", "\"c\""},
        {"rows not an array", "{\"c\":{}}", "\"c\""},
        {"wrong type", "{\"c\":[{\"id\":\"IM001\",\"t\":\"three\"}]}", "c[0].t"},
        {"out of range", "{\"c\":[{\"id\":\"IM001\",\"sp\":99999999999}]}", "c[0].sp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseTables tables;
        // One row is loaded first, so a failed parse that had cleared or replaced the table would
        // show in the row count.
        testtables::Parse(tables, "B_Items", R"({"c":[{"id":"IM001"}]})");
        std::string error;
        EXPECT_EQ(TableLoader::ParseTable("B_Items", c.text, tables, error), TableLoader::Outcome::FAILED);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_EQ(tables.items.c.size(), 1u);   // unchanged
    }
    DatabaseTables tables;
    std::string error;
    // An unknown type has its own outcome, and it takes precedence even though "{}" also lacks the
    // rows a table needs.
    EXPECT_EQ(TableLoader::ParseTable("B_Nothing", "{}", tables, error), TableLoader::Outcome::UNKNOWN_TYPE);
}

TEST(RecordsTest, NullRowsAreDroppedExceptInTheLabelTable) {
    DatabaseTables tables;
    testtables::Parse(tables, "B_Items", R"({"c":[null,{"id":"IM001"},null]})");
    testtables::Parse(tables, "B_UIs", R"({"c":[null,{"n":"lbl_a","co":"A"}]})");
    EXPECT_EQ(tables.items.c.size(), 1u);
    ASSERT_EQ(tables.uis.c.size(), 2u);
    // The label table keeps null rows, so later rows hold their position, and a lookup by name has
    // to step over the null ahead of lbl_a. The item table drops both of its nulls and keeps 1
    // row.
    EXPECT_FALSE(tables.uis.c[0]);
    EXPECT_EQ(tables.uis.GetContentByName("lbl_a"), "A");
}

} // namespace
