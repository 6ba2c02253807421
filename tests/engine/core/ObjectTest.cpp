/*
 * Drives game objects and components through whole frames and checks which hooks run, in what
 * order, and when objects stop resolving. Small component classes append to the shared g_journal,
 * and a test compares that list after StepFrames, often clearing it first to leave out the setup.
 * Much rests on one rule: Destroy marks an object at once, while its OnDisable and OnDestroy hooks
 * and its freeing wait for the end of the frame. So a test may check state between Destroy and
 * StepFrames, and again afterwards. Later tests cover copying, lookups, scene loads, re-parenting
 * and calls by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> g_journal;

/// Writes each hook it receives into the journal as "<object>:<hook>".
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Reads the owner's name on each call, so the game object must still be readable when
    // OnDestroy runs.
    void Note(const char* hook) { g_journal.push_back(GetGameObject().name + ":" + hook); }
};

class Early : public Component {
public:
    void Update() override { g_journal.push_back("Early"); }
};
class Late : public Component {
public:
    void Update() override { g_journal.push_back("Late"); }
};

/// Holds a reference to another object and reads it every frame.
class Reader : public Component {
public:
    Ref<GameObject> target;
    int reads = 0;
    void Update() override {
        // Counted before the dereference, so a frame in which the target is gone still raises
        // reads.
        ++reads;
        g_journal.push_back("read " + target->name);   // throws MissingObject when target is gone
    }
};

class Spawner : public Component {
public:
    bool spawned = false;
    void Update() override {
        // Without this guard each frame would add another object and the journal would not hold
        // just one life.
        if (spawned) return;
        spawned = true;
        GameObject::Create("spawned")->AddComponent<Recorder>();
    }
};

class Linked : public Component {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    std::vector<Ref<Transform>> list;
    int value = 0;
};
ENGINE_FIELDS(Linked, inside, outside, list, value)

class Listener : public Component {
public:
    int calls = 0;
    void OnPing(int n) { calls += n; }
};

class Panel : public Component {
public:
    float volume = 0;
    int shows = 0;
    std::string title;
    void Show() { ++shows; }
    void SetVolume(float v) { volume = v; }
    void SetTitle(std::string t) { title = std::move(t); }
};
ENGINE_METHODS(Panel, Show, SetVolume, SetTitle)

class ObjectTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // g_journal is a global and outlives each test, so leftovers of the previous one must go
        // before the engine starts and new hooks can write.
        g_journal.clear();
        EngineTest::SetUp();
    }
};

TEST_F(ObjectTest, HooksRunInLifeCycleOrder) {
    Ref<GameObject> go = GameObject::Create("a");
    // Awake and OnEnable run inside AddComponent; Start waits for the first frame and comes just
    // before the first Update. The second frame adds an Update alone.
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    StepFrames(2);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
    g_journal.clear();
    go->SetActive(false);
    go->SetActive(true);
    // Destroy adds nothing to the journal yet. OnDisable and OnDestroy show up after the next
    // frame, which also runs no further Update.
    Destroy(go);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsParentsAndDelaysAwake) {
    Ref<GameObject> parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child's own flag stays on; the inactive parent alone keeps it inactive in the hierarchy,
    // so its Awake is put off until the parent is activated.
    Ref<GameObject> child = GameObject::Create("child", parent->GetTransform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(g_journal.empty()) << "no Awake while inactive in the hierarchy";
    parent->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(g_journal, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
    child->GetTransform().SetParent({});
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveInHierarchy()) << "re-parented to the root";
}

TEST_F(ObjectTest, UpdatesFollowExecutionOrderThenCreationOrder) {
    // A lower number runs earlier: -10 puts Early ahead of both Late components, though one of
    // them was created before it.
    GetEngine().GetTypes().SetExecutionOrder<Early>(-10);
    GameObject::Create("l")->AddComponent<Late>();
    GameObject::Create("e")->AddComponent<Early>();
    GameObject::Create("l2")->AddComponent<Late>();
    StepFrames(1);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Early", "Late", "Late"}));
}

TEST_F(ObjectTest, AnObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    // The spawned object gets Awake and OnEnable within this frame, but its Start and Update wait
    // for the next, even though it was created before the frame ended.
    StepFrames(1);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"spawned:Awake", "spawned:OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(g_journal.back(), "spawned:Update");
}

TEST_F(ObjectTest, DestroyIsInertAtOnceAndFreedAtTheEndOfTheFrame) {
    Ref<GameObject> go = GameObject::Create("gone");
    Ref<Transform> child = GameObject::Create("child", go->GetTransform())->GetTransform();
    Ref<Recorder> rec = go->AddComponent<Recorder>();
    StepFrames(1);
    g_journal.clear();
    // Marking reaches the components too, and lookup by name stops finding the object, yet Refs to
    // it and its child still resolve.
    Destroy(go);
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_TRUE(rec->IsDestroyed());
    EXPECT_TRUE(child) << "still readable until the end of the frame";
    EXPECT_FALSE(GameObject::Find("gone"));
    // Taken after Destroy, when both objects still count because nothing is freed yet. The frame
    // then frees the object and its child, hence 2 fewer.
    const LiveCounts before = Live();
    StepFrames(1);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"gone:OnDisable", "gone:OnDestroy"})) << "no Update after Destroy";
    EXPECT_FALSE(go);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(child);
    EXPECT_EQ(Live().objects, before.objects - 2);
}

TEST_F(ObjectTest, ADeadRefIsLoggedNamingItsHolderAndTheFrameGoesOn) {
    ExpectError("holder (Reader)");
    Ref<GameObject> target = GameObject::Create("target");
    Ref<Reader> reader = GameObject::Create("holder")->AddComponent<Reader>();
    reader->target = target;
    GameObject::Create("after")->AddComponent<Recorder>();
    StepFrames(1);
    Destroy(target);
    // Reader still succeeds in this frame, as the target is destroyed but not freed. So reads is 2
    // after it, and then goes to 4 in two frames that throw before writing to the journal.
    StepFrames(1);   // freed at the end of this frame
    g_journal.clear();
    StepFrames(2);
    EXPECT_EQ(reader->reads, 4);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"after:Update", "after:Update"}));
    EXPECT_TRUE(LogContains(LogLevel::ERROR, "dead Ref"));
}

TEST_F(ObjectTest, ARefFromAnEarlierEngineNeverResolves) {
    Ref<GameObject> old = GameObject::Create("old");
    RestartEngine(engine::testing::Restart::CLEAN);
    Ref<GameObject> fresh = GameObject::Create("fresh");
    // Both objects sit in the same slot, so the slot number alone cannot tell them apart; the Ref
    // must carry something more, and all within 8 bytes.
    EXPECT_EQ(old.Id().slot, fresh.Id().slot) << "same slot reused";
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(sizeof(Ref<GameObject>), 8u);
}

TEST_F(ObjectTest, CallbacksOfAGoneOwnerDoNothing) {
    Ref<Listener> a = GameObject::Create("a")->AddComponent<Listener>();
    Ref<Listener> b = GameObject::Create("b")->AddComponent<Listener>();
    Event<int> ping;
    ping.Add(*a, &Listener::OnPing);
    ping.Add(*b, &Listener::OnPing);
    Action<int> direct(*b, &Listener::OnPing);
    ping.Invoke(1);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
    Destroy(b);
    ping.Invoke(2);   // b is destroyed but not yet freed: already silent
    direct(5);
    EXPECT_EQ(a->calls, 3);
    EXPECT_EQ(b->calls, 1);
    StepFrames(1);
    // Adds 1 to a (1 + 2 + 1 = 4) and nothing to b. Afterwards Count is 1, so the entry of the
    // freed b has left the list.
    ping.Invoke(1);
    direct(1);
    EXPECT_EQ(a->calls, 4);
    EXPECT_EQ(ping.Count(), 1u);
    ping.Remove(*a, &Listener::OnPing);
    ping.Invoke(1);
    EXPECT_EQ(a->calls, 4);
}

TEST_F(ObjectTest, InstantiatePointsInnerReferencesAtTheCopies) {
    Ref<GameObject> outside = GameObject::Create("outside");
    Ref<GameObject> root = GameObject::Create("root");
    Ref<GameObject> inner = GameObject::Create("inner", root->GetTransform());
    inner->SetActive(false);
    Ref<Linked> linked = root->AddComponent<Linked>();
    linked->inside = inner;
    linked->outside = outside;
    // One entry points inside the copied tree and one outside. In the copy the first must lead to
    // the cloned child, the second to the same object as before.
    linked->list = {inner->GetTransform(), outside->GetTransform()};
    linked->value = 7;
    root->GetTransform().localPosition = {1, 2, 3};

    Ref<GameObject> copy = Instantiate(*root);
    ASSERT_TRUE(copy);
    Ref<Linked> copied = copy->GetComponent<Linked>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->value, 7);
    EXPECT_NE(copied->inside, inner);
    EXPECT_EQ(copied->inside->GetTransform().GetParent(), Ref<Transform>(copy->GetTransform()));
    EXPECT_FALSE(copied->inside->ActiveSelf());
    EXPECT_EQ(copied->outside, outside);
    EXPECT_EQ(copied->list[0], Ref<Transform>(copied->inside->GetTransform()));
    EXPECT_EQ(copied->list[1], Ref<Transform>(outside->GetTransform()));
    EXPECT_EQ(copy->GetTransform().localPosition, glm::vec3(1, 2, 3));
}

TEST_F(ObjectTest, InstantiateUnderTheOriginalOrItsChildCopiesTheTreeOnce) {
    struct Case {
        const char* under;   // path from the original's root; "" for the original itself
    };
    // The three targets place the copy as a sibling of a, beside b, and below b. Each lies inside
    // the tree being copied, so a walk that saw the new copy while cloning would copy it again.
    for (const Case c : {Case{""}, Case{"a"}, Case{"a/b"}}) {
        SCOPED_TRACE(std::string("under '") + c.under + "'");
        Ref<GameObject> root = GameObject::Create("root");
        Ref<GameObject> a = GameObject::Create("a", root->GetTransform());
        GameObject::Create("b", a->GetTransform())->AddComponent<Recorder>();
        Ref<Transform> under = *c.under ? root->GetTransform().Find(c.under) : Ref<Transform>(root->GetTransform());
        ASSERT_TRUE(under);
        const int childrenBefore = under->ChildCount();

        Ref<GameObject> copy = Instantiate(*root, under);
        ASSERT_TRUE(copy);
        EXPECT_EQ(under->ChildCount(), childrenBefore + 1);
        EXPECT_EQ(copy->GetTransform().GetParent(), under);
        // The copy has the original's three objects and no copy of itself inside.
        EXPECT_TRUE(copy->GetTransform().Find("a/b"));
        // One child even when the copy went under root, whose own count is then 2: the tree is
        // copied as it was before the call.
        ASSERT_EQ(copy->GetTransform().ChildCount(), 1);
        EXPECT_EQ(copy->GetTransform().GetChild(0)->ChildCount(), 1);
        EXPECT_EQ(copy->GetTransform().Find("a/b")->ChildCount(), 0);
        EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
        // The copy hangs under the original, so this removes both, and the next round's count of
        // two Recorders starts from none.
        Destroy(root);
        StepFrames(1);
        g_journal.clear();
    }
}

TEST_F(ObjectTest, FindAndLookupsSkipInactiveUnlessAsked) {
    Ref<GameObject> canvas = GameObject::Create("Canvas");
    Ref<GameObject> frame = GameObject::Create("Frame", canvas->GetTransform());
    GameObject::Create("Title", frame->GetTransform())->AddComponent<Listener>();
    EXPECT_TRUE(GameObject::Find("Canvas/Frame/Title"));
    EXPECT_EQ(FindObjectsOfType<Listener>().size(), 1u);
    frame->SetActive(false);
    EXPECT_FALSE(GameObject::Find("Canvas/Frame/Title"));
    EXPECT_TRUE(canvas->GetTransform().Find("Frame/Title")) << "transform lookups include inactive children";
    EXPECT_TRUE(FindObjectsOfType<Listener>().empty());
    EXPECT_EQ(FindObjectsOfType<Listener>(true).size(), 1u);
    EXPECT_FALSE(canvas->GetComponentInChildren<Listener>());
    EXPECT_TRUE(canvas->GetComponentInChildren<Listener>(true));
    // Three transforms, one for each object, plus the Listener make 4.
    EXPECT_EQ(canvas->GetComponentsInChildren<Component>(true).size(), 4u) << "the base type lists every component, transforms too";
}

TEST_F(ObjectTest, SceneLoadKeepsOnlyPersistentObjects) {
    GetEngine().GetScenes().Register("One", 0, [] { GameObject::Create("fromOne"); });
    GetEngine().GetScenes().Register("Two", 1, [] { GameObject::Create("fromTwo"); });
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    StepFrames(1);
    Ref<GameObject> kept = GameObject::Create("kept");
    Ref<GameObject> keptChild = GameObject::Create("keptChild", kept->GetTransform());
    DontDestroyOnLoad(*keptChild);   // keeps its root, and so the child
    Ref<GameObject> dropped = GameObject::Create("dropped");
    // Only requested here; the swap takes place at the end of the next StepFrames, so dropped
    // still resolves right after the call.
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_TRUE(dropped) << "loads happen at the end of the frame";
    StepFrames(1);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(GameObject::Find("fromOne"));
    EXPECT_TRUE(GameObject::Find("fromTwo"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
}

/// Leaves something behind when it is destroyed.
class LeavesAWreck : public Component {
public:
    bool persistentWreck = false;
    int wrecksAfter = 0;   // how many more wrecks the wreck's own teardown leaves
    void OnDestroy() override {
        Ref<GameObject> wreck = GameObject::Create(persistentWreck ? "keptWreck" : "wreck");
        wreck->AddComponent<Recorder>();
        if (persistentWreck) DontDestroyOnLoad(*wreck);
        // Each wreck carries one less: ship starts with 2, so its wreck has 1, the next has 0 and
        // the last carries no LeavesAWreck. That is three wrecks, each made while the one before
        // is torn down.
        if (wrecksAfter > 0) wreck->AddComponent<LeavesAWreck>()->wrecksAfter = wrecksAfter - 1;
    }
};

TEST_F(ObjectTest, ObjectsMadeWhileTheOldSceneIsTornDownDoNotSurviveTheLoad) {
    GetEngine().GetScenes().Register("One", 0, [] {
        GameObject::Create("ship")->AddComponent<LeavesAWreck>()->wrecksAfter = 2;
        GameObject::Create("flagship")->AddComponent<LeavesAWreck>()->persistentWreck = true;
    });
    GetEngine().GetScenes().Register("Two", 1, [] { GameObject::Create("fromTwo"); });
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    StepFrames(1);
    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    // One frame must clear the entire chain: a single sweep over the objects alive at its start
    // would leave the wrecks made during that sweep.
    StepFrames(1);
    EXPECT_FALSE(GameObject::Find("ship"));
    EXPECT_FALSE(GameObject::Find("wreck")) << "made by a teardown hook: part of the old scene";
    EXPECT_TRUE(GameObject::Find("keptWreck")) << "marked to survive while it was made";
    EXPECT_TRUE(GameObject::Find("fromTwo"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    g_journal.clear();
}

TEST_F(ObjectTest, ReparentingRefusesCycles) {
    ExpectError("inside its own subtree");
    Ref<GameObject> a = GameObject::Create("a");
    Ref<GameObject> b = GameObject::Create("b", a->GetTransform());
    EXPECT_FALSE(a->GetTransform().SetParent(b->GetTransform()));
    EXPECT_EQ(b->GetTransform().GetParent(), Ref<Transform>(a->GetTransform()));
}

TEST_F(ObjectTest, WorldPlacementSurvivesReparenting) {
    Ref<GameObject> parent = GameObject::Create("p");
    parent->GetTransform().localPosition = {10, 0, 0};
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    Ref<GameObject> child = GameObject::Create("c");
    child->GetTransform().localPosition = {1, 2, 3};
    // Passing true keeps the world position. With unit scale the local position becomes (-3, 2,
    // -9); kept at (1, 2, 3) instead, the child would land at (13, 2, -1).
    child->GetTransform().SetParent(parent->GetTransform(), true);
    const glm::vec3 world = child->GetTransform().GetPosition();
    EXPECT_NEAR(world.x, 1, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    EXPECT_NEAR(world.z, 3, 1e-4);
    const glm::vec3 euler = parent->GetTransform().GetEulerAngles();
    EXPECT_NEAR(euler.y, 90, 1e-3);
    const glm::vec3 fwd = parent->GetTransform().Forward();
    EXPECT_NEAR(fwd.x, 1, 1e-4) << "+Z turned 90 degrees about Y points along +X";
}

TEST_F(ObjectTest, MethodsAreCalledByDeclaredName) {
    ExpectError("declares no method 'Hide'");
    ExpectError("argument does not fit");
    Ref<Panel> panel = GameObject::Create("panel")->AddComponent<Panel>();
    EXPECT_TRUE(TypeRegistry::CallMethod(*panel, "Show"));
    EXPECT_TRUE(TypeRegistry::CallMethod(*panel, "SetVolume", 0.25f));
    EXPECT_TRUE(TypeRegistry::CallMethod(*panel, "SetTitle", std::string("Pause")));
    EXPECT_FALSE(TypeRegistry::CallMethod(*panel, "Hide"));
    // SetTitle takes a string, so an int is refused and the method does not run; title stays
    // "Pause".
    EXPECT_FALSE(TypeRegistry::CallMethod(*panel, "SetTitle", 3));
    EXPECT_EQ(panel->shows, 1);
    EXPECT_FLOAT_EQ(panel->volume, 0.25f);
    EXPECT_EQ(panel->title, "Pause");
}

} // namespace

namespace {

/// Destroys another object from its own OnDestroy.
class ChainDestroyer : public engine::Component {
public:
    engine::Ref<engine::GameObject> next;
    int destroyed = 0;
    void OnDestroy() override {
        g_journal.push_back(GetGameObject().name + ":OnDestroy");
        // Runs while other destructions are being carried out, so more work can arrive during that
        // processing. next may be empty or gone, hence the check.
        if (next) engine::Destroy(next);
    }
};

TEST_F(ObjectTest, OverlappingDestroysRunEachHookOnceAndFreeEverything) {
    // A child destroyed before its parent, a component destroyed with its object, and a parent
    // destroyed from a child's OnDestroy: each component sees OnDestroy once and nothing leaks.
    Ref<GameObject> parent = GameObject::Create("parent");
    Ref<GameObject> child = GameObject::Create("child", parent->GetTransform());
    Ref<ChainDestroyer> pc = parent->AddComponent<ChainDestroyer>();
    Ref<ChainDestroyer> cc = child->AddComponent<ChainDestroyer>();
    Ref<GameObject> other = GameObject::Create("other");
    Ref<GameObject> grandParent = GameObject::Create("grand");
    other->GetTransform().SetParent(grandParent->GetTransform());
    other->AddComponent<ChainDestroyer>()->next = grandParent;
    const LiveCounts before = Live();
    Destroy(child);
    Destroy(cc);
    Destroy(parent);
    Destroy(pc);
    Destroy(other);
    // One frame must free grand too, although its Destroy comes only from a hook run during that
    // frame.
    StepFrames(1);
    // The order between separate objects is left open here; sorting makes the check depend on
    // which hooks ran and how often.
    std::sort(g_journal.begin(), g_journal.end());
    EXPECT_EQ(g_journal, (std::vector<std::string>{"child:OnDestroy", "other:OnDestroy", "parent:OnDestroy"}));
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandParent);
    // Four objects: parent, child, other and grand. Seven components: their four transforms and
    // three ChainDestroyers.
    EXPECT_EQ(Live().objects, before.objects - 4);
    EXPECT_EQ(Live().components, before.components - 7);
}

} // namespace
