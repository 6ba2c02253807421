/*
 * Supplies the table data that other tests run on, as JSON text, as parsed tables, or installed in
 * the running engine. SmallFolder is the source: MakeTables parses each of its texts and then
 * builds the prepared objects, and Install hands a finished set to the holder that Holder finds or
 * creates. InstallShippedLabels instead reads a real label file through the engine's resources and
 * replaces just the labels, so it needs a running engine, while MakeTables does not touch one.
 */
#include "TestTables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/TableLoader.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"

namespace testtables {

// Takes the list by value, so the caller's pairs stay as they are and come first in the result.
// The types not named yet follow in the loader's own order, each with a valid table of no rows.
std::vector<std::pair<std::string, std::string>> WithEveryType(std::vector<std::pair<std::string, std::string>> files) {
    for (const std::string_view type : TableLoader::TypeNames()) {
        const bool named = std::any_of(files.begin(), files.end(), [type](const auto& file) { return file.first == type; });
        if (!named) files.emplace_back(type, R"({"c":[]})");
    }
    return files;
}

std::vector<std::pair<std::string, std::string>> SmallFolder() {
    // Several ids here lead to no row: GD999 in the enemies of SE002, SH404 in the skills of
    // GD004, CV404 in the effect of IM064. Tests count on these being skipped, and on exact row
    // counts such as three Torqas and two drops for SE001, so adding or removing a row can change
    // their expected numbers.
    return WithEveryType({
        {"B_Ranks", R"({"c":[{"id":1,"n":"Kilo","c":"#8FD3FF"},{"id":2,"n":"Mega","c":"#C77DFF"},
                             {"id":3,"n":"Giga","c":"#FFC857"}]})"},
        {"B_ItemTypes", R"({"c":[{"id":1,"n":"Consumable"},{"id":3,"n":"Currency"},{"id":9,"n":"Chip"}]})"},
        {"B_Items", R"({"c":[{"id":"IM001","n":"Bit","t":3,"rk":1},{"id":"IM087","n":"Crystal","t":3,"rk":2},
                             {"id":"IM040","n":"Potion","t":1,"rk":1},{"id":"IM064","n":"Chip","t":9,"rk":1}]})"},
        {"B_SkillEffects", R"({"c":[{"id":1,"n":"Damage"}]})"},
        {"B_Targets", R"({"c":[{"id":2,"n":"Enemy"}]})"},
        {"B_SkillRanges", R"({"c":[{"id":1,"n":"Melee","di":2}]})"},
        {"B_SkillHeaders", R"({"c":[{"id":"SH001","n":"Gust","d":"A\\nB","s":"VX001,VX002","cd":8,"a":1},
                                    {"id":"SH002","n":"Gust II","s":"VX002","cd":10},
                                    {"id":"SH043","n":"Basic Attack","s":"VX043"}]})"},
        {"B_SkillDetails", R"({"c":[{"id":"SD001","h":"SH001","e":1,"ta":2,"ra":1},
                                    {"id":"SD002","h":"SH001","e":1,"ta":2,"de":250,"ra":1},
                                    {"id":"SD003","h":"SH043","e":1,"ta":2,"ra":1}]})"},
        {"B_TorqaHeaders", R"({"c":[{"id":"GH001","n":"Vortex"},{"id":"GH002","n":"Cinder"}]})"},
        {"B_TorqaDetails", R"({"c":[{"id":"GD001","h":"GH001","rk":1,"hp":1200,"atk":90,"s":""},
                                    {"id":"GD002","h":"GH001","rk":2,"hp":1600,"atk":120,"s":"SH001,SH002"},
                                    {"id":"GD004","h":"GH002","rk":1,"hp":1300,"atk":95,"s":"SH001,SH404,"}]})"},
        {"B_StageTypes", R"({"c":[{"id":1,"n":"Arcade"},{"id":2,"n":"Gauntlet"}]})"},
        {"B_StageDropDetails", R"({"c":[{"id":1,"hid":1,"iid":"IM001","q":100},{"id":2,"hid":1,"iid":"IM040","q":1},
                                        {"id":3,"hid":2,"iid":"IM087","q":2}]})"},
        {"B_StageDropHeaders", R"({"c":[{"id":1,"sid":"SE001","min":1,"max":2},{"id":2,"sid":"SE002","min":1,"max":1}]})"},
        {"B_Stages", R"({"c":[{"id":"SE001","n":"Kilo Arcade 1","rk":1,"t":1,"w":1,"eids":"GD004","ct":5,"u":""},
                              {"id":"SE002","n":"Kilo Gauntlet 1","rk":1,"t":2,"w":3,"eids":"GD001;GD999;GD002","ct":5,
                               "u":"SE001"},
                              {"id":"SE003","n":"No drops","rk":2,"t":1,"w":1,"eids":"GD002","ct":8,"u":"SE001;SE002"}]})"},
        {"B_ItemEffects", R"({"c":[{"id":1,"iid":"IM040","t":1,"f":"CV001"},{"id":2,"iid":"IM064","t":1,"f":"CV404"}]})"},
        {"B_Converts", R"({"c":[{"id":"CV001","fid":"IM040","tid":"IM087,IM001"}]})"},
        {"B_TorqaEvos", R"({"c":[{"gh":"GH001","kid":"GD001","mid":"GD002","gid":"GD003","mp":"IM201","gp":"IM202"}]})"},
        // Two companions and two trails of two levels, one codex: the ids the answers name.
        {"B_VovozuvHeaders", R"({"c":[{"id":"VH001","n":"Breeze","spid":"IM093"},{"id":"VH002","n":"Guardian","spid":"IM094"}]})"},
        {"B_VovozuvDetails", R"({"c":[{"id":"VZ001","gid":"VH001","l":1,"gsid":"SH001","uq":5},
                                      {"id":"VZ004","gid":"VH001","l":2,"gsid":"SH001","uq":10},
                                      {"id":"VZ002","gid":"VH002","l":1,"gsid":"SH002","uq":5},
                                      {"id":"VZ003","gid":"VH002","l":2,"gsid":"SH002","uq":10}]})"},
        {"B_TrailHeaders", R"({"c":[{"id":"TH001","n":"Comet","oid":"IM097"},{"id":"TH002","n":"Aurora","oid":"IM098"}]})"},
        {"B_TrailDetails", R"({"c":[{"id":"TR001","tid":"TH001","l":1,"mu":"IM097,3;IM001,500"},
                                    {"id":"TR002","tid":"TH001","l":2,"mu":"IM097,6;IM001,1000"},
                                    {"id":"TR003","tid":"TH002","l":1,"mu":"IM098,3;IM001,500"},
                                    {"id":"TR004","tid":"TH002","l":2,"mu":"IM098,6;IM001,1000"}]})"},
        {"B_Codexes", R"({"c":[{"id":"CX001","n":"Gale Codex","e":"grant_skill:SH001","d":"Grants Gust."}]})"},
        {"B_UIs", R"({"c":[{"n":"lbl_none","co":"row zero"},{"n":"lbl_server_error_01","co":"First error"},
                           {"n":"lbl_okay","co":"Okay"},{"n":"lbl_lines","co":"A\\nB"},{"n":"lbl_empty","co":""},
                           {"n":"lbl_item_quantity","co":"x{0}"}]})"},
    });
}

// A failed ASSERT leaves only this function, and needs it to return void. The test is marked as
// failed, but a caller such as MakeTables goes on with its next table.
void Parse(DatabaseTables& tables, const std::string& type, const std::string& text) {
    std::string error;
    ASSERT_EQ(TableLoader::ParseTable(type, text, tables, error), TableLoader::Outcome::PARSED) << type << ": " << error;
}

DatabaseTables MakeTables() {
    DatabaseTables tables;
    for (const auto& [type, text] : SmallFolder()) Parse(tables, type, text);
    // Runs after all tables are parsed, because the prepared objects join rows across tables, such
    // as a stage with its enemies and drops, whatever order the tables came in.
    tables.BuildPreparedArrays();
    return tables;
}

engine::Ref<X_DatabaseManager> Holder() {
    // An existing holder is reused, so installing twice in one test replaces the tables and does
    // not add a second holder.
    if (engine::Ref<X_DatabaseManager> found = X_DatabaseManager::Instance()) return found;
    const engine::Ref<engine::GameObject> go = engine::GameObject::Create("DatabaseManager");
    engine::DontDestroyOnLoad(*go);
    return go->AddComponent<X_DatabaseManager>();
}

void Install(DatabaseTables tables) {
    const engine::Ref<X_DatabaseManager> holder = Holder();
    ASSERT_TRUE(holder);
    // Replaces the whole set, including labels put there earlier by InstallShippedLabels; call
    // that one second when a test needs both.
    holder->tables = std::move(tables);
}

void InstallShippedLabels(const std::string& folder) {
    // The folder is joined without adding separators, so it needs its slash at both ends:
    // "/DB_th/" ends in "/DB_th/uis.json".
    const std::string path = std::string(X_DatabaseManager::DATA_ROOT) + folder + "uis.json";
    const auto text = engine::Engine::Current()->GetResources().LoadText(path);
    // The text is dereferenced below, so the test has to stop here when the file could not be
    // read.
    ASSERT_TRUE(text) << path;
    DatabaseTables tables;
    Parse(tables, "B_UIs", *text);
    const engine::Ref<X_DatabaseManager> holder = Holder();
    ASSERT_TRUE(holder);
    // Only the labels move over. Parsing into a separate set first leaves the holder's other
    // tables, and the objects prepared from them, as they were.
    holder->tables.uis = std::move(tables.uis);
}

} // namespace testtables
