#include <gtest/gtest.h>

#include "../data/TestTables.h"
#include "battle/GameplayManager.h"
#include "control/AppScenes.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/testing/EngineTest.h"
#include "net/X_Client.h"
#include "services/FloatingTextManager.h"

namespace {

using TextType = FloatingTextManager::TextType;

class FloatingTextManagerTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        DatabaseTables tables;
        testtables::Parse(tables, "B_UIs", R"({"c":[{"n":"lbl_none","co":""},{"n":"lbl_float_override","co":"Override!"},
                                                   {"n":"lbl_float_damage_in","co":"Hit!"},{"n":"lbl_float_stun","co":"Stun"}]})");
        X_Client::DatabaseManager()->tables = std::move(tables);
    }

    std::vector<FloatingTextManager::FloatingTextSpec>* Record(engine::Ref<FloatingTextManager> texts) {
        auto* sink = &released;
        texts->onTextReleased.Add(engine::Action<const FloatingTextManager::FloatingTextSpec&>::Unowned(
            [sink](const FloatingTextManager::FloatingTextSpec& spec) { sink->push_back(spec); }));
        return sink;
    }

    std::vector<FloatingTextManager::FloatingTextSpec> released;
};

TEST_F(FloatingTextManagerTest, EachTopAndKindReleasesOneTextPerFifthOfASecond) {
    SetFrameLength(0.06);
    GameplayManager::Instance()->isGameplay = true;
    engine::Ref<FloatingTextManager> texts = FloatingTextManager::Instance();
    Record(texts);
    StepFrames(1);
    for (const char* number : {"10", "20", "30"}) texts->CreateFloatingText(1, number, TextType::DamageIn);
    texts->CreateFloatingText(1, "Stun", TextType::Stun);
    std::vector<int> numberFrames, wordFrames;
    for (int frame = 1; frame <= 16; ++frame) {
        const std::size_t numbers = texts->Pending(1), words = texts->Pending(1001);
        StepFrames(1);
        if (texts->Pending(1) < numbers) numberFrames.push_back(frame);
        if (texts->Pending(1001) < words) wordFrames.push_back(frame);
    }
    // 0.06 s frames: the timer passes 0.2 s at the fourth frame after each release.
    EXPECT_EQ(numberFrames, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(wordFrames, (std::vector<int>{4}));
    ASSERT_EQ(released.size(), 4u);
    EXPECT_EQ(released[0].text, "10");
    EXPECT_EQ(released[0].templ, FloatingTextManager::Template::LEFT_BMP);
    EXPECT_EQ(released[1].templ, FloatingTextManager::Template::RIGHT_TMP);
    EXPECT_EQ(released[3].text, "30");
}

TEST_F(FloatingTextManagerTest, TextsOutsideABattleAreNotMadeAndABattlesEndEmptiesTheQueues) {
    engine::Ref<FloatingTextManager> texts = FloatingTextManager::Instance();
    Record(texts);
    texts->CreateFloatingText(-1, "5", TextType::Heal);
    Step(0.5);
    EXPECT_TRUE(released.empty());

    GameplayManager::Instance()->isGameplay = true;
    StepFrames(1);
    for (int i = 0; i < 5; ++i) texts->CreateFloatingText(-1, "5", TextType::Heal);
    StepFrames(1);
    GameplayManager::Instance()->isGameplay = false;
    StepFrames(1);
    EXPECT_EQ(texts->Pending(-1), 0u);
    GameplayManager::Instance()->isGameplay = true;
    Step(1);
    EXPECT_TRUE(released.empty());
}

TEST_F(FloatingTextManagerTest, WordsComeFromTheLabelsAndSizesFromTheScreenWidth) {
    engine::Ref<FloatingTextManager> texts = FloatingTextManager::Instance();
    GetEngine().GetScreen().SetResolution(2400, 1080);
    texts->Init();
    EXPECT_FLOAT_EQ(texts->fontTextMultiplier, 2.4f);
    EXPECT_EQ(texts->dictTextFloat[TextType::SpeedDown], "Override!");
    EXPECT_EQ(texts->dictTextFloat[TextType::Ovveride], "Hit!");
    EXPECT_FALSE(texts->dictTextFloat.contains(TextType::DealDamage));

    struct Case {
        float multiplier;
        const char* text;
        TextType type;
        int size;
    } cases[] = {
        {2.4f, "1500", TextType::DamageIn, 60}, {1.0f, "900", TextType::DamageOut, 20},
        {1.0f, "1000", TextType::DealDamage, 20}, {1.0f, "1001", TextType::Heal, 25},
        {2.4f, "Stun", TextType::Stun, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        texts->fontTextMultiplier = c.multiplier;
        const auto spec = texts->Describe(2, c.text, c.type);
        EXPECT_TRUE(spec.filled);
        EXPECT_EQ(spec.fontSize, c.size);
    }
    EXPECT_TRUE(texts->Describe(-1, "1", TextType::None).destroy);
    EXPECT_FALSE(texts->Describe(-1, "1", static_cast<TextType>(17)).filled);
    EXPECT_EQ(texts->Describe(-1, "12", TextType::Heal).templ, FloatingTextManager::Template::RIGHT_BMP);
    EXPECT_EQ(texts->Describe(-1, "Stun", TextType::Stun).templ, FloatingTextManager::Template::LEFT_TMP);
}

TEST(FloatingTextNumberTest, WholeNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"12", 12}, {"-3", -3}, {" 7 ", 7}, {"+4", 4}, {"1.5", std::nullopt}, {"", std::nullopt},
                 {"Stun", std::nullopt}, {"99999999999", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatingTextManager::ParseWholeNumber(c.text), c.value);
    }
}

} // namespace
