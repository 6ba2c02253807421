/*
 * Tests how ResourceManager picks a sprite or avatar name, first against the shipped manifest and
 * then with a small manifest written in the test. The fixture installs its item tables when the
 * engine starts, and the first test's fallbacks depend on the type and rank given there. The
 * second test parses sheets of its own, hands them to a component on an inactive object and reads
 * the catalogue after activation.
 */
#include <gtest/gtest.h>

#include "../data/TestTables.h"
#include "control/AppScenes.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "services/ResourceManager.h"

namespace {

// The shipped assets, so the lookups run against the real sprite manifest.
class ResourceManagerTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        DatabaseTables tables;
        testtables::Parse(tables, "B_ItemTypes", R"({"c":[{"id":1},{"id":7},{"id":10}]})");
        testtables::Parse(tables, "B_Ranks", R"({"c":[{"id":1},{"id":2},{"id":3}]})");
        // Ids the shipped tables do not use, so the manifest has no picture of their own for them.
        testtables::Parse(tables, "B_Items", R"({"c":[{"id":"IM340","t":1,"rk":1},{"id":"IM300","t":10,"rk":1},
            {"id":"IM301","t":10,"rk":2},{"id":"IM302","t":10,"rk":3},{"id":"IM310","t":7,"rk":1},
            {"id":"IM311","t":7,"rk":2},{"id":"IM312","t":7,"rk":3}]})");
        // Follows the last Parse and comes before the move, which gives the tables away.
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
    }
};

// Type 10 falls back by rank to IM999, IM998 and IM997, type 7 to IM996, IM995 and IM994. Type 1
// (IM340) yields nothing at all, while an id in no table, such as IM404, yields IM993.
TEST_F(ResourceManagerTest, SpritesFollowTheirFallbacksAgainstTheManifest) {
    struct Case {
        const char* name;
        const char* sprite;  // null: nothing
    } cases[] = {
        {"IM165", "pr_pack_ga"}, {"IM192", "pr_pack_nv"}, {"pack_2", "IM130"}, {"pack_1", "IM127"},
        {"IM993", "IM993"},      {"a1", "a1"},            {"no_such_sprite", "IM993"},
        {"IM404", "IM993"},      {"IM300", "IM999"},      {"IM301", "IM998"},
        {"IM302", "IM997"},      {"IM310", "IM996"},      {"IM311", "IM995"},
        {"IM312", "IM994"},      {"IM340", nullptr},
    };
    engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> sprite = resources->GetSprite(c.name);
        if (!c.sprite) {
            EXPECT_FALSE(sprite);
            continue;
        }
        ASSERT_TRUE(sprite);
        EXPECT_EQ(*sprite, c.sprite);
    }
    EXPECT_EQ(resources->GetAvatar("a99"), "a1");
    EXPECT_EQ(resources->GetAvatar("a3"), "a3");
}

TEST_F(ResourceManagerTest, SheetsFiveAndSixStayOutOfTheCatalogue) {
    std::array<std::vector<std::string>, ResourceManager::SHEET_COUNT> sheets;
    ASSERT_TRUE(ResourceManager::ParseManifest(R"({"sprites":["loose",{"name":"x1","sheet":"tp1"},{"name":"x5","sheet":"tp5"},
                    {"name":"x6","sheet":"tp6"},{"name":"x25","sheet":"tp25"},{"name":"sized","size":[2,2]}]})",
                                               sheets));
    engine::Ref<engine::GameObject> host = engine::GameObject::Create("sprites");
    // The object stays inactive until its sheets are set, so the catalogue is built from them and
    // not from an empty component.
    host->SetActive(false);
    engine::Ref<ResourceManager> resources = host->AddComponent<ResourceManager>();
    resources->sheets = sheets;
    host->SetActive(true);
    // "loose" and "sized" name no sheet and are left out as well.
    EXPECT_EQ(resources->loadedSprites, (std::set<std::string, std::less<>>{"x1", "x25"}));

    const char* bad[] = {"[]", R"({"sprites":{}})", R"({"sprites":[{"name":1,"sheet":"tp1"}]})",
                         R"({"sprites":[{"name":"a","sheet":"tp26"}]})", R"({"sprites":[{"name":"a","sheet":"x1"}]})", "{"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ResourceManager::ParseManifest(text, sheets));
        // A failed parse must leave the earlier result alone: "x1" from sheet tp1 is still at
        // index 0.
        EXPECT_EQ(sheets[0], std::vector<std::string>{"x1"});
    }
}

} // namespace
