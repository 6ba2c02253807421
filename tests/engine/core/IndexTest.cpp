/*
 * Checks that lookups by name and type, sibling order and update order stay right while objects
 * are renamed, moved, switched off, destroyed and created. Destroy works in two stages, and many
 * of the tests look at both: the object drops out of lookups at once but keeps its sibling place
 * until StepFrames frees it. Lookups are therefore made before and after a step. Expected lists
 * are written out in full, since order is as much the subject as content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class IndexTest : public engine::testing::EngineTest {};

/// Roots "A" (with "Child"), "B" and "C".
struct World {
    Ref<GameObject> a, b, c, child;
};

// The expected object is a pointer to member, because the table is built before any World exists;
// the loop resolves it against that case's own objects. The changes are lambdas without captures,
// which convert to plain function pointers.
struct FindCase {
    const char* name;
    void (*change)(World&);
    const char* path;
    Ref<GameObject> World::*expected;   // null: nothing found
};

TEST_F(IndexTest, FindFollowsRenamesActivationMovesAndSiblingOrder) {
    // A bare name matches at any depth, but a root goes before a child of the same name, and among
    // roots the sibling order decides. Inactive objects, and children below them, are not found.
    const FindCase cases[] = {
        {"a root by name", [](World&) {}, "B", &World::b},
        {"a bare child name anywhere", [](World&) {}, "Child", &World::child},
        {"a rename is found under the new name", [](World& w) { w.b->name = "Renamed"; }, "Renamed", &World::b},
        {"and no longer under the old one", [](World& w) { w.b->name = "Renamed"; }, "B", nullptr},
        {"a renamed child by its path", [](World& w) { w.child->name = "Kid"; }, "A/Kid", &World::child},
        {"a child renamed to a root's name: the root", [](World& w) { w.child->name = "B"; }, "B", &World::b},
        {"a deactivated root", [](World& w) { w.b->SetActive(false); }, "B", nullptr},
        {"a reactivated root", [](World& w) { w.b->SetActive(false); w.b->SetActive(true); }, "B", &World::b},
        {"a child of a reactivated root",
         [](World& w) {
             w.a->SetActive(false);
             w.a->SetActive(true);
         },
         "Child", &World::child},
        {"a child of a deactivated root", [](World& w) { w.a->SetActive(false); }, "Child", nullptr},
        {"a destroyed root, before it is freed", [](World& w) { Destroy(w.b); }, "B", nullptr},
        {"two roots of one name: the first sibling",
         [](World& w) {
             // c was created after b, so the rename alone would still find b, as the next case
             // shows; moving c to the front makes it win.
             w.c->name = "B";
             w.c->GetTransform().SetAsFirstSibling();
         },
         "B", &World::c},
        {"two roots of one name, order kept",
         [](World& w) { w.c->name = "B"; }, "B", &World::b},
        {"a child moved to the root", [](World& w) { w.child->GetTransform().SetParent({}); }, "Child", &World::child},
        {"a child moved to the root is no longer under its parent",
         [](World& w) { w.child->GetTransform().SetParent({}); }, "A/Child", nullptr},
        {"a root moved under another", [](World& w) { w.b->GetTransform().SetParent(Ref<Transform>(w.c->GetTransform())); },
         "C/B", &World::b},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.a = GameObject::Create("A");
        w.child = GameObject::Create("Child", Ref<Transform>(w.a->GetTransform()));
        w.b = GameObject::Create("B");
        w.c = GameObject::Create("C");
        c.change(w);
        // No frame is stepped between the change and the lookup, so Find has to follow the change
        // at once.
        const Ref<GameObject> found = GameObject::Find(c.path);
        if (c.expected) {
            EXPECT_EQ(found, w.*c.expected);
        } else {
            EXPECT_FALSE(found);
        }
        // Destroys just the objects that are roots by now. One that was moved under another, as b
        // under c, goes with its parent.
        for (const Ref<GameObject>& root : {w.a, w.b, w.c})
            if (root && !root->GetTransform().ParentPtr()) Destroy(root);
        // The child needs its own Destroy when a case has made it a root.
        if (w.child && !w.child->GetTransform().ParentPtr()) Destroy(w.child);
        StepFrames(1);
        // Stops at the first leftover, which could otherwise be found by name in the next case.
        ASSERT_EQ(GetEngine().CountLive().objects, 0u);
    }
}

TEST_F(IndexTest, AFreedNameIsGoneAndANewObjectOfItIsFound) {
    Ref<GameObject> first = GameObject::Create("Effect");
    Destroy(first);
    StepFrames(1);
    EXPECT_FALSE(GameObject::Find("Effect"));
    Ref<GameObject> second = GameObject::Create("Effect");
    EXPECT_EQ(GameObject::Find("Effect"), second);
}

class Shape : public Component {};
class Round : public Shape {};
class Square : public Shape {};

std::vector<std::string> NamesOf(const std::vector<Ref<Shape>>& shapes) {
    std::vector<std::string> out;
    for (const Ref<Shape>& s : shapes) out.push_back(s->GetGameObject().name);
    return out;
}

TEST_F(IndexTest, FindObjectsOfTypeKeepsCreationOrderAcrossTypesAndDropsTheDestroyed) {
    GameObject::Create("r1")->AddComponent<Round>();
    Ref<Square> s1 = GameObject::Create("s1")->AddComponent<Square>();
    GameObject::Create("r2")->AddComponent<Round>();
    // Asking for the base type finds both derived ones, in order of creation and not grouped by
    // type: s1 stands between the two Rounds.
    EXPECT_EQ(NamesOf(FindObjectsOfType<Shape>()), (std::vector<std::string>{"r1", "s1", "r2"}));
    EXPECT_EQ(FindObjectOfType<Shape>()->GetGameObject().name, "r1");
    Destroy(s1);
    // Checked before the step: s1 is still waiting to be freed but is already left out.
    EXPECT_EQ(NamesOf(FindObjectsOfType<Shape>(true)), (std::vector<std::string>{"r1", "r2"}));
    StepFrames(1);
    GameObject::Create("s2")->AddComponent<Square>();
    EXPECT_EQ(NamesOf(FindObjectsOfType<Shape>()), (std::vector<std::string>{"r1", "r2", "s2"}));
    EXPECT_EQ(FindObjectsOfType<Round>().size(), 2u);
    EXPECT_EQ(FindObjectOfType<Square>()->GetGameObject().name, "s2");
}

std::vector<std::string> RootNames(Engine& engine) {
    std::vector<std::string> out;
    for (GameObject* root : engine.Roots()) out.push_back(root->name);
    return out;
}

std::vector<std::string> ChildNames(const GameObject& go) {
    std::vector<std::string> out;
    for (Transform* t : go.GetTransform().Children()) out.push_back(t->GetGameObject().name);
    return out;
}

TEST_F(IndexTest, DestroyingManyInOneFrameKeepsTheOrderOfTheRest) {
    std::vector<Ref<GameObject>> roots;
    for (int i = 0; i < 8; ++i) roots.push_back(GameObject::Create("R" + std::to_string(i)));
    std::vector<Ref<GameObject>> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(GameObject::Create("K" + std::to_string(i), Ref<Transform>(roots[0]->GetTransform())));
    for (int i : {1, 3, 5}) Destroy(roots[i]);
    for (int i : {1, 3}) Destroy(kids[i]);
    EXPECT_EQ(roots[4]->GetTransform().GetSiblingIndex(), 4) << "destroyed objects keep their places until freed";
    StepFrames(1);
    // The gaps close without reordering the rest, so R4 moves from index 4 to 2 once R1 and R3 are
    // gone. The children of R0 close up in the same way.
    EXPECT_EQ(RootNames(GetEngine()), (std::vector<std::string>{"R0", "R2", "R4", "R6", "R7"}));
    EXPECT_EQ(ChildNames(*roots[0]), (std::vector<std::string>{"K0", "K2", "K4"}));
    EXPECT_EQ(roots[4]->GetTransform().GetSiblingIndex(), 2);
    EXPECT_EQ(kids[4]->GetTransform().GetSiblingIndex(), 2);
    roots[7]->GetTransform().SetAsFirstSibling();
    Destroy(roots[2]);
    // Before the step the roots are R7, R0, R2, R4, R6, R8; freeing R2 leaves R6 at index 3. A
    // move, a destroy and a create thus meet in one frame.
    GameObject::Create("R8");
    StepFrames(1);
    EXPECT_EQ(RootNames(GetEngine()), (std::vector<std::string>{"R7", "R0", "R4", "R6", "R8"}));
    EXPECT_EQ(roots[6]->GetTransform().GetSiblingIndex(), 3);
}

// Shared by Early and Late so that their calls land in one sequence; tests clear it before the
// frame they look at.
std::vector<std::string> g_updates;

class Early : public Component {
public:
    void Update() override { g_updates.push_back("E" + GetGameObject().name); }
};
class Late : public Component {
public:
    void Update() override { g_updates.push_back("L" + GetGameObject().name); }
};

TEST_F(IndexTest, UpdateOrderHoldsAcrossDestroysCreatesAndAChangedOrder) {
    g_updates.clear();
    // A lower number updates first, so E2 comes before L1 although object 1 was created earlier.
    // Within one type, creation order holds.
    GetEngine().GetTypes().SetExecutionOrder<Early>(-10);
    Ref<Late> l1 = GameObject::Create("1")->AddComponent<Late>();
    GameObject::Create("2")->AddComponent<Early>();
    GameObject::Create("3")->AddComponent<Late>();
    StepFrames(1);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"E2", "L1", "L3"}));
    Destroy(l1);
    GameObject::Create("4")->AddComponent<Late>();
    GameObject::Create("5")->AddComponent<Early>();
    StepFrames(1);   // the new ones join at the next frame
    g_updates.clear();
    StepFrames(1);
    // E5 joins the other Early, ahead of L4, although object 4 was created before object 5.
    EXPECT_EQ(g_updates, (std::vector<std::string>{"E2", "E5", "L3", "L4"}));
    // Changing the order moves components that already exist, from the next frame on. Late keeps
    // its own order, which lies between -10 and 10, so the two groups swap.
    GetEngine().GetTypes().SetExecutionOrder<Early>(10);
    g_updates.clear();
    StepFrames(1);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"L3", "L4", "E2", "E5"}));
}

} // namespace
