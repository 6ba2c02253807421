/*
 * Checks how a scene singleton is found, created, kept across scene loads and refused after
 * quitting. Instance() takes a component already in the scene or makes a persistent object for it,
 * while FindSingleton looks without making and FindOrCreateSingleton makes one under a given name.
 * The remembered instance is shared state per type, so the tests follow it through loads and
 * destruction. Registered types and a running engine are needed before anything can be made.
 */
#include "foundation/SceneSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"

namespace {

class TestManager : public SceneSingleton<TestManager> {
public:
    int awakeCalls = 0;
    /// Asks for its own instance while it is being made, as managers do.
    void Awake() override {
        ++awakeCalls;
        // This call re-enters Instance() while the first call is still creating the object. If the
        // new instance were not known yet, the nested call could start a second one; the test
        // compares this reference with the final one.
        seenInAwake = Instance();
    }
    engine::Ref<TestManager> seenInAwake;
};

/// A manager that does not look itself up while it is made.
class PlainManager : public SceneSingleton<PlainManager> {};

class SceneSingletonTest : public engine::testing::EngineTest {
protected:
    // Both scenes have empty builders, so every manager found later was made by a test or by the
    // singleton itself. The type names given here are also the ones expected after "(singleton) "
    // in object names.
    void OnEngineStarted() override {
        GetEngine().GetTypes().Register<TestManager>("TestManager");
        GetEngine().GetTypes().Register<PlainManager>("PlainManager");
        GetEngine().GetScenes().Register("First", 0, [] {});
        GetEngine().GetScenes().Register("Second", 1, [] {});
    }
    void LoadScene(const char* name) {
        // A failed assertion leaves only this helper, and the calling test goes on. The frame
        // after it lets the load finish before the test looks at the scene.
        ASSERT_TRUE(engine::SceneManager::LoadScene(name));
        StepFrames(1);
    }
};

TEST_F(SceneSingletonTest, FirstAccessCreatesOnePersistentObject) {
    LoadScene("First");
    const engine::Ref<TestManager> first = TestManager::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetGameObject().name, "(singleton) TestManager");
    EXPECT_TRUE(first->GetGameObject().IsPersistent());
    EXPECT_EQ(first->awakeCalls, 1);
    EXPECT_EQ(first->seenInAwake, first);
    EXPECT_EQ(TestManager::Instance(), first);
    // One awake call and one object together show that the lookup inside Awake did not make a
    // second manager.
    EXPECT_EQ(engine::FindObjectsOfType<TestManager>().size(), 1u);

    LoadScene("Second");
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<TestManager>().size(), 1u);
}

TEST_F(SceneSingletonTest, OneManagerInTheSceneIsTakenAsItIs) {
    LoadScene("First");
    const engine::Ref<engine::GameObject> go = engine::GameObject::Create("Managers");
    const engine::Ref<TestManager> placed = go->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), placed);
    // Taking a lone placed manager does not make it persistent, which is why it disappears with
    // the next load.
    EXPECT_FALSE(go->IsPersistent());
    LoadScene("Second");
    // It went with its scene; the next access makes a new one.
    const engine::Ref<TestManager> next = TestManager::Instance();
    ASSERT_TRUE(next);
    EXPECT_NE(next, placed);
    EXPECT_EQ(next->GetGameObject().name, "(singleton) TestManager");
}

TEST_F(SceneSingletonTest, TwoManagersInTheSceneGiveOneThatPersistsAndNothingNew) {
    LoadScene("First");
    const engine::Ref<engine::GameObject> a = engine::GameObject::Create("A");
    const engine::Ref<engine::GameObject> b = engine::GameObject::Create("B");
    // PlainManager is used because TestManager looks itself up in Awake, so the choice could
    // already be settled before the second component exists. Which of the two wins is left open
    // here.
    a->AddComponent<PlainManager>();
    b->AddComponent<PlainManager>();
    const engine::Ref<PlainManager> held = PlainManager::Instance();
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->GetGameObject().IsPersistent());
    EXPECT_EQ(engine::FindObjectsOfType<PlainManager>().size(), 2u);
    EXPECT_FALSE(engine::GameObject::Find("(singleton) PlainManager"));
}

TEST_F(SceneSingletonTest, AfterTheInstanceWentDownWithTheAppItAnswersNone) {
    const engine::Ref<TestManager> first = TestManager::Instance();
    ASSERT_TRUE(first);
    EXPECT_FALSE(TestManager::ApplicationIsQuitting());
    // A quit request alone does not end access. The instance is refused once it has been destroyed
    // during the quit, and then Instance() returns none and reports it instead of building a
    // replacement.
    GetEngine().RequestQuit();
    EXPECT_EQ(TestManager::Instance(), first);   // still there while quitting
    engine::Destroy(first->GetGameObject());
    StepFrames(1);
    ExpectError("[Singleton] Instance 'TestManager' already destroyed on application quit. Won't create again - "
                "returning null.");
    EXPECT_TRUE(TestManager::ApplicationIsQuitting());
    EXPECT_FALSE(TestManager::Instance());
    EXPECT_TRUE(engine::FindObjectsOfType<TestManager>().empty());
}

/// A holder that another object makes, found through `FindSingleton`.
class Holder : public engine::Component {};

TEST_F(SceneSingletonTest, FindingNeverMakesAndKeepsWhatItFoundAcrossLoads) {
    GetEngine().GetTypes().Register<Holder>("Holder");
    LoadScene("First");
    EXPECT_FALSE(FindSingleton<Holder>());
    EXPECT_TRUE(engine::FindObjectsOfType<Holder>(true).empty());

    const engine::Ref<engine::GameObject> owner = engine::GameObject::Create("Owner");
    engine::DontDestroyOnLoad(*owner);
    const engine::Ref<Holder> placed = owner->AddComponent<Holder>();
    EXPECT_EQ(FindSingleton<Holder>(), placed);
    // The first one found stays the one, even when another appears.
    engine::GameObject::Create("Second holder")->AddComponent<Holder>();
    EXPECT_EQ(FindSingleton<Holder>(), placed);
    LoadScene("Second");
    EXPECT_EQ(FindSingleton<Holder>(), placed);
    EXPECT_EQ(FindOrCreateSingleton<Holder>("Made"), placed);

    // The second holder sat on an ordinary object and went with the first scene, so destroying the
    // persistent owner leaves no Holder at all. The next find must notice that its remembered one
    // is gone.
    engine::Destroy(*owner);
    StepFrames(1);
    EXPECT_FALSE(FindSingleton<Holder>());
    const engine::Ref<Holder> made = FindOrCreateSingleton<Holder>("Made");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetGameObject().name, "Made");
    EXPECT_TRUE(made->GetGameObject().IsPersistent());
    EXPECT_EQ(FindSingleton<Holder>(), made);
}

// No engine fixture is used here, so the three lookups run with no engine and must return none,
// even the two that could otherwise create an object.
TEST(SceneSingletonWithoutEngineTest, AnswersNone) {
    EXPECT_FALSE(TestManager::Instance());
    EXPECT_FALSE(FindSingleton<Holder>());
    EXPECT_FALSE(FindOrCreateSingleton<Holder>("Made"));
}

} // namespace
