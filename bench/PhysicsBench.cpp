// Cost of one physics step of the arena sample (walled floor, tops pushed into each other) with 2
// and with 50 tops, contacts and their hooks included; and our world's step beside raw Bullet
// stepping the same balls with the same forces. Run from a release build:
// build/release/bench/PhysicsBench
#include <benchmark/benchmark.h>

#include "bench/BenchCompare.h"
#include "bench/BenchEngine.h"

#include <filesystem>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "samples/arena/ArenaScene.h"

namespace {

using namespace engine;

using bench::MakeEngine;

// The world's step alone: sync, Bullet's step, write-back and contact delivery.
void BM_PhysicsStep(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    arena_sample::BuildArena(static_cast<int>(state.range(0)), nullptr);
    for (int i = 0; i < 50; ++i) {   // past the first contacts
        clock->Advance(Time::FIXED_STEP_NANOS);
        engine->RunFrame();
    }
    PhysicsWorld& world = *engine->GetSystem<PhysicsWorld>();
    for (auto _ : state) world.FixedStep(Time::FixedDeltaTime());
    state.counters["bodies"] = static_cast<double>(world.BodyCount());
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
}

// A whole frame that runs one fixed step: the tops' FixedUpdate pushes, the step, the rest.
void BM_FrameWithOnePhysicsStep(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    arena_sample::BuildArena(static_cast<int>(state.range(0)), nullptr);
    for (auto _ : state) {
        clock->Advance(Time::FIXED_STEP_NANOS);
        engine->RunFrame();
    }
}

BENCHMARK(BM_PhysicsStep)->Arg(2)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithOnePhysicsStep)->Arg(2)->Arg(50)->Unit(benchmark::kMicrosecond);

// N balls on a floor, each pushed towards the middle every step, so they crowd and touch: our
// world's step (sync, Bullet, write-back, contact events to a hook that only hears enters)
// beside raw Bullet stepping the same bodies with the same forces.
class Ball final : public Component {
public:
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

constexpr float BALL_PUSH = 4.0f;
constexpr float FLOOR_HALF = 30.0f;

glm::vec3 BallStart(int i) {
    const int side = 15;
    return {static_cast<float>(i % side) * 1.5f - 10.5f, 0.5f, static_cast<float>(i / side) * 1.5f - 10.5f};
}

glm::vec3 PushFrom(glm::vec3 p) {
    glm::vec3 to(-p.x, 0.0f, -p.z);
    const float d = glm::length(to);
    return d < 1e-3f ? glm::vec3(0.0f) : to / d * BALL_PUSH;
}

// The same world in Bullet alone: the configuration, floor and balls our world builds.
class RawBulletBalls {
public:
    explicit RawBulletBalls(int count) {
        world.setGravity(btVector3(0, 0, 0));
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        floor.setFriction(0.6f);
        world.addCollisionObject(&floor, 1, -1);
        for (int i = 0; i < count; ++i) {
            btVector3 inertia;
            ballShape.calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ballShape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const glm::vec3 p = BallStart(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setGravity(btVector3(Physics::DEFAULT_GRAVITY.x, Physics::DEFAULT_GRAVITY.y, Physics::DEFAULT_GRAVITY.z));
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setFriction(0.6f);
            world.addRigidBody(body.get(), 1, -1);
            balls.push_back(std::move(body));
        }
    }
    ~RawBulletBalls() {
        for (auto& b : balls) world.removeRigidBody(b.get());
        world.removeCollisionObject(&floor);
    }
    void Step(float dt) {
        for (auto& b : balls) {
            const btVector3& o = b->getWorldTransform().getOrigin();
            const glm::vec3 f = PushFrom({o.x(), o.y(), o.z()});
            b->applyCentralForce(btVector3(f.x, f.y, f.z));
        }
        world.stepSimulation(dt, 0);
    }

private:
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape floorShape{btVector3(FLOOR_HALF, 0.5f, FLOOR_HALF)};
    btSphereShape ballShape{0.5f};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btRigidBody>> balls;
};

void BM_BallsBesideRawBullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    Ref<GameObject> floorObject = GameObject::Create("Floor");
    floorObject->GetTransform().localPosition = {0.0f, -0.5f, 0.0f};
    floorObject->AddComponent<BoxCollider>()->size = {2 * FLOOR_HALF, 1.0f, 2 * FLOOR_HALF};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        Ref<GameObject> ball = GameObject::Create("Ball");
        ball->GetTransform().localPosition = BallStart(i);
        ball->AddComponent<SphereCollider>();
        bodies.push_back(ball->AddComponent<Rigidbody>().Get());
        ball->AddComponent<Ball>();
    }
    engine->RunFrame();   // starts the components
    PhysicsWorld& world = *engine->GetSystem<PhysicsWorld>();
    RawBulletBalls raw(count);
    const float dt = Time::FixedDeltaTime();
    auto ours = [&] {
        for (Rigidbody* body : bodies) body->AddForce(PushFrom(body->GetTransform().GetPosition()));
        world.FixedStep(dt);
    };
    auto baseline = [&] { raw.Step(dt); };
    for (int i = 0; i < 100; ++i) {   // past the first contacts: the balls touch the floor and each other
        ours();
        baseline();
    }
    bench::CompareBeside(state, 10, ours, baseline);
}
BENCHMARK(BM_BallsBesideRawBullet)->Arg(50)->Arg(200)->Iterations(100)->Unit(benchmark::kMicrosecond);

} // namespace
