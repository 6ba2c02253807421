/*
 * Follows floating battle texts from request to disappearance. A request is queued by top and by
 * kind, number or word; a timer releases one text per queue, Describe turns it into a template,
 * size and fill, and MakeText puts it on the canvas. The first tests listen to the release event
 * and need no scene, while the on-screen fixture adds a camera and two tops and looks at the
 * objects made. Requests count only while GameplayManager's isGameplay is set, so tests set it
 * before asking for texts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../data/TestTables.h"
#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "control/AppScenes.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/testing/EngineTest.h"
#include "services/FloatingText.h"
#include "services/FloatingTextManager.h"
#include "services/FollowObject.h"

namespace {

using TextType = FloatingTextManager::TextType;

class FloatingTextManagerTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        DatabaseTables tables;
        // The stun label carries a U+0000 inside the word so that its removal can be checked.
        testtables::Parse(tables, "B_UIs", R"({"c":[{"n":"lbl_none","co":""},{"n":"lbl_float_override","co":"Override!"},
                                                   {"n":"lbl_float_damage_in","co":"Hit!"},{"n":"lbl_float_stun","co":"Stu\u0000n"}]})");
        testtables::Install(std::move(tables));
    }

    // The listener keeps a bare pointer to released, which is a fixture member and so outlives the
    // test body. Call it once per test: a second listener would record each text twice.
    std::vector<FloatingTextManager::ReleasedText>* Record(engine::Ref<FloatingTextManager> texts) {
        auto* sink = &released;
        texts->onTextReleased.Add(engine::Action<const FloatingTextManager::ReleasedText&>::Unowned(
            [sink](const FloatingTextManager::ReleasedText& spec) { sink->push_back(spec); }));
        return sink;
    }

    std::vector<FloatingTextManager::ReleasedText> released;
};

TEST_F(FloatingTextManagerTest, EachTopAndKindReleasesOneTextPerFifthOfASecond) {
    SetFrameLength(0.06);
    // Set before the requests, since a text asked for outside a battle is dropped and not kept for
    // later.
    GameplayManager::Instance()->isGameplay = true;
    engine::Ref<FloatingTextManager> texts = FloatingTextManager::Instance();
    Record(texts);
    StepFrames(1);
    for (const char* number : {"10", "20", "30"}) texts->CreateFloatingText(1, number, TextType::DamageIn);
    texts->CreateFloatingText(1, "Stun", TextType::Stun);
    std::vector<int> numberFrames, wordFrames;
    for (int frame = 1; frame <= 16; ++frame) {
        // Numbers of top 1 wait under key 1 and its words under 1001, so the two queues run side
        // by side and a word does not hold up a number.
        const std::size_t numbers = texts->Pending(1), words = texts->Pending(1001);
        StepFrames(1);
        // A queue that got shorter during the frame has released a text in it, which dates each
        // release without looking at the event.
        if (texts->Pending(1) < numbers) numberFrames.push_back(frame);
        if (texts->Pending(1001) < words) wordFrames.push_back(frame);
    }
    // 0.06 s frames: the timer passes 0.2 s at the fourth frame after each release.
    EXPECT_EQ(numberFrames, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(wordFrames, (std::vector<int>{4}));
    ASSERT_EQ(released.size(), 4u);
    EXPECT_EQ(released[0].text, "10");
    EXPECT_EQ(released[0].templ, FloatingTextManager::Template::LEFT_BMP);
    // The second entry is the word "Stun", released in the same frame as "10" but after it; "20"
    // and "30" follow in later frames.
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
    // One frame is shorter than the release time, so the five texts are still waiting when the
    // battle ends.
    StepFrames(1);
    GameplayManager::Instance()->isGameplay = false;
    StepFrames(1);
    EXPECT_EQ(texts->Pending(-1), 0u);
    GameplayManager::Instance()->isGameplay = true;
    // A full second in the new battle would release anything left over from the old one.
    Step(1);
    EXPECT_TRUE(released.empty());
}

TEST_F(FloatingTextManagerTest, WordsComeFromTheLabelsAndSizesFromTheScreenWidth) {
    engine::Ref<FloatingTextManager> texts = FloatingTextManager::Instance();
    GetEngine().GetScreen().SetResolution(2400, 1080);
    texts->Init();
    // The multiplier is the screen width divided by 1000, so 2400 gives 2.4.
    EXPECT_FLOAT_EQ(texts->fontTextMultiplier, 2.4f);
    // The kinds do not follow the label names one to one: SpeedDown shows the text of
    // lbl_float_override, and Ovveride that of lbl_float_damage_in.
    EXPECT_EQ(texts->dictTextFloat[TextType::SpeedDown], "Override!");
    EXPECT_EQ(texts->dictTextFloat[TextType::Ovveride], "Hit!");
    EXPECT_EQ(texts->dictTextFloat[TextType::Stun], "Stun") << "the U+0000 the Hindi fix-up leaves is not shown";
    EXPECT_FALSE(texts->dictTextFloat.contains(TextType::DealDamage));

    // Numbers up to 1000 have base size 20 and larger ones 25, with 1000 and 1001 on either side
    // of the limit. The base is multiplied by the screen factor, so "1500" at 2.4 gives 25 * 2.4 =
    // 60. Words stay at 30 whatever the factor.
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
    // 17 is not a kind the manager fills, so the text must be marked as unfilled instead of taking
    // some other kind's look.
    EXPECT_FALSE(texts->Describe(-1, "1", static_cast<TextType>(17)).filled);
    // The sides mirror each other: the player's numbers use the right template and its words the
    // left, while for an enemy it is the other way round, as the release test above shows.
    EXPECT_EQ(texts->Describe(-1, "12", TextType::Heal).templ, FloatingTextManager::Template::RIGHT_BMP);
    EXPECT_EQ(texts->Describe(-1, "Stun", TextType::Stun).templ, FloatingTextManager::Template::LEFT_TMP);
}

/// A battle with the player's top at the world origin and the enemy of wave 2 to its right, seen
/// by a main camera from 10 m in front.
class FloatingTextOnScreenTest : public FloatingTextManagerTest {
protected:
    void SetUp() override {
        FloatingTextManagerTest::SetUp();
        // A width of 1000 makes the multiplier 1, so the sizes expected below are the base sizes.
        // It has to be set before Init, which reads the width.
        GetEngine().GetScreen().SetResolution(1000, 600);
        engine::Ref<engine::GameObject> eye = engine::GameObject::Create("Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>();
        eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
        gameplay->torqas[0] = MakeTop("TorqaPlayer", TorqaType::Player, -1, {0.0f, 0.0f, 0.0f});
        gameplay->torqas[1] = MakeTop("TorqaEnemy", TorqaType::Enemy, 2, {2.0f, 0.0f, 0.0f});
        // Matches the enemy's torqaIndexInServer, so texts asked for with index 2 belong to the
        // top in place 1.
        gameplay->currEnemyIndex = 2;
        gameplay->isGameplay = true;
        texts = FloatingTextManager::Instance();
        // A plain green that the heal test can recognise on the label.
        texts->ColorHeal = {0.0f, 1.0f, 0.0f, 1.0f};
        texts->Init();
        SetFrameLength(0.05);
        StepFrames(1);
    }

    engine::Ref<Torqa> MakeTop(const char* name, TorqaType side, int index, glm::vec3 at) {
        engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        engine::Ref<Torqa> top = go->AddComponent<Torqa>();
        top->torqaType = side;
        top->torqaIndexInServer = index;
        return top;
    }

    /// Requests one text and steps until it is made.
    engine::Ref<FloatingText> Show(int indexActor, const char* text, TextType type) {
        // Texts from earlier calls may still be alive, so the new one is found as the object that
        // was not there before the request.
        const auto before = engine::FindObjectsOfType<FloatingText>();
        texts->CreateFloatingText(indexActor, text, type);
        // Twenty frames of 0.05 s are one second, several times the release interval; if nothing
        // has appeared by then, the result is an empty reference for the caller to check.
        for (int i = 0; i < 20; ++i) {
            StepFrames(1);
            for (engine::Ref<FloatingText> made : engine::FindObjectsOfType<FloatingText>())
                if (std::find(before.begin(), before.end(), made) == before.end()) return made;
        }
        return {};
    }

    /// Where a text stands on screen after a layout pass.
    static glm::vec3 ScreenPlace(engine::Ref<FloatingText> text) {
        // Anchors and parents are resolved by the layout pass, so a position read without it could
        // be from an earlier frame.
        engine::UiSystem::Current()->LayoutAll();
        return text->GetTransform().GetPosition();
    }

    engine::Ref<FloatingTextManager> texts;
};

TEST_F(FloatingTextOnScreenTest, ReleasedTextsAppearFilledFromTheirTemplateOverTheirTop) {
    struct Case {
        int indexActor;
        const char* text;
        TextType type;
        const char* root;          // the template the text was made from
        const char* shown;
        int fontSize;
        // Read only for the player's rows, where the origin projects to the middle of the 1000
        // pixel width; enemy rows take their x from the camera.
        float screenX;             // where its top stands on screen
    } cases[] = {
        {-1, "12", TextType::Heal, "PopupTextRightBMP", "12", 20, 500.0f},
        {2, "1500", TextType::DamageIn, "PopupTextLeftBMP", "1500", 25, 0.0f},
        {-1, "Override!", TextType::SpeedDown, "PopupTextLeftTMP", "Override!", 30, 500.0f},
        {2, "Stun", TextType::Stun, "PopupTextRightTMP", "Stun", 30, 0.0f},
    };
    const float enemyX = engine::Camera::Main()->WorldToScreenPoint({2.0f, 0.0f, 0.0f}).x;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        engine::Ref<FloatingText> text = Show(c.indexActor, c.text, c.type);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->GetGameObject().name, c.root);
        EXPECT_EQ(text->GetTransform().GetParent(), engine::Ref<engine::Transform>(texts->FloatCanvas()->GetTransform()));
        // A made text carries its label in one of two fields, depending on the template, so the
        // test takes whichever is set.
        engine::OptRef<engine::Text> label = text->damageTextBmp ? text->damageTextBmp : text->damageTextTmp;
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, c.shown);
        EXPECT_EQ(label->fontSize, c.fontSize);
        const float x = c.indexActor == -1 ? c.screenX : enemyX;
        EXPECT_NEAR(ScreenPlace(text).x, x, 0.5f);
        // Both tops stand at world height 0, which is the middle of the 600 pixel height.
        EXPECT_NEAR(ScreenPlace(text).y, 300.0f, 0.5f);
    }
    engine::Ref<FloatingText> heal = Show(-1, "7", TextType::Heal);
    ASSERT_TRUE(heal && heal->damageTextBmp);
    EXPECT_EQ(heal->damageTextBmp->color, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    // Made later, drawn behind: each new text goes first among the canvas's children.
    EXPECT_EQ(texts->FloatCanvas()->GetTransform().GetChild(0), engine::Ref<engine::Transform>(heal->GetTransform()));
}

TEST_F(FloatingTextOnScreenTest, ATextFollowsItsTopRisesFadesAndGoesWhenItsAnimationEnds) {
    engine::Ref<FloatingText> text = Show(-1, "40", TextType::DamageOut);
    ASSERT_TRUE(text && text->content && text->group);
    // The rise is measured on the inner content, while the outer object is the part that follows
    // the top, so the two movements can be checked apart.
    const float startY = text->content->anchoredPosition.y;
    GameplayManager::Instance()->torqas[0]->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    StepFrames(2);
    // Turns the camera's point into the coordinates the layout uses. Only y is read from the
    // result, so the x passed in does not matter.
    const float topY = engine::UiSystem::ScreenFromInput(
                           {0.0f, engine::Camera::Main()->WorldToScreenPoint({0.0f, 1.0f, 0.0f}).y}).y;
    EXPECT_NEAR(ScreenPlace(text).y, topY, 0.5f);
    EXPECT_GT(text->content->anchoredPosition.y, startY);
    EXPECT_FLOAT_EQ(text->group->alpha, 1.0f);
    // The three looks fall about 0.1 s, 0.6 s and 1.0 s after the text was made: fully opaque,
    // fading, gone.
    Step(0.5);
    EXPECT_LT(text->group->alpha, 1.0f);
    Step(0.4);
    // The reference turns false once its object is destroyed, so no lookup is needed.
    EXPECT_FALSE(text);
}

TEST_F(FloatingTextOnScreenTest, ATextOfKindNoneGoesAtOnceAndOneWithoutItsTopStaysPut) {
    // Goes straight to MakeText, past the queue and its timer, so one frame is enough to see the
    // object removed.
    texts->MakeText(texts->Describe(-1, "1", TextType::None));
    StepFrames(1);
    EXPECT_TRUE(engine::FindObjectsOfType<FloatingText>().empty());

    // The top is destroyed before the request, and the frame after it lets the removal take
    // effect. The text must still be made, only with nothing to follow.
    engine::Destroy(GameplayManager::Instance()->torqas[1]->GetGameObject());
    StepFrames(1);
    engine::Ref<FloatingText> text = Show(2, "5", TextType::DamageIn);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->followTorqa);
    const glm::vec3 place = ScreenPlace(text);
    StepFrames(3);
    // Compared exactly: without a top the outer object may not drift at all over the three frames.
    EXPECT_EQ(ScreenPlace(text), place);
}

TEST_F(FloatingTextManagerTest, FollowObjectKeepsToItsParent) {
    engine::Ref<engine::GameObject> leader = engine::GameObject::Create("leader");
    engine::Ref<engine::GameObject> follower = engine::GameObject::Create("follower");
    follower->AddComponent<FollowObject>()->SetParent(engine::Ref<engine::Transform>(leader->GetTransform()));
    // Moved after SetParent, so the follower has to pick up the new position while frames run, not
    // just copy it once when linked.
    leader->GetTransform().SetPosition({3.0f, 4.0f, 5.0f});
    StepFrames(2);
    EXPECT_EQ(follower->GetTransform().GetPosition(), glm::vec3(3.0f, 4.0f, 5.0f));
}

// Needs no engine, as the parser is a static function of its text alone.
TEST(FloatingTextNumberTest, WholeNumbersOnly) {
    // Outer spaces and a single sign are accepted, and the whole text has to be a number, so "1.5"
    // is refused and not cut to 1. Two signs or a sign without digits are refused. 99999999999 is
    // beyond a 32-bit int and gives no value instead of a wrapped one.
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"12", 12}, {"-3", -3}, {" 7 ", 7}, {"+4", 4}, {"1.5", std::nullopt}, {"", std::nullopt},
                 {"Stun", std::nullopt}, {"99999999999", std::nullopt},
                 {"+-5", std::nullopt}, {"-+5", std::nullopt}, {"+", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatingTextManager::ParseWholeNumber(c.text), c.value);
    }
}

} // namespace
