/*
 * Checks the lookups from sprite names, texture names and skin numbers to the arena's pictures,
 * first with the entries of the loaded scene and then with lists filled by hand. An unknown name
 * or number gives an empty result and not an error.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "arena/ResourceManager_Rondix.h"
#include "engine/core/Log.h"

namespace {

using arena::ResourceManager_Rondix;
using Skin = ResourceManager_Rondix::CUSTOM_TEXTURE;

class ResourceManagerRondixTest : public arena::testing::ArenaTest {};

TEST_F(ResourceManagerRondixTest, PicturesAreFoundByNameAndSkinsByNumber) {
    LoadArenaScene();
    const auto resources = ResourceManager_Rondix::Instance();
    for (const char* sprite : {"GD001", "GD051", "IM087", "IM001"}) {
        ASSERT_TRUE(resources->GetSprite(sprite)) << sprite;
        EXPECT_EQ(*resources->GetSprite(sprite), sprite);
    }
    EXPECT_FALSE(resources->GetSprite("GD002"));
    EXPECT_FALSE(resources->GetCustomTexture(Skin::DEFAULT)) << "the top keeps its own texture";
    EXPECT_EQ(resources->GetCustomTexture(Skin::RETRO), "custom_14");
    EXPECT_EQ(resources->GetCustomTexture(Skin::FIRE), "custom_01");
    EXPECT_FALSE(resources->GetCustomTexture(static_cast<Skin>(15)));
    EXPECT_EQ(resources->GetTexture("custom_07"), "custom_07");
    EXPECT_FALSE(resources->GetTexture("custom_15"));
}

TEST_F(ResourceManagerRondixTest, ARepeatedNameKeepsItsFirstEntry) {
    const auto resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager_Rondix>();
    // The lists are set before the first frame because they are gathered during it. Three entries
    // with IM087 in both lists leave two loaded sprites and one warning.
    resources->tp1 = {"GD001", "IM087"};
    resources->tp2 = {"IM087"};
    StepFrames(1);
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "the sprite IM087 is listed twice"));
    EXPECT_EQ(resources->loadedSprites.size(), 2u);
}

} // namespace
