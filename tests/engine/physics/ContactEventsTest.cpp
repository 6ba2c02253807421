/*
 * Steps small physics scenes and checks which contact hooks reach which objects, how often and in
 * what order. Logged attaches a ContactLog to an object, and each hook that it receives adds one
 * line to a journal shared by the whole scene. A test builds its objects, runs fixed steps, then
 * empties the journal with Take and compares the lines or tallies them with Count. Objects without
 * a ContactLog leave no lines, so an empty journal says nothing about them. The journal is global
 * and outlives a test, which is why SetUp clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using namespace physics_test;

namespace {

std::vector<std::string> g_journal;

/// Writes every contact hook it receives as "<own object> <hook> <other object>".
class ContactLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", *c.collider);
        // Keeps a copy, so that the test can look at the contact after the step. A later enter
        // overwrites it.
        lastEnter = c;
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
    // Objects are identified by name alone, so two objects of the same name in one scene could not
    // be told apart in the journal.
    void Note(const char* hook, Collider& other) {
        g_journal.push_back(GetGameObject().name + " " + hook + " " + other.GetGameObject().name);
    }
    Collision lastEnter;
};

class ContactEventsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_journal.clear();
    }
    // Hands back the object it was given, so it can wrap the call that creates it.
    static Ref<GameObject> Logged(Ref<GameObject> go) {
        go->AddComponent<ContactLog>();
        return go;
    }
    // Empties the journal as it returns it, so each call yields just the lines written since the
    // last one.
    static std::vector<std::string> Take() { return std::exchange(g_journal, {}); }
    // Compares whole lines, so the two directions of a contact are counted apart.
    static int Count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(ContactEventsTest, CollisionEnterStayAndExitReachBothObjects) {
    Ref<GameObject> floor = Logged(Floor());
    Ref<GameObject> ball = Logged(Ball("Ball", {0, 0.5f, 0}));
    // The enter belongs to the first step and the stays to the ones after it, so three steps give
    // both objects at least two lines each.
    StepFixed(3);
    std::vector<std::string> lines = Take();
    // Floor registered first, so it hears of each event before the ball does.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Floor CollisionEnter Ball");
    EXPECT_EQ(lines[1], "Ball CollisionEnter Floor");
    EXPECT_EQ(lines[2], "Floor CollisionStay Ball");
    EXPECT_EQ(lines[3], "Ball CollisionStay Floor");

    const Collision& hit = ball->GetComponent<ContactLog>()->lastEnter;
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_EQ(hit.gameObject->tag, "Untagged");
    EXPECT_FALSE(hit.rigidbody);
    ASSERT_GE(hit.ContactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);   // from the floor towards the ball
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    // The same contact seen from the other side: the normal is reversed, and `rigidbody` is the
    // ball's, where the ball saw none on the static floor.
    const Collision& seenByFloor = floor->GetComponent<ContactLog>()->lastEnter;
    EXPECT_NEAR(seenByFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(seenByFloor.rigidbody, ball->GetComponent<Rigidbody>());

    // Moves the ball out of reach at once, so a single step must end the contact.
    ball->GetTransform().SetPosition({0, 5, 0});
    StepFixed(1);
    lines = Take();
    EXPECT_EQ(Count(lines, "Floor CollisionExit Ball"), 1);
    EXPECT_EQ(Count(lines, "Ball CollisionExit Floor"), 1);
}

TEST_F(ContactEventsTest, ShapesThatOnlyTouchReportAContact) {
    Floor();
    struct Case {
        const char* name;
        float gap;
        bool touching;
    };
    const Case cases[] = {
        {"resting exactly", 0.0f, true},
        {"within the contact offset", 0.005f, true},
        {"apart", 0.05f, false},
    };
    float x = -6.0f;
    for (const Case& c : cases) {
        // A capsule standing on the floor, held at its height, centre offset as on the tops.
        Ref<GameObject> top = GameObject::Create(c.name);
        // The capsule's height of 0.5 is less than twice its radius, so the radius sets its
        // extent. Its lowest point is 0.1 + gap + 0.25 - 0.35, which is the gap itself. The tops
        // stand at x = -3, 0 and 3, clear of each other.
        top->GetTransform().localPosition = {x += 3.0f, 0.1f + c.gap, 0};
        Ref<CapsuleCollider> capsule = top->AddComponent<CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 0.5f;
        capsule->center = {0, 0.25f, 0};
        // Without this, gravity would close the gap and the third case would touch as well.
        top->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FREEZE_POSITION_Y;
        Logged(top);
    }
    StepFixed(3);
    const std::vector<std::string> lines = Take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Count(lines, std::string(c.name) + " CollisionEnter Floor"), c.touching ? 1 : 0);
        // Three steps make one enter and two stays, so a contact that flickered would show up in
        // these counts.
        EXPECT_EQ(Count(lines, std::string(c.name) + " CollisionStay Floor"), c.touching ? 2 : 0);
    }
}

TEST_F(ContactEventsTest, ABodyFallingThroughATriggerEntersStaysAndLeaves) {
    Logged(StaticBox("Zone", {0, 0, 0}, {4, 1, 4}, true));
    Ref<GameObject> ball = Logged(Ball("Ball", {0, 2, 0}, 0.25f));
    // The zone reaches from y = -0.5 to 0.5 and the ball's radius is 0.25, so they overlap while
    // its centre is between 0.75 and -0.75. The steps must be enough to carry it right through.
    StepFixed(80);
    const std::vector<std::string> lines = Take();
    EXPECT_EQ(Count(lines, "Zone TriggerEnter Ball"), 1);
    EXPECT_EQ(Count(lines, "Ball TriggerEnter Zone"), 1);
    EXPECT_GT(Count(lines, "Ball TriggerStay Zone"), 0);
    EXPECT_EQ(Count(lines, "Zone TriggerExit Ball"), 1);
    EXPECT_EQ(Count(lines, "Ball TriggerExit Zone"), 1);
    EXPECT_EQ(Count(lines, "Ball CollisionEnter Zone"), 0);   // a trigger does not block
    EXPECT_LT(Pos(ball).y, -1.0f);
}

TEST_F(ContactEventsTest, TriggersMeetStaticWallsAndKinematicBodies) {
    struct Case {
        const char* name;
        bool moverIsTrigger;
        bool wallIsTrigger;
        bool expectEvents;
    };
    const Case cases[] = {
        {"kinematic trigger against a static wall", true, false, true},
        {"kinematic body against a static trigger", false, true, true},
        {"kinematic body against a static wall", false, false, false},   // neither is dynamic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> wall = Logged(StaticBox("Wall", {0, 0, 0}, {1, 2, 6}, c.wallIsTrigger));
        Ref<GameObject> mover = Logged(BoxBody("Mover", {-3, 0, 0}, {1, 1, 1}, true));
        mover->GetComponent<BoxCollider>()->isTrigger = c.moverIsTrigger;
        // Sixty moves of 0.1 take the mover from x = -3 to 3. Both boxes are 1 wide, so they
        // overlap between -1 and 1, and stepping after every move lets the overlap be seen on the
        // way.
        for (int i = 0; i < 60; ++i) {
            mover->GetTransform().Translate({0.1f, 0, 0}, Space::WORLD);
            StepFixed(1);
        }
        const std::vector<std::string> lines = Take();
        const int expected = c.expectEvents ? 1 : 0;
        EXPECT_EQ(Count(lines, "Wall TriggerEnter Mover"), expected);
        EXPECT_EQ(Count(lines, "Mover TriggerEnter Wall"), expected);
        EXPECT_EQ(Count(lines, "Mover TriggerExit Wall"), expected);
        EXPECT_EQ(Count(lines, "Wall TriggerExit Mover"), expected);
        EXPECT_EQ(Count(lines, "Mover CollisionEnter Wall"), 0);
        EXPECT_NEAR(Pos(mover).x, 3.0f, 1e-4f);   // a kinematic body is never stopped
        Destroy(wall);
        Destroy(mover);
        // Destroying the pair and stepping once finishes this case, and Take throws away whatever
        // that wrote, so the next case starts with an empty journal.
        StepFixed(1);
        Take();
    }
}

TEST_F(ContactEventsTest, StaticTriggersDoNotReportStaticScenery) {
    Logged(StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true));
    // The rock spans x = 0 to 1 and lies inside the zone, so the silence comes from neither object
    // having a body and not from a lack of overlap.
    Logged(StaticBox("Rock", {0.5f, 0, 0}, {1, 1, 1}));
    StepFixed(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ContactEventsTest, EventsOfOneStepFollowTheCollidersRegistrationOrder) {
    Physics::SetGravity({0, 0, 0});
    Logged(StaticBox("A", {0, 0, 0}, {1, 1, 1}, true));
    Logged(StaticBox("B", {5, 0, 0}, {1, 1, 1}, true));
    // A radius of 3 around x = 2.5 reaches from -0.5 to 5.5 and so overlaps A and B in the same
    // step. Gravity is off to keep it there.
    Logged(Ball("Probe", {2.5f, 0, 0}, 3.0f));
    StepFixed(1);
    const std::vector<std::string> lines = Take();
    // The pairs come in the order of their first collider, and within a pair the collider
    // registered earlier hears first. The probe was added last, so it is second in both.
    const std::vector<std::string> expected = {"A TriggerEnter Probe", "Probe TriggerEnter A", "B TriggerEnter Probe",
                                               "Probe TriggerEnter B"};
    EXPECT_EQ(lines, expected);
}

TEST_F(ContactEventsTest, DisablingOrDestroyingAColliderEndsItsContacts) {
    Physics::SetGravity({0, 0, 0});
    Ref<GameObject> zone = Logged(StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true));
    Logged(Ball("Ball", {0, 0, 0}));
    StepFixed(2);
    Take();
    // The object itself lives on, so both sides still hear the exit, and the steps after it must
    // add nothing.
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    StepFixed(1);
    std::vector<std::string> lines = Take();
    EXPECT_EQ(Count(lines, "Zone TriggerExit Ball"), 1);
    EXPECT_EQ(Count(lines, "Ball TriggerExit Zone"), 1);
    StepFixed(2);
    EXPECT_TRUE(Take().empty());

    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    StepFixed(1);
    EXPECT_EQ(Count(Take(), "Ball TriggerEnter Zone"), 1);
    Destroy(zone);
    StepFixed(1);
    lines = Take();
    EXPECT_EQ(Count(lines, "Ball TriggerExit Zone"), 1);
    EXPECT_EQ(Count(lines, "Zone TriggerExit Ball"), 0);   // a destroyed object hears nothing
    StepFixed(2);
    EXPECT_TRUE(Take().empty());
}

/// Reads a handle to an object that is gone on every step of its contact.
class DeadReader : public Component {
public:
    Ref<GameObject> target;
    int stays = 0;
    void OnCollisionStay(const Collision&) override {
        // Counted before the faulty read, so the number shows how often the hook was called even
        // though none of the calls gets to its end.
        ++stays;
        (void)target->name;
    }
};

/// Destroys whatever it touches.
class Breaker : public Component {
public:
    void OnCollisionEnter(const Collision& c) override { Destroy(c.gameObject); }
};

TEST_F(ContactEventsTest, AFaultInAHookEndsThatHookOnly) {
    Floor();
    Ref<GameObject> doomed = GameObject::Create("Doomed");
    Ref<DeadReader> reader = Ball("Reader", {0, 0.5f, 0})->AddComponent<DeadReader>();
    // The handle is taken while the object still exists and goes dead with the Destroy below,
    // which is the state the hook is meant to read.
    reader->target = doomed;
    Destroy(doomed);
    Logged(Ball("Ball", {3, 0.5f, 0}));
    StepFixed(4);
    // Four steps are one enter and three stays. The hook is called again after each fault, and the
    // other ball's count below shows that its contacts carried on undisturbed.
    EXPECT_EQ(reader->stays, 3);
    EXPECT_EQ(Count(Take(), "Ball CollisionStay Floor"), 3);
    ExpectError("Reader (DeadReader): dereferenced a dead Ref<GameObject>");
}

TEST_F(ContactEventsTest, AnObjectDestroyedByAHookHearsNoMoreOfThatStep) {
    // The floor is created first so that it hears of the contact before the ball. With the order
    // reversed, the ball would log its enter before being destroyed.
    Floor()->AddComponent<Breaker>();
    Ref<GameObject> ball = Logged(Ball("Ball", {0, 0.5f, 0}));
    StepFixed(1);
    // The floor heard first and destroyed the ball, so the ball's own enter was not delivered.
    EXPECT_FALSE(ball);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ContactEventsTest, CollidersOnChildrenFormTheirBodyAndReportToItsObject) {
    Floor();
    Ref<GameObject> cart = GameObject::Create("Cart");
    cart->GetTransform().localPosition = {0, 1, 0};
    // The cart has the body but no collider, and the wheel has the collider but no body. Contacts
    // of the wheel must therefore be reported to both objects.
    cart->AddComponent<Rigidbody>();
    cart->AddComponent<ContactLog>();
    Ref<GameObject> wheel = GameObject::Create("Wheel", Ref<Transform>(cart->GetTransform()));
    wheel->GetTransform().localPosition = {0, -0.5f, 0};
    wheel->AddComponent<SphereCollider>()->radius = 0.25f;
    wheel->AddComponent<ContactLog>();
    StepFixed(60);
    const std::vector<std::string> lines = Take();
    EXPECT_EQ(Count(lines, "Wheel CollisionEnter Floor"), 1);
    EXPECT_EQ(Count(lines, "Cart CollisionEnter Floor"), 1);
    // The sphere's centre is 0.5 below the cart and its radius is 0.25, so the cart comes to rest
    // at 0.5 + 0.25 = 0.75.
    EXPECT_NEAR(Pos(cart).y, 0.75f, 0.05f);   // resting on the child's sphere
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->AttachedRigidbody(), cart->GetComponent<Rigidbody>());
}

} // namespace
