/*
 * Checks how the database manager loads a folder of JSON tables, what it reports on the way and
 * what state it is left in when a folder is bad. One fixture loads the tables that come with the
 * game, the other writes small folders and then loads those. Load takes a folder name and returns
 * the progress percentages, after which the tests read state, error, path and tables through Db().
 * A folder that fails is replaced by the English one, so LOADED alone does not prove that the
 * wanted folder was read; DBPath and FellBackFrom tell the two apart. Folders, handlers and
 * expected errors have to be set up before Load runs.
 */
#include "data/X_DatabaseManager.h"

#include <gtest/gtest.h>

#include <set>

#include "DataFolderTest.h"
#include "TestTables.h"
#include "data/TableLoader.h"
#include "data/X_Tractor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/TextHelper.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "foundation/N_Constants.h"

namespace {

using LoadState = X_DatabaseManager::LoadState;

// Tests on this fixture write no tables before they load, so the counts and ids they expect are
// tied to the shipped data and have to change with it.
class ShippedDataTest : public DataFolderTest {
protected:
    ShippedDataTest() : DataFolderTest(true) {}
};

TEST_F(ShippedDataTest, EnglishFolderLoadsWithProgressUpTo100) {
    // The empty name selects the English folder, just as "/DB/" does.
    const std::vector<int> progress = Load("");
    ASSERT_EQ(Db()->State(), LoadState::LOADED) << Db()->Error();
    EXPECT_EQ(Db()->DBPath, "Vexmar/DB/");
    ASSERT_EQ(progress.size(), 35u);
    // Percent drops the fraction: entry 1 of 35 is 2.86 and gives 2, entry 2 is 5.71 and gives 5,
    // entry 34 is 97.1 and gives 97. Only the last entry reaches 100.
    for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i], X_DatabaseManager::Percent(int(i) + 1, 35));
    EXPECT_EQ(progress.front(), 2);
    EXPECT_EQ(progress[1], 5);
    EXPECT_EQ(progress[progress.size() - 2], 97);
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(ShippedDataTest, EnglishFolderAnswersTheWellKnownLookups) {
    Load("/DB/");
    ASSERT_TRUE(Db()->IsLoaded()) << Db()->Error();
    const DatabaseTables& t = Db()->tables;
    for (const char* id : {"IM001", "IM002", "IM003", "IM087", "IM088", "IM089", "IM090", "IM091", "IM092", "IM127",
                           "IM130", "IM160", "IM173", "IM174", "IM175", "IM191", "IM192", "IM993", "IM994", "IM995",
                           "IM996", "IM997", "IM998", "IM999"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Db()->GetPItemByID(id));
    }
    // The set keeps one copy of each type id, so its size counts the distinct kinds in use,
    // however many items share a kind. Items without a type are skipped rather than dereferenced.
    std::set<int> kinds;
    for (const auto& item : t.pItems)
        if (item->type) kinds.insert(item->type->ID());
    EXPECT_EQ(kinds.size(), 15u) << "items of every kind";

    EXPECT_GE(t.torqaHeaders.c.size(), 12u);
    for (const auto& header : t.torqaHeaders.c) {
        SCOPED_TRACE(header->id);
        // Counts the torqas that point back to this header. Each header must have exactly three,
        // so a missing or a surplus row fails here under the header's id.
        int ranks = 0;
        for (const auto& torqa : t.pTorqas) ranks += torqa->HeaderId() == header->id ? 1 : 0;
        EXPECT_EQ(ranks, 3);
    }
    for (const auto& torqa : t.pTorqas) {
        SCOPED_TRACE(torqa->id);
        // The size is asserted first because back() on an empty list is undefined. Two is the
        // minimum since the basic attack comes last and at least one other skill must precede it.
        ASSERT_GE(torqa->skills.size(), 2u);
        EXPECT_EQ(torqa->skills.back()->id, N_Constants::BASIC_ATTACK);
        EXPECT_TRUE(torqa->rank);
    }
    EXPECT_TRUE(Db()->GetPTorqaByIDRef("GD034"));
    EXPECT_TRUE(Db()->GetPVfxByID("VX042"));
    EXPECT_TRUE(Db()->GetPVfxByID("VX999"));
    EXPECT_EQ(t.vfxs.GetSfxByID("VX042"), "hit_wall");

    const auto tutorial = Db()->GetPStageByID(N_Constants::TUTORIAL_STAGE);
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->stageDrop);
    // Pairs the two ids so that stages sharing both rank and kind collapse into one entry. Three
    // ranks with four kinds each make the 12 expected below.
    std::set<std::pair<int, int>> stageKinds;   // rank, kind
    for (const auto& stage : t.pStages) {
        SCOPED_TRACE(stage->id);
        // Has to be an assertion that stops the test, because both pointers are dereferenced for
        // the set below.
        ASSERT_TRUE(stage->rank && stage->type);
        EXPECT_EQ(stage->enemies.size(), static_cast<std::size_t>(stage->totalWave));
        EXPECT_TRUE(stage->stageDrop);
        stageKinds.insert({stage->rank->ID(), stage->type->ID()});
    }
    EXPECT_EQ(stageKinds.size(), 12u) << "arcade and gauntlet, normal and elite, of each rank";
}

TEST_F(ShippedDataTest, EnglishFolderIsCoherent) {
    Load("/DB/");
    ASSERT_TRUE(Db()->IsLoaded()) << Db()->Error();
    const DatabaseTables& t = Db()->tables;
    // Tables refer to each other by id strings, so a mistyped id would still load. The loops from
    // here on look up each reference and print the id that leads nowhere.
    for (const auto& drop : t.stageDropDetails.c) EXPECT_TRUE(t.GetPItemByID(drop->iid)) << drop->iid;
    for (const auto& evo : t.torqaEvos.c) {
        // The list holds pointers, so the row's strings are not copied just to be looped over.
        for (const std::string* id : {&evo->kid, &evo->mid, &evo->gid}) EXPECT_TRUE(t.GetPTorqaByIDRef(*id)) << *id;
        for (const std::string* id : {&evo->mp, &evo->gp}) EXPECT_TRUE(t.GetPItemByID(*id)) << *id;
    }
    for (const auto& skill : t.pSkills) {
        EXPECT_FALSE(skill->skillDetails.empty()) << skill->id;
        for (const std::string& vfx : skill->skillVfx) EXPECT_TRUE(t.GetPVfxByID(vfx)) << vfx;
    }
    for (const auto& codex : t.codexes.c) {
        // The skill id is the last five characters of the field. The text must be at least that
        // long: on a shorter one the subtraction wraps around and substr throws.
        const std::string skillId = codex->e.substr(codex->e.size() - 5);
        EXPECT_TRUE(t.GetPSkillByID(skillId)) << codex->id;
    }
    for (const auto& robot : t.vovozuvDetails.c) EXPECT_TRUE(t.GetPSkillByID(robot->gsid)) << robot->id;
    for (const auto& robot : t.vovozuvHeaders.c) EXPECT_TRUE(t.GetPItemByID(robot->spid)) << robot->id;
    for (const auto& trail : t.trailHeaders.c) EXPECT_TRUE(t.GetPItemByID(trail->oid)) << trail->id;
    // Items reads text of the form "id,count", so a count of 1 is appended to turn the bare id
    // into something it can parse.
    for (const auto& convert : t.converts.c) EXPECT_FALSE(X_Tractor::Items(convert->fid + ",1", t).empty());
    EXPECT_FALSE(t.achievements.c.empty());
    for (const auto& achievement : t.achievements.c)
        EXPECT_EQ(X_Tractor::Items(achievement->r, t).size(), 2u) << achievement->id;
}

TEST_F(ShippedDataTest, EveryLanguageFolderLoadsWithEveryLabelInItsOwnWords) {
    // One label per language, by stored language index, as the folder stores it.
    const char* retry[] = {"Retry", "Coba lagi", "再試行", "다시 시도", "再試", "ลองอีกครั้ง", "重试",
                           "Subukang muli", "Thử lại", "Tentar de novo", "फिर से कोशिश करें"};
    // Stops the build when a language is added without its label here, which would otherwise let
    // the loop read past the end of the array.
    static_assert(std::size(retry) == std::size(X_DatabaseManager::LANGUAGE_FOLDERS));
    std::vector<std::string> englishKeys;
    for (std::size_t index = 0; index < std::size(X_DatabaseManager::LANGUAGE_FOLDERS); ++index) {
        const std::string folder = X_DatabaseManager::LANGUAGE_FOLDERS[index];
        SCOPED_TRACE(folder);
        const std::vector<int> progress = Load(folder);
        ASSERT_TRUE(Db()->IsLoaded()) << Db()->Error();
        EXPECT_EQ(Db()->DBPath, std::string(X_DatabaseManager::DATA_ROOT) + folder);
        // Without this check a broken language folder would pass the two above it in part, since
        // the English fallback also ends in the loaded state.
        EXPECT_EQ(Db()->FellBackFrom(), "");
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 100);
        B_UIs& labels = Db()->tables.uis;
        std::vector<std::string> keys;
        for (const auto& row : labels.c) {
            keys.push_back(row->n);
            // lbl_none is the one label that may be empty; any other empty text counts as a
            // missing translation.
            EXPECT_FALSE(row->co.empty() && row->n != "lbl_none") << row->n;
            EXPECT_TRUE(engine::text::IsValidUtf8(row->co)) << row->n;
        }
        // Index 0 supplies the reference list, and the later folders are compared with it.
        // Comparing vectors checks the order of rows as well as the names.
        if (index == 0) englishKeys = keys;
        EXPECT_EQ(keys, englishKeys) << "every folder has every label, in the same rows";
        EXPECT_EQ(labels.GetContentByName("lbl_retry"), retry[index]);
        // The placeholder must be the same in each language, or the quantity could not be filled
        // in.
        EXPECT_EQ(labels.GetContentByName("lbl_item_quantity"), "x{0}");
    }
}

TEST_F(ShippedDataTest, HindiFolderIsFixedUpOnceForDisplay) {
    Load("/DB_hi/");
    ASSERT_TRUE(Db()->IsLoaded()) << Db()->Error();
    B_UIs& labels = Db()->tables.uis;
    // Held as a copy, since the next call rewrites the label in place.
    const std::string stored = labels.GetContentByName("lbl_retry");
    labels.ChangeHindiGlyphs();
    const std::string fixed = labels.GetContentByName("lbl_retry");
    EXPECT_NE(fixed, stored);
    // A second pass must change nothing. Converting text that is already converted would garble
    // it, so the labels have to remember that it was done.
    labels.ChangeHindiGlyphs();
    EXPECT_EQ(labels.GetContentByName("lbl_retry"), fixed);
}

class X_DatabaseManagerTest : public DataFolderTest {};

/// The progress of a load of `entries` index entries that ends well.
std::vector<int> FullProgress(int entries) {
    // Built with the same Percent the manager offers, so 3 entries give 33, 66, 100. Comparing
    // whole vectors also catches a skipped, repeated or reordered report.
    std::vector<int> progress;
    for (int i = 1; i <= entries; ++i) progress.push_back(X_DatabaseManager::Percent(i, entries));
    return progress;
}

TEST_F(X_DatabaseManagerTest, ProgressCountsEveryEntryOfTheIndex) {
    EXPECT_EQ(X_DatabaseManager::Percent(1, 3), 33);
    EXPECT_EQ(X_DatabaseManager::Percent(2, 3), 66);
    EXPECT_EQ(X_DatabaseManager::Percent(3, 3), 100);
    const auto files = testtables::WithEveryType({{"B_Ranks", R"({"c":[]})"}, {"B_Unheard", R"({"c":[]})"}});
    // WithEveryType fills in the known types that are not listed. B_Ranks is one of them and adds
    // nothing to the count, while B_Unheard is not, hence the one extra file.
    ASSERT_EQ(files.size(), TableLoader::TypeNames().size() + 1);
    WriteFolder("/DB_t/", files);
    EXPECT_EQ(Load("/DB_t/"), FullProgress(static_cast<int>(files.size())));
    EXPECT_TRUE(Db()->IsLoaded());
}

TEST_F(X_DatabaseManagerTest, IndexOrderCannotLeaveLinksUnresolved) {
    // Everything that links to another table comes first.
    auto files = testtables::SmallFolder();
    // Reversing the index puts referring tables ahead of those they refer to. Links resolved while
    // each table is read would come out null, so they must be resolved after all of them are in.
    std::reverse(files.begin(), files.end());
    WriteFolder("/DB_r/", files);
    Load("/DB_r/");
    ASSERT_TRUE(Db()->IsLoaded()) << Db()->Error();
    const auto torqa = Db()->GetPTorqaByIDRef("GD002");
    ASSERT_TRUE(torqa && torqa->header && torqa->rank);
    EXPECT_EQ(torqa->skills.size(), 3u);
    EXPECT_EQ(Db()->GetPItemByID("IM001")->type->Name(), "Currency");
    EXPECT_EQ(Db()->GetPStageByID("SE001")->enemies.size(), 1u);
    EXPECT_TRUE(Db()->GetPStageByID("SE001")->stageDrop);
}

TEST_F(X_DatabaseManagerTest, ALaterIndexLineForATypeWinsAtTheFirstPlace) {
    // The extra index line names a second file for B_Items. It replaces the file name in the
    // existing entry rather than adding an entry, so the progress still has files.size() steps and
    // the new name stands at the front.
    WriteAsset("Vexmar/DB_d/new.json", R"({"c":[{"id":"IM001","n":"New"}]})");
    const auto files = testtables::WithEveryType({{"B_Items", R"({"c":[{"id":"IM001","n":"Old"}]})"}});
    WriteFolder("/DB_d/", files, "new.json|B_Items\n");
    EXPECT_EQ(Load("/DB_d/"), FullProgress(static_cast<int>(files.size())));
    ASSERT_EQ(Db()->dbs.Entries().front().fileName, "new.json");
    EXPECT_EQ(Db()->GetPItemByID("IM001")->name, "New");
}

TEST_F(X_DatabaseManagerTest, AnUnknownTableTypeIsReadAndCounted) {
    // The text under the unknown type is deliberately not JSON: the load succeeds only if it is
    // never parsed. The entry still takes its step in the progress, and the table after it still
    // loads.
    const auto files = testtables::WithEveryType({{"B_Unheard", "not even JSON"}, {"B_Ranks", R"({"c":[{"id":1,"n":"Kilo"}]})"}});
    WriteFolder("/DB_u/", files);
    EXPECT_EQ(Load("/DB_u/"), FullProgress(static_cast<int>(files.size())));
    EXPECT_TRUE(Db()->IsLoaded());
    EXPECT_EQ(Db()->tables.ranks.c.size(), 1u);
}

TEST_F(X_DatabaseManagerTest, ALanguageFolderThatCannotBeReadFallsBackToEnglish) {
    struct Case {
        const char* folder;
        std::string index;   // "" writes no index at all
        std::map<std::string, std::string> files;
        const char* message;
    };
    const std::string good = R"({"c":[]})";
    // Several of these indexes also lack needed tables, yet the message expected is the one about
    // the bad file. In /DB_cut/ the last line breaks off before its type, so B_Audios counts as
    // missing. In /DB_cutname/ the type is cut to an unknown name, so B_AudioTypes is missing too.
    // The /DB_nul/ text is given its length, 8 + 1 + 16 = 25, because a plain C string would end
    // at the NUL in column 9. 1e400 is beyond the range of a double.
    const Case cases[] = {
        {"/DB_noindex/", "", {}, "Vexmar/DB_noindex/dbs.txt cannot be read"},
        {"/DB_empty/", "\n\n# nothing here\n", {}, "Vexmar/DB_empty/dbs.txt names no tables"},
        {"/DB_missing/", "ranks.json|B_Ranks\nitems.json|B_Items\n", {{"ranks.json", good}},
         "Vexmar/DB_missing/items.json (B_Items) cannot be read"},
        {"/DB_broken/", "ranks.json|B_Ranks\nitems.json|B_Items\n", {{"ranks.json", good}, {"items.json", "{\"c\":[{"}},
         "Vexmar/DB_broken/items.json (B_Items): "},
        {"/DB_type/", "items.json|B_Items\n", {{"items.json", R"({"c":[{"id":5}]})"}}, "c[0].id: expected string"},
        {"/DB_rows/", "items.json|B_Items\n", {{"items.json", R"({"items":[]})"}}, "no array of rows under \"c\""},
        {"/DB_up/", "../DB/items.json|B_Items\n", {}, "only plain paths inside the data folder"},
        {"/DB_abs/", "/etc/passwd|B_Items\n", {}, "only plain paths inside the data folder"},
        {"/DB_nofile/", " |B_Items\n", {}, "the index names no file for B_Items"},
        {"/DB_cut/", "B_AudioTypes.json|B_AudioTypes\nB_Audios.js", {{"B_AudioTypes.json", good}},
         "Vexmar/DB_cut/dbs.txt lacks tables the game needs: B_Audios, B_ErrorTypes, B_UIs,"},
        {"/DB_cutname/", "items.json|B_It", {{"items.json", good}},
         "Vexmar/DB_cutname/dbs.txt lacks tables the game needs: B_AudioTypes, B_Audios,"},
        {"/DB_short/", "ranks.json|B_Ranks\nitems.json|B_Items\n", {{"ranks.json", good}, {"items.json", good}},
         "Vexmar/DB_short/dbs.txt lacks tables the game needs: B_AudioTypes,"},
        {"/DB_huge/", "items.json|B_Items\n", {{"items.json", R"({"c":[{"id":"IM001"},{"id":"IM002","sp":1e400}]})"}},
         "Vexmar/DB_huge/items.json (B_Items): c[1].sp: number out of range: 1e400"},
        {"/DB_nul/", "items.json|B_Items\n", {{"items.json", std::string("{\"c\":[]}\0{\"c\":[{\"id\":5}]}", 25)}},
         "Vexmar/DB_nul/items.json (B_Items): invalid JSON: NUL byte at line 1, column 9"},
        {"/../", "", {}, "is not a plain folder name"},
    };
    // Written before the cases run, so that each failing folder has a good English one to fall
    // back to.
    WriteFolder("/DB/", testtables::SmallFolder());
    // Any value other than the default 0 used in the final read would do; it shows that falling
    // back does not overwrite the player's choice.
    GetEngine().GetPrefs().SetInt("savedLanguageInt", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string root = std::string("Vexmar") + c.folder;
        if (!c.index.empty()) WriteAsset(root + "dbs.txt", c.index);
        for (const auto& [file, text] : c.files) WriteAsset(root + file, text);
        int failures = 0;
        int* sink = &failures;
        Db()->initFailed.Add(engine::Action<std::string>::Unowned([sink](std::string) { ++*sink; }));
        const std::vector<int> progress = Load(c.folder);
        // Cleared before the assertions, because a failed ASSERT leaves the function. The handler
        // holds a bare pointer to the local counter, which must not be called once that counter is
        // gone.
        Db()->initFailed.Clear();
        ASSERT_EQ(Db()->State(), LoadState::LOADED) << Db()->Error();
        EXPECT_EQ(Db()->DBPath, "Vexmar/DB/");
        EXPECT_EQ(Db()->FellBackFrom(), c.folder);
        EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, c.message));
        // A rescued load is a success to listeners: the reason goes to the log as a warning, and
        // initFailed stays silent.
        EXPECT_EQ(failures, 0);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 100);
        EXPECT_TRUE(Db()->GetPItemByID("IM001")) << "the English tables";
    }
    EXPECT_EQ(GetEngine().GetPrefs().GetInt("savedLanguageInt", 0), 2) << "the chosen language stays";
    // Loading English by choice is no fallback, so the name left by the last case must be reset.
    Load("/DB/");
    EXPECT_EQ(Db()->FellBackFrom(), "");
}

TEST_F(X_DatabaseManagerTest, AnEnglishFolderThatCannotBeReadEndsInTheFailureState) {
    struct Case {
        const char* folder;
        std::vector<std::pair<std::string, std::string>> english;   // empty: no English folder
        const char* message;
        const char* moreIndexLines = "";
    };
    // The /DB_jp/ case has to come first: it needs the English folder to be absent, and the later
    // cases write one. In the last case the added index line points B_Items at a file that is
    // never written.
    const Case cases[] = {
        {"/DB_jp/", {}, "Vexmar/DB/dbs.txt cannot be read"},
        {"/DB/", {{"B_Ranks", R"({"c":[]})"}, {"B_Items", "{\"c\":[{"}}, "Vexmar/DB/B_Items.json (B_Items): "},
        {"", {{"B_Items", R"({"c":[{"id":5}]})"}}, "c[0].id: expected string"},
        {"/DB/", {{"B_Ranks", R"({"c":[]})"}, {"B_Items", R"({"c":[]})"}},
         "Vexmar/DB/dbs.txt lacks tables the game needs: B_AudioTypes, B_Audios, B_ErrorTypes, B_UIs, B_VfxTypes"},
        {"/DB/", {{"B_Ranks", R"({"c":[]})"}}, "Vexmar/DB/gone.json (B_Items) cannot be read", "gone.json|B_Items\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        if (!c.english.empty()) WriteFolder("/DB/", c.english, c.moreIndexLines);
        // The expected error is announced before the load that logs it.
        ExpectError(c.message);
        int failures = 0;
        int* sink = &failures;
        Db()->initFailed.Add(engine::Action<std::string>::Unowned([sink](std::string) { ++*sink; }));
        const std::vector<int> progress = Load(c.folder);
        Db()->initFailed.Clear();
        EXPECT_EQ(Db()->State(), LoadState::FAILED);
        EXPECT_NE(Db()->Error().find(c.message), std::string::npos) << Db()->Error();
        EXPECT_EQ(failures, 1);
        // Reaching 100 is reserved for a load that succeeds. This includes the case where both
        // listed files read well and only the index is incomplete.
        EXPECT_TRUE(progress.empty() || progress.back() < 100);
        // No good load came before, so any row here would have leaked in from a failed one.
        EXPECT_TRUE(Db()->tables.items.c.empty());
    }
    // The requested folder's own failure is logged as well, even though the error that ends the
    // load is about the English folder.
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "Vexmar/DB_jp/dbs.txt cannot be read"));
}

TEST_F(X_DatabaseManagerTest, AFailedLoadKeepsTheTablesOfTheLastGoodOne) {
    WriteFolder("/DB_good/", testtables::SmallFolder());
    Load("/DB_good/");
    ASSERT_TRUE(Db()->IsLoaded());
    // B_Ranks is valid and empty, and comes before the broken table. If tables were swapped in one
    // at a time, the three good ranks would already be lost when B_Items fails. No "/DB/" folder
    // is written in this test, so the fallback fails too and the load ends in the failure state.
    WriteFolder("/DB_bad/", {{"B_Ranks", R"({"c":[]})"}, {"B_Items", "[1,"}});
    ExpectError("table load failed");
    Load("/DB_bad/");
    EXPECT_TRUE(Db()->IsFailed());
    EXPECT_TRUE(Db()->GetPItemByID("IM001"));
    EXPECT_EQ(Db()->tables.ranks.c.size(), 3u);
}

TEST_F(X_DatabaseManagerTest, ASecondInitReplacesALoadInProgress) {
    WriteFolder("/DB_a/", testtables::WithEveryType({{"B_Items", R"({"c":[{"id":"IM001","n":"A"}]})"}}));
    const auto b = testtables::WithEveryType({{"B_Items", R"({"c":[{"id":"IM001","n":"B"}]})"}});
    WriteFolder("/DB_b/", b);
    Db()->Init("/DB_a/");
    // One step lets the first load get under way, so the second Init meets a load in progress.
    StepFixed(1);
    // The progress must match the second folder alone, with no steps from the first mixed in.
    EXPECT_EQ(Load("/DB_b/"), FullProgress(static_cast<int>(b.size())));
    // Gives a first load that was not really stopped the time to finish; it would then put "A"
    // back over "B".
    StepFixed(10);
    EXPECT_EQ(Db()->GetPItemByID("IM001")->name, "B");
    EXPECT_EQ(Db()->DBPath, "Vexmar/DB_b/");
}

TEST_F(X_DatabaseManagerTest, TheHolderIsFoundNeverMadeAndKeptAcrossSceneLoads) {
    // These three checks must come before the first call to Db(), which brings the holder into
    // being. The search afterwards shows that asking for the instance or its tables did not create
    // one.
    EXPECT_FALSE(X_DatabaseManager::Instance());
    EXPECT_EQ(X_DatabaseManager::RunningTables(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<X_DatabaseManager>(true).empty());
    const engine::Ref<X_DatabaseManager> db = Db();
    ASSERT_TRUE(db);
    EXPECT_EQ(X_DatabaseManager::Instance(), db);
    EXPECT_EQ(X_DatabaseManager::RunningTables(), &db->tables);
    // The scene is registered with an empty builder, so it supplies no holder of its own, and the
    // one found afterwards must be the one from before.
    GetEngine().GetScenes().Register("Other", 7, [] {});
    engine::SceneManager::LoadScene("Other");
    // Frames have to run for the scene change to take effect before the instance is compared.
    StepFrames(2);
    EXPECT_EQ(X_DatabaseManager::Instance(), db);
}

} // namespace
