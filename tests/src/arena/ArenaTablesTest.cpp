/*
 * Checks the arena's data tables in two ways: plain tests call the level, id and label lookups on
 * tables built in memory, and fixture tests run the loader over a data folder and inspect what it
 * leaves behind. Load starts the Init routine on a new host object and steps frames until
 * initDone, so results are read after it returns. Tests with their own data swap in a folder,
 * write the index dbs.txt and the JSON files, announce the errors they provoke, and then load that
 * folder by its path.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "arena/B_Stage_Rondix.h"
#include "arena/B_UI_Rondix.h"
#include "arena/DatabaseManager_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using arena::B_Stages_Rondix;
using arena::DatabaseManager_Rondix;

TEST(ArenaLevelRowsTest, LevelsPastTheTableCycleThroughItsLastTen) {
    struct Case {
        int level;
        int rows;
        int expected;
    };
    // A level past the end becomes a place among the last ten rows. With 30 rows the cycle covers
    // 21 to 30: level 31 is one past the end and gives 21, and 1000 is 970 past the end, 97 full
    // cycles, so it gives 30. A table of five rows cycles through all five, so 6 gives 1. Levels
    // below 1 count as level 1.
    const Case cases[] = {
        {30, 30, 30}, {31, 30, 21}, {39, 30, 29}, {40, 30, 30}, {41, 30, 21}, {1000, 30, 30},
        {1, 30, 1},   {0, 30, 1},   {-7, 30, 1},
        // Tables of another length cycle through their own last ten levels.
        {26, 25, 16}, {35, 25, 25}, {36, 25, 16}, {6, 5, 1}, {7, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.rows));
        EXPECT_EQ(B_Stages_Rondix::WrapLevel(c.level, c.rows), c.expected);
    }

    B_Stages_Rondix table;
    for (int s = 1; s <= 30; ++s) {
        auto row = std::make_shared<arena::B_Stage_Rondix>();
        row->s = s;
        table.c.push_back(row);
    }
    EXPECT_EQ(table.GetStage(31)->s, 21);
    EXPECT_EQ(table.GetStage(-1)->s, 1);
    table.c.erase(table.c.begin() + 20);   // no level 21 any more: 29 rows
    // With 29 rows left, level 21 is still inside the table and is not wrapped. Position 20 now
    // holds the row whose s is 22, so a null result shows that rows are matched by s and not by
    // position.
    EXPECT_EQ(table.GetStage(21), nullptr);
    // An empty table has no row to wrap to, so the lookup must return null.
    EXPECT_EQ(B_Stages_Rondix().GetStage(1), nullptr);
}

TEST(ArenaLevelRowsTest, BotsAreDrawnFromTheKiloAndGigaFormsOnly) {
    // Ids run in groups of three, and the second of each group is left out: 51 numbers make 17
    // groups, and 51 - 17 leaves 34 ids.
    const std::vector<std::string> ids = DatabaseManager_Rondix::BuildTorqaIds(51);
    ASSERT_EQ(ids.size(), 34u);
    EXPECT_EQ(ids[0], "GD001");
    EXPECT_EQ(ids[1], "GD003");
    EXPECT_EQ(ids[2], "GD004");
    EXPECT_EQ(ids.back(), "GD051");
    // Dropping the two letters leaves the number, and a remainder of 2 marks a middle form: 2, 5,
    // 8 and so on up to 50.
    for (const std::string& id : ids) EXPECT_NE(std::stoi(id.substr(2)) % 3, 2) << id;
}

TEST(ArenaLevelRowsTest, LabelsGiveTheirTextWithLineBreaksOrTheKey) {
    arena::B_UIs_Rondix labels;
    EXPECT_EQ(labels.GetContentByName("lbl_go"), "lbl_go") << "no table yet";
    // The C++ literal holds a backslash followed by the letter n, two characters as a table file
    // would deliver them. The lookup turns the pair into one real line break.
    labels.c.push_back(std::make_shared<arena::B_UI_Rondix>(arena::B_UI_Rondix{"lbl_go", "Ready\\nGo"}));
    // A second row with the same key must not replace the first, so the lookup has to stop at the
    // first match.
    labels.c.push_back(std::make_shared<arena::B_UI_Rondix>(arena::B_UI_Rondix{"lbl_go", "second"}));
    EXPECT_EQ(labels.GetContentByName("lbl_go"), "Ready\nGo");
    EXPECT_EQ(labels.GetContentByName("LBL_GO"), "LBL_GO") << "keys compare exactly";
    EXPECT_EQ(labels.GetContentByName("lbl_missing"), "lbl_missing");
}

/// The table loader on its own, over data folders the test writes.
class ArenaTableLoadTest : public arena::testing::ArenaTest {
protected:
    /// Runs the loader over `folder` to its end.
    engine::Ref<DatabaseManager_Rondix> Load(const std::string& folder) {
        const engine::Ref<engine::GameObject> host = engine::GameObject::Create("Tables");
        const engine::Ref<DatabaseManager_Rondix> tables = host->AddComponent<DatabaseManager_Rondix>();
        StepFrames(1);
        // Init is a routine that advances with the frames, so starting it is not enough. The limit
        // of 200 frames keeps a loader that does not finish from hanging the test run.
        tables->StartRoutine(tables->Init(folder));
        for (int i = 0; i < 200 && !tables->initDone; ++i) StepFrames(1);
        // EXPECT is used here because a gtest ASSERT cannot leave a function that returns a value.
        // A caller therefore goes on even when the load did not finish.
        EXPECT_TRUE(tables->initDone);
        return tables;
    }
    void Write(const std::filesystem::path& folder, const std::string& file, const std::string& text) {
        arena::testing::ArenaAssets::WriteFile(folder / file, text);
    }
};

TEST_F(ArenaTableLoadTest, ShippedTablesHoldWhatTheArenaNeeds) {
    // An empty folder name selects the default tables, which the DBPath check below confirms.
    const engine::Ref<DatabaseManager_Rondix> tables = Load("");
    EXPECT_FALSE(tables->initFailed) << tables->initError;
    EXPECT_EQ(tables->DBPath, "Rondix/DB/");
    EXPECT_EQ(tables->loadedFiles, 10);

    // The loader drops level rows with unusable values, so the count comes first: a shipped row
    // with such a value would show up here as a missing level.
    ASSERT_EQ(tables->stages.c.size(), 30u);
    for (int s = 1; s <= 30; ++s) {
        SCOPED_TRACE("level " + std::to_string(s));
        const auto row = tables->stages.GetStage(s);
        ASSERT_TRUE(row);
        EXPECT_GE(row->e, 3);
        EXPECT_GT(row->sz, 0);
        EXPECT_GT(row->m, 0.0f);
        EXPECT_GT(row->xn, 0);
    }

    // Every bot id is a prepared top with a family name and a rank; 17 families evolve.
    ASSERT_EQ(tables->pTorqas.size(), 34u);
    for (const std::string& id : tables->torqaId) {
        SCOPED_TRACE(id);
        const auto top = tables->GetPTorqaByID(id);
        // A null top ends the test here, before the lines below read through the pointer.
        ASSERT_TRUE(top);
        EXPECT_FALSE(top->name().empty());
        ASSERT_TRUE(top->rank);
        EXPECT_TRUE(top->rank->id == 1 || top->rank->id == 3);
    }
    // The 34 ids are 17 pairs of a Kilo, rank 1, and a Giga, rank 3, and each pair needs one
    // evolution row to join it.
    ASSERT_EQ(tables->torqaEvos.c.size(), 17u);
    for (const auto& evo : tables->torqaEvos.c) {
        EXPECT_EQ(tables->GetPTorqaByID(evo->kid)->rank->id, 1) << evo->kid;
        EXPECT_EQ(tables->GetPTorqaByID(evo->gid)->rank->id, 3) << evo->gid;
    }

    // Sets drop duplicates, so comparing them shows that each listed type occurs at least once and
    // that no other type does. How many rows share a type is left open.
    std::set<int> achievementTypes, questTypes, questDays, loginDays;
    for (const auto& row : tables->achievements.c) achievementTypes.insert(row->type);
    for (const auto& row : tables->dailyQuests.c) {
        questTypes.insert(row->type);
        questDays.insert(row->date);
    }
    for (const auto& row : tables->dailyLogins.c) loginDays.insert(row->day);
    EXPECT_EQ(achievementTypes, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(questTypes, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(questDays.size(), 31u) << "quests on every day of the month";
    // Seven rows together with a set of seven different days mean that each login day has exactly
    // one row.
    EXPECT_EQ(tables->dailyLogins.c.size(), 7u);
    EXPECT_EQ(loginDays, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_GE(tables->players.c.size(), 10u);

    // The label keys the arena's code composes its texts from.
    for (const char* key : {"lbl_participant", "lbl_joined", "lbl_season", "lbl_ready", "lbl_set", "lbl_go", "lbl_left",
                            "lbl_kill", "lbl_killed", "lbl_killed_by", "lbl_earn", "lbl_claim", "lbl_complete", "lbl_day",
                            "lbl_default", "lbl_unlock_in_", "lbl_skin_1", "lbl_skin_14"})
        EXPECT_NE(tables->uis.GetContentByName(key), key) << key;
}

TEST_F(ArenaTableLoadTest, LanguageFoldersLoadTheirOwnLabelsOrFallBackToTheDefault) {
    const engine::Ref<DatabaseManager_Rondix> indonesian = Load("/Rondix/DB_id/");
    EXPECT_FALSE(indonesian->initFailed);
    // DBPath is the requested folder without its leading slash.
    EXPECT_EQ(indonesian->DBPath, "Rondix/DB_id/");
    EXPECT_EQ(indonesian->uis.GetContentByName("lbl_go"), "Mulai");

    // A requested folder without tables is no failure: the loader turns to the default folder, and
    // DBPath names the folder that was really used.
    const engine::Ref<DatabaseManager_Rondix> japanese = Load("/Rondix/DB_jp/");
    EXPECT_FALSE(japanese->initFailed);
    EXPECT_EQ(japanese->DBPath, "Rondix/DB/") << "no Japanese tables ship";
    EXPECT_EQ(japanese->uis.GetContentByName("lbl_go"), "Go");
}

TEST_F(ArenaTableLoadTest, TheIndexDecidesWhatLoadsAndInWhichOrder) {
    const auto folder = assets.ReplaceArenaFolder("DB_test");
    // The forms come before their families, one type is named twice (the later file wins, at the
    // first place), a line without one "|" and an unknown type are passed over, a type with no
    // file name is skipped.
    Write(folder, "dbs.txt",
          "details.json|B_TorqaDetails_Rondix\r\n"
          "players_old.json | B_Players\n"
          "no separator here\n"
          "a|b|c\n"
          "headers.json|B_TorqaHeaders_Rondix\n"
          "extra.json|B_Unknown\n"
          "|B_Ranks_Rondix\n"
          "players.json|B_Players\n");
    // This row points to family GH001 and rank 1. The family is read after it and the ranks have
    // no file, so neither link can be made when the top is prepared.
    Write(folder, "details.json", R"({"c": [{"id": "GD001", "h": "GH001", "rk": 1, "p": 0}]})");
    Write(folder, "headers.json", R"({"c": [{"id": "GH001", "n": "Blaze"}]})");
    Write(folder, "extra.json", R"({"c": []})");
    Write(folder, "players.json", R"({"c": [{"p": "Ace"}, null, {"p": "Bolt"}]})");
    const engine::Ref<DatabaseManager_Rondix> tables = Load("/Rondix/DB_test/");
    EXPECT_FALSE(tables->initFailed) << tables->initError;
    const auto& entries = tables->dbs.Entries();
    // The five entries are the details, the players, the headers, the unknown type and the ranks.
    // The second players line changes the file name of the existing entry and adds none.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].typeName, "B_TorqaDetails_Rondix");
    EXPECT_EQ(entries[1].typeName, "B_Players");
    EXPECT_EQ(entries[1].fileName, "players.json");
    // Of the five entries only the ranks name no file, which leaves four.
    EXPECT_EQ(tables->loadedFiles, 4) << "every named file counts, the unknown one too";
    ASSERT_EQ(tables->pTorqas.size(), 1u);
    EXPECT_EQ(tables->pTorqas[0]->name(), "") << "the family table came later";
    EXPECT_FALSE(tables->pTorqas[0]->rank);
    ASSERT_EQ(tables->players.c.size(), 2u) << "the later file, without its null row";
    // The null between the two rows is dropped and the later rows move up, so Bolt is at place 1.
    EXPECT_EQ(tables->players.c[1]->p, "Bolt");
}

TEST_F(ArenaTableLoadTest, BadLevelRowsAreSkippedAndBrokenTablesReported) {
    const auto folder = assets.ReplaceArenaFolder("DB_test");
    Write(folder, "dbs.txt", "stages.json|B_Stages_Rondix\nranks.json|B_Ranks_Rondix\nevos.json|B_TorqaEvos_Rondix\n"
                             "labels.json|B_UIs_Rondix\n");
    // Level 2 fails on sz 0, level 3 on m 0 and level 4 on its missing xn, which leaves levels 1
    // and 5.
    Write(folder, "stages.json", R"({"c": [
        {"s": 1, "e": 3, "sz": 1, "m": 1.0, "xn": 100},
        {"s": 2, "e": 3, "sz": 0, "m": 1.0, "xn": 100},
        {"s": 3, "e": 3, "sz": 1, "m": 0, "xn": 100},
        {"s": 4, "e": 3, "sz": 1, "m": 1.0},
        {"s": 5, "e": 3, "sz": 1, "m": 1.1, "xn": 140}]})");
    // The id is text where a number is expected, so reading this table fails as a whole.
    Write(folder, "ranks.json", R"({"c": [{"id": "one"}]})");
    Write(folder, "evos.json", R"({"c": [{"gh": "GH001", "kid": "GD001", "gid": "GD003"}]})");
    // Both errors are announced before the load because they are logged while it runs. The second
    // one comes from labels.json, which the index names but the test does not write.
    ExpectError("arena tables: Rondix/DB_test/ranks.json");
    ExpectError("arena tables: the table file Rondix/DB_test/labels.json cannot be read");
    const engine::Ref<DatabaseManager_Rondix> tables = Load("/Rondix/DB_test/");
    EXPECT_TRUE(tables->initFailed);
    // The labels fail after the ranks, yet the error text must still name ranks.json, so a later
    // error may not push out the earlier one.
    EXPECT_NE(tables->initError.find("ranks.json"), std::string::npos) << tables->initError;
    EXPECT_NE(tables->initError.find("c[0].id"), std::string::npos) << "names the row and key";
    ASSERT_EQ(tables->stages.c.size(), 2u);
    EXPECT_EQ(tables->stages.c[1]->s, 5);
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "level 2 has no bot size"));
    EXPECT_TRUE(tables->ranks.c.empty()) << "a broken table is not half read";
    // The evolution lookup reads the evolution table, with or without prepared tops.
    EXPECT_TRUE(tables->pTorqas.empty());
    // The evolution file follows the broken ranks in the index. Finding its row shows that one bad
    // table does not stop the ones after it.
    const auto evo = tables->GetBTorqaEvoByKiloID("GD001");
    ASSERT_TRUE(evo);
    EXPECT_EQ(evo->GigaID(), "GD003");
    evo->gid = "changed";
    EXPECT_EQ(tables->torqaEvos.c[0]->gid, "GD003") << "a private copy";
    // GD003 is the Giga of that row, and the lookup matches the Kilo id alone.
    EXPECT_EQ(tables->GetBTorqaEvoByKiloID("GD003"), nullptr);
}

TEST_F(ArenaTableLoadTest, TopLookupsHandOutPrivateCopies) {
    const engine::Ref<DatabaseManager_Rondix> tables = Load("");
    const auto copy = tables->GetPTorqaByID("GD004");
    ASSERT_TRUE(copy && copy->header);
    const std::string name = copy->name();
    // The name is read through the header, so copying just the outer record would leave the header
    // shared, and this write would rename the top for later callers too.
    copy->header->n = "Renamed";
    copy->price = -1;
    const auto again = tables->GetPTorqaByID("GD004");
    EXPECT_EQ(again->name(), name);
    EXPECT_NE(again->price, -1);
    EXPECT_NE(again->header, copy->header);
    EXPECT_EQ(tables->GetPTorqaByID("GD002"), nullptr) << "a middle form is not an arena top";
    EXPECT_EQ(tables->GetPTorqaByID(""), nullptr);
}

TEST_F(ArenaTableLoadTest, AMissingIndexIsReported) {
    // The default folder is replaced and nothing is written into it, so the index is gone and
    // there is no other folder to fall back to.
    assets.ReplaceArenaFolder("DB");
    ExpectError("the index Rondix/DB/dbs.txt cannot be read");
    const engine::Ref<DatabaseManager_Rondix> tables = Load("");
    EXPECT_TRUE(tables->initFailed);
    EXPECT_TRUE(tables->stages.c.empty());
    EXPECT_EQ(tables->torqaId.size(), 34u) << "the bot ids do not depend on the tables";
}

} // namespace
