#include "engine/physics/PhysicsWorld.h"

#include "engine/core/FaultBarrier.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletShapes.h"
#include "engine/physics/detail/ContactTracker.h"

namespace engine {

namespace {

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat Glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform Bt(glm::vec3 p, glm::quat q) { return btTransform(Bt(q), Bt(p)); }

// Rays longer than this are cut: single precision cannot place hits further out usefully.
constexpr float MAX_RAY_LENGTH = 1e5f;
constexpr std::size_t MAX_CONTACTS_PER_PAIR = 16;
constexpr float MIN_MASS = 1e-4f;

enum class Motion : std::uint8_t { STATIC, KINEMATIC, DYNAMIC };

struct BodyRec;
struct ColliderRec;

// What a Bullet object's user pointer leads to: our own record, never a component.
struct ObjectTag {
    BodyRec* body = nullptr;
    ColliderRec* collider = nullptr;
};

struct ColliderRec {
    ObjectTag tag;
    Ref<Collider> ref;
    std::uint64_t seq = 0;
    BodyRec* body = nullptr;      // the body it moves with; null for static scenery
    int childIndex = -1;          // place in the body's compound shape
    std::uint32_t hooks = 0;      // the collider's contact hooks (HookBits) as of the last sync
    bool trigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;
    ColliderGeometry geometry;
    bool exactMesh = true;
    bool synced = false;          // geometry and placement have been read once
    bool hasShape = false;
    detail::BulletShape shape;
    glm::vec3 relPos{0.0f};       // placement relative to its body, or in the world when static
    glm::quat relRot{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<btCollisionObject> object;   // own object: static scenery or a trigger
    bool inWorld = false;
    bool warnedMesh = false;
};

struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::NONE;
    CollisionDetectionMode detection = CollisionDetectionMode::DISCRETE;
    glm::vec3 gravity{0.0f};
    float friction = 0.6f;
    float bounciness = 0.0f;
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct BodyRec {
    ObjectTag tag;
    Ref<Rigidbody> ref;
    std::uint64_t seq = 0;
    std::unique_ptr<btRigidBody> body;
    // Several solid colliders make a compound shape. A single one is the body's shape itself, its
    // centre the body's centre of mass: the body frame is the object's frame times `offset`.
    std::unique_ptr<btCompoundShape> compound;
    btTransform offset = btTransform::getIdentity();
    bool centred = true;   // `offset` is the identity
    btTransform stepFrom = btTransform::getIdentity();   // kinematic: body placement at the last step
    std::vector<ColliderRec*> solids;   // compound order
    bool inWorld = false;
    bool rebuild = true;
    bool hasSettings = false;
    BodySettings applied;
    glm::vec3 lastPos{0.0f};     // transform placement as last read or written by the world
    glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 prePos{0.0f};      // placement before the step (frozen axes go back to it)
    glm::quat preRot{1.0f, 0.0f, 0.0f, 0.0f};
};

Motion MotionOf(const BodyRec* body) {
    if (!body) return Motion::STATIC;
    return body->applied.isKinematic ? Motion::KINEMATIC : Motion::DYNAMIC;
}

const ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

// Which pairs the broadphase hands on: anything against a dynamic body; otherwise only a trigger
// against something that moves (a kinematic body). Static against static never pairs, and a body
// never pairs with its own trigger colliders.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* a = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        const BodyRec* bodyA = a->body ? a->body : a->collider->body;
        const BodyRec* bodyB = b->body ? b->body : b->collider->body;
        if (bodyA && bodyA == bodyB) return false;
        const Motion ma = MotionOf(bodyA), mb = MotionOf(bodyB);
        if (ma == Motion::DYNAMIC || mb == Motion::DYNAMIC) return true;
        const bool trigger = (a->collider && a->collider->trigger) || (b->collider && b->collider->trigger);
        return trigger && (ma == Motion::KINEMATIC || mb == Motion::KINEMATIC);
    }
};

// Touching surfaces use the mean of their friction and of their bounciness (Bullet's own rule
// multiplies them, which makes two slippery surfaces far more slippery than either).
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Bullet's damping scales velocity by (1 - d)^dt; this d makes one fixed step scale it by
// (1 - drag * dt), the usual meaning of drag.
float DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    const float keep = 1.0f - drag * dt;
    if (keep <= 0.0f) return 1.0f;
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

glm::vec3 LinearFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FREEZE_POSITION_X) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FREEZE_POSITION_Y) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FREEZE_POSITION_Z) ? 0.0f : 1.0f};
}

glm::vec3 AngularFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FREEZE_ROTATION_X) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FREEZE_ROTATION_Y) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FREEZE_ROTATION_Z) ? 0.0f : 1.0f};
}

// Angular velocity that turns `from` into `to` in `dt` seconds.
glm::vec3 AngularVelocityBetween(glm::quat from, glm::quat to, float dt) {
    glm::quat d = to * glm::inverse(from);
    if (d.w < 0.0f) d = -d;
    const float s = std::sqrt(std::max(0.0f, 1.0f - d.w * d.w));
    if (s < 1e-6f || dt <= 0.0f) return glm::vec3(0.0f);
    const float angle = 2.0f * std::acos(std::clamp(d.w, -1.0f, 1.0f));
    return glm::vec3(d.x, d.y, d.z) / s * (angle / dt);
}

void HashBytes(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

// The contacts of one pair in a step: the sum of their impulses and their points.
struct StepContacts {
    detail::PairKey key;
    glm::vec3 impulse{0.0f};
    std::uint32_t first = 0;   // into the step's point list
    std::uint32_t count = 0;
};

// Records in registration order (numbers only grow, so appending keeps the order), found by
// number with a binary search. The records themselves never move.
template <class Rec>
class BySeq {
public:
    Rec* Find(std::uint64_t seq) const {
        auto it = std::lower_bound(items.begin(), items.end(), seq, [](const std::unique_ptr<Rec>& r, std::uint64_t s) { return r->seq < s; });
        return it != items.end() && (*it)->seq == seq ? it->get() : nullptr;
    }
    void Add(std::unique_ptr<Rec> rec) { items.push_back(std::move(rec)); }
    void Erase(std::uint64_t seq) {
        auto it = std::lower_bound(items.begin(), items.end(), seq, [](const std::unique_ptr<Rec>& r, std::uint64_t s) { return r->seq < s; });
        if (it != items.end() && (*it)->seq == seq) items.erase(it);
    }
    std::size_t size() const { return items.size(); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    std::vector<std::unique_ptr<Rec>> items;
};

// The hook bit a contact event calls.
std::uint32_t HookFor(detail::ContactPhase phase, bool trigger) {
    switch (phase) {
    case detail::ContactPhase::ENTER: return trigger ? HOOK_TRIGGER_ENTER : HOOK_COLLISION_ENTER;
    case detail::ContactPhase::STAY: return trigger ? HOOK_TRIGGER_STAY : HOOK_COLLISION_STAY;
    case detail::ContactPhase::EXIT: return trigger ? HOOK_TRIGGER_EXIT : HOOK_COLLISION_EXIT;
    }
    return 0;
}

constexpr std::uint32_t COLLISION_HOOKS = HOOK_COLLISION_ENTER | HOOK_COLLISION_STAY | HOOK_COLLISION_EXIT;

} // namespace

struct PhysicsWorld::Impl {
    PairFilter filter;   // before the world: its pair cache points here
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    glm::vec3 gravity = Physics::DEFAULT_GRAVITY;
    float stepSeconds = Time::FixedDeltaTime();
    std::uint64_t nextSeq = 1;
    std::uint64_t steps = 0;
    BySeq<ColliderRec> colliders;
    std::unordered_map<std::uint64_t, ColliderRec*> colliderByRef;
    BySeq<BodyRec> bodies;
    std::unordered_map<std::uint64_t, BodyRec*> bodyByRef;
    detail::ContactTracker tracker;
    // Contact bookkeeping of a step. Every list keeps its storage from step to step.
    std::vector<std::pair<std::uint64_t, Ref<Collider>>> retired;   // left the world; exits pending
    std::vector<std::pair<std::uint64_t, Ref<Collider>>> leaving;   // retired before this step, by number
    std::vector<StepContacts> contacts;   // by pair
    std::vector<ContactPoint> contactPoints;
    std::vector<Ref<Component>> receivers;
    Collision forLow, forHigh;
    std::uint64_t syncedVersion = 0;   // the engine's structure version at the last sync
    std::uint32_t syncedHooks = 0;     // every collider's contact hooks then

    static std::uint64_t StructureVersion() {
        const Engine* engine = Engine::Current();
        return engine ? engine->StructureVersion() : 0;
    }
    std::vector<detail::BulletShape> graveyard;        // shapes still referenced until the next rebuild
    std::vector<std::unique_ptr<btCompoundShape>> compoundGraveyard;

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        gCalculateCombinedFrictionCallback = &MeanFriction;
        gCalculateCombinedRestitutionCallback = &MeanRestitution;
        world.setGravity(btVector3(0, 0, 0));   // each body carries its own gravity
    }

    ~Impl() {
        for (auto& c : colliders) RemoveObject(*c);
        for (auto& b : bodies) {
            if (b->inWorld) world.removeRigidBody(b->body.get());
        }
    }

    static std::uint64_t Key(RefId id) { return RefKey(id); }

    static btTransform ToBody(const BodyRec& b, glm::vec3 pos, glm::quat rot) { return Bt(pos, rot) * b.offset; }
    static void ToObject(const BodyRec& b, const btTransform& t, glm::vec3& pos, glm::quat& rot) {
        const btTransform o = b.centred ? t : t * b.offset.inverse();
        pos = Glm(o.getOrigin());
        rot = glm::normalize(Glm(o.getRotation()));
    }

    BodyRec* FindBody(const Rigidbody* rb) {
        if (!rb) return nullptr;
        auto it = bodyByRef.find(Key(rb->GetRefId()));
        return it == bodyByRef.end() ? nullptr : it->second;
    }

    ColliderRec* FindCollider(const Collider& c) {
        auto it = colliderByRef.find(Key(c.GetRefId()));
        return it == colliderByRef.end() ? nullptr : it->second;
    }

    Ref<Collider> ColliderRefBySeq(std::uint64_t seq) const {
        if (const ColliderRec* c = colliders.Find(seq)) return c->ref;
        auto r = std::lower_bound(leaving.begin(), leaving.end(), seq, [](const auto& e, std::uint64_t s) { return e.first < s; });
        if (r != leaving.end() && r->first == seq) return r->second;
        for (const auto& [retiredSeq, ref] : retired)
            if (retiredSeq == seq) return ref;
        return {};
    }

    void RemoveObject(ColliderRec& c) {
        if (c.object && c.inWorld) world.removeCollisionObject(c.object.get());
        c.inWorld = false;
    }

    void AddObject(ColliderRec& c) {
        if (!c.object || c.inWorld) return;
        world.addCollisionObject(c.object.get(), 1, -1);
        c.inWorld = true;
    }

    void RetireShape(ColliderRec& c) {
        if (c.hasShape) graveyard.push_back(std::move(c.shape));
        c.shape = detail::BulletShape{};
        c.hasShape = false;
    }

    // The collider's own Bullet object, for static scenery and for triggers.
    void MakeObject(ColliderRec& c) {
        RemoveObject(c);
        c.object.reset();
        if (!c.hasShape) return;
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.shape.get());
        c.object->setUserPointer(&c.tag);
        int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        c.object->setActivationState(DISABLE_DEACTIVATION);
        c.object->setFriction(c.friction);
        c.object->setRestitution(c.bounciness);
        PlaceObject(c);
        AddObject(c);
    }

    // Placement of a collider's own object: its body's placement (or the world) times its own.
    void PlaceObject(ColliderRec& c) {
        if (!c.object) return;
        glm::vec3 pos = c.relPos;
        glm::quat rot = c.relRot;
        if (c.body && c.body->body) {
            glm::vec3 bp;
            glm::quat br;
            ToObject(*c.body, c.body->body->getWorldTransform(), bp, br);
            pos = bp + br * c.relPos;
            rot = br * c.relRot;
        }
        const btTransform t = Bt(pos + rot * c.geometry.center, rot);
        c.object->setWorldTransform(t);
        c.object->setInterpolationWorldTransform(t);
    }

    void SyncCollider(ColliderRec& c) {
        Collider* col = c.ref.Get();
        if (!col || col->IsDestroyed()) return;
        c.hooks = col->ContactHooks();
        BodyRec* body = FindBody(col->AttachedRigidbody().Get());
        const Transform& t = col->GetTransform();
        const glm::vec3 pos = t.GetPosition();
        const glm::quat rot = t.GetRotation();
        glm::vec3 relPos = pos;
        glm::quat relRot = rot;
        bool kinematic = false;
        const Rigidbody* rb = body ? body->ref.Get() : nullptr;
        if (!rb) body = nullptr;
        if (body) {
            kinematic = rb->isKinematic;
            // From the local placements between the two, not from world positions: those move
            // with the body and would round differently every step.
            const Transform& bt = rb->GetTransform();
            glm::mat4 m(1.0f);
            glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
            for (const Transform* x = &t; x && x != &bt; x = x->ParentPtr()) {
                m = x->LocalMatrix() * m;
                q = x->localRotation * q;
            }
            m = glm::scale(glm::mat4(1.0f), bt.GetLossyScale()) * m;
            relPos = glm::vec3(m[3]);
            relRot = q;
        }
        const ColliderGeometry geometry = col->GeometryFor(t.GetLossyScale());
        const bool exactMesh = !body || kinematic;
        const bool trigger = col->isTrigger;
        const bool shapeChanged = !c.synced || !(geometry == c.geometry) ||
                                  (geometry.kind == ColliderGeometry::Kind::MESH && exactMesh != c.exactMesh);
        const bool structural = shapeChanged || body != c.body || trigger != c.trigger;
        const bool placed = relPos != c.relPos || relRot != c.relRot;
        const bool material = col->friction != c.friction || col->bounciness != c.bounciness;
        if (!structural && !placed && !material) return;

        const bool wasSolid = c.body && !c.trigger;
        const bool isSolid = body && !trigger;
        if (wasSolid && (structural || placed || material)) c.body->rebuild = true;
        if (isSolid && (structural || placed || material)) body->rebuild = true;

        c.body = body;
        c.trigger = trigger;
        c.relPos = relPos;
        c.relRot = relRot;
        c.friction = col->friction;
        c.bounciness = col->bounciness;
        c.geometry = geometry;
        c.exactMesh = exactMesh;
        c.synced = true;
        if (shapeChanged) {
            RemoveObject(c);
            RetireShape(c);
            c.hasShape = detail::BuildBulletShape(geometry, exactMesh, c.shape);
            if (!c.hasShape && !c.warnedMesh) {
                c.warnedMesh = true;
                LogWarning(col->DebugName() + ": mesh collider has no usable mesh; it collides with nothing");
            }
        }
        const bool ownObject = !body || trigger;
        if (!ownObject) {
            RemoveObject(c);
            c.object.reset();
        } else if (structural || !c.object) {
            MakeObject(c);
        } else {
            if (material) {
                c.object->setFriction(c.friction);
                c.object->setRestitution(c.bounciness);
            }
            PlaceObject(c);
        }
    }

    // `pos`/`rot`: the object's placement, which the body keeps through the change of frame.
    void RebuildShape(BodyRec& b, glm::vec3 pos, glm::quat rot) {
        b.rebuild = false;
        if (b.inWorld) {
            world.removeRigidBody(b.body.get());
            b.inWorld = false;
        }
        for (ColliderRec* s : b.solids) s->childIndex = -1;
        b.solids.clear();
        for (auto& c : colliders) {
            if (c->body == &b && !c->trigger && c->hasShape) b.solids.push_back(c.get());
        }
        if (b.compound) compoundGraveyard.push_back(std::move(b.compound));
        b.offset = btTransform::getIdentity();
        b.centred = true;
        if (b.solids.empty()) {
            b.body->setCollisionShape(&emptyShape);
        } else if (b.solids.size() == 1) {
            // One shape alone, not a compound of one: Bullet then keeps contacts of shapes that
            // only touch, and the body turns about the shape's centre.
            ColliderRec& c = *b.solids.front();
            c.childIndex = 0;
            b.offset = Bt(c.relPos + c.relRot * c.geometry.center, c.relRot);
            b.centred = c.relPos + c.relRot * c.geometry.center == glm::vec3(0.0f) && c.relRot == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            b.body->setCollisionShape(c.shape.shape.get());
        } else {
            b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
            for (std::size_t i = 0; i < b.solids.size(); ++i) {
                ColliderRec& c = *b.solids[i];
                c.childIndex = static_cast<int>(i);
                b.compound->addChildShape(Bt(c.relPos + c.relRot * c.geometry.center, c.relRot), c.shape.shape.get());
            }
            b.body->setCollisionShape(b.compound.get());
        }
        const btTransform t = ToBody(b, pos, rot);
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
        b.stepFrom = t;
    }

    BodySettings SettingsOf(const Rigidbody& rb, const BodyRec& b) const {
        BodySettings s;
        s.mass = std::max(rb.mass, MIN_MASS);
        s.drag = std::max(0.0f, rb.drag);
        s.angularDrag = std::max(0.0f, rb.angularDrag);
        s.useGravity = rb.useGravity;
        s.isKinematic = rb.isKinematic;
        s.constraints = rb.constraints & RigidbodyConstraints::FREEZE_ALL;
        s.detection = rb.collisionDetectionMode;
        s.gravity = gravity;
        if (!b.solids.empty()) {
            s.friction = b.solids.front()->friction;
            s.bounciness = b.solids.front()->bounciness;
        }
        return s;
    }

    // Trigger colliders of a body have their own objects; they re-enter the broadphase whenever
    // the body does, so pairs are judged again by the body's new kind.
    void ReaddTriggers(BodyRec& b) {
        for (auto& c : colliders) {
            if (c->body != &b || !c->object) continue;
            RemoveObject(*c);
            PlaceObject(*c);
            AddObject(*c);
        }
    }

    void ApplySettings(BodyRec& b, const BodySettings& s, bool readd) {
        btRigidBody& body = *b.body;
        if (readd && b.inWorld) {
            world.removeRigidBody(&body);
            b.inWorld = false;
        }
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (s.isKinematic) {
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            btVector3 inertia(1, 1, 1);
            if (!b.solids.empty()) body.getCollisionShape()->calculateLocalInertia(s.mass, inertia);
            body.setMassProps(s.mass, inertia);
        }
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
        body.setGravity(s.useGravity && !s.isKinematic ? Bt(s.gravity) : btVector3(0, 0, 0));
        body.setDamping(DampingFor(s.drag, stepSeconds), DampingFor(s.angularDrag, stepSeconds));
        body.setLinearFactor(Bt(LinearFactor(s.constraints)));
        body.setAngularFactor(Bt(AngularFactor(s.constraints)));
        body.setFriction(s.friction);
        body.setRestitution(s.bounciness);
        if (s.detection != CollisionDetectionMode::DISCRETE && !b.solids.empty()) {
            btVector3 lo, hi;
            body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 e = hi - lo;
            const float smallest = std::max(0.001f, std::min({e.x(), e.y(), e.z()}));
            body.setCcdMotionThreshold(smallest * 0.5f);
            body.setCcdSweptSphereRadius(smallest * 0.4f);
        } else {
            body.setCcdMotionThreshold(0.0f);
            body.setCcdSweptSphereRadius(0.0f);
        }
        body.setActivationState(DISABLE_DEACTIVATION);
        if (s.isKinematic && !b.applied.isKinematic) body.setLinearVelocity(btVector3(0, 0, 0));
        if (!s.isKinematic && b.hasSettings && b.applied.isKinematic) {
            // A kinematic body set free starts at rest (or as its new velocity says), whatever
            // speed its transform had.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            if (Rigidbody* rb = b.ref.Get()) {
                if (!rb->velocitySet) rb->velocity = glm::vec3(0.0f);
                if (!rb->angularVelocitySet) rb->angularVelocity = glm::vec3(0.0f);
            }
        }
        if (!b.inWorld) {
            world.addRigidBody(&body, 1, -1);
            b.inWorld = true;
            ReaddTriggers(b);
        }
        b.applied = s;
        b.hasSettings = true;
    }

    void SyncBody(BodyRec& b) {
        Rigidbody* rb = b.ref.Get();
        if (!rb || rb->IsDestroyed()) return;
        const Transform& t = rb->GetTransform();
        const glm::vec3 pos = t.GetPosition();
        const glm::quat rot = t.GetRotation();
        if (!b.body) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &emptyShape);
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserPointer(&b.tag);
            b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.body->setWorldTransform(Bt(pos, rot));
            b.body->setInterpolationWorldTransform(Bt(pos, rot));
            b.lastPos = pos;
            b.lastRot = rot;
        }
        bool readd = !b.hasSettings;
        if (b.rebuild) {
            // Rebuilt where the body is now, not where the transform was moved to by code.
            glm::vec3 bodyPos;
            glm::quat bodyRot;
            ToObject(b, b.body->getWorldTransform(), bodyPos, bodyRot);
            RebuildShape(b, bodyPos, bodyRot);
            readd = true;
        }
        const BodySettings s = SettingsOf(*rb, b);
        if (b.hasSettings && s.isKinematic != b.applied.isKinematic) readd = true;
        if (readd || !(s == b.applied)) ApplySettings(b, s, readd);

        if (pos != b.lastPos || rot != b.lastRot) {
            // Moved by code (or, for a kinematic body, by whatever drives it): take the new
            // placement. A kinematic body's speed for the step comes from this move.
            const btTransform t = ToBody(b, pos, rot);
            b.body->setWorldTransform(t);
            if (!s.isKinematic) {
                b.body->setInterpolationWorldTransform(t);
                b.lastPos = pos;
                b.lastRot = rot;
            }
            for (auto& c : colliders) {
                if (c->body == &b && c->object) PlaceObject(*c);
            }
        }
    }

    void Sync() {
        syncedVersion = StructureVersion();
        syncedHooks = 0;
        for (auto& c : colliders) {
            SyncCollider(*c);
            syncedHooks |= c->hooks;
        }
        for (auto& b : bodies) SyncBody(*b);
        graveyard.clear();
        compoundGraveyard.clear();
    }

    void ApplyPending(BodyRec& b, float dt) {
        Rigidbody* rb = b.ref.Get();
        if (!rb || !b.body || !b.inWorld) return;
        btRigidBody& body = *b.body;
        const btTransform now = body.getWorldTransform();
        if (b.applied.isKinematic) {
            // Its speed is how far the transform moved it since the last step.
            const glm::vec3 v = dt > 0.0f ? Glm(now.getOrigin() - b.stepFrom.getOrigin()) / dt : glm::vec3(0.0f);
            const glm::vec3 w = AngularVelocityBetween(Glm(b.stepFrom.getRotation()), Glm(now.getRotation()), dt);
            body.setLinearVelocity(Bt(v));
            body.setAngularVelocity(Bt(w));
            body.setInterpolationWorldTransform(now);
            b.stepFrom = now;
            rb->velocity = v;
            rb->angularVelocity = w;
            b.lastPos = rb->GetTransform().GetPosition();
            b.lastRot = rb->GetTransform().GetRotation();
        } else {
            const glm::vec3 lf = LinearFactor(b.applied.constraints);
            const glm::vec3 af = AngularFactor(b.applied.constraints);
            glm::vec3 v = rb->velocitySet ? rb->velocity : Glm(body.getLinearVelocity());
            glm::vec3 w = rb->angularVelocitySet ? rb->angularVelocity : Glm(body.getAngularVelocity());
            const float invMass = body.getInvMass();
            v += (rb->pendingImpulse * invMass + rb->pendingVelocityChange) * lf;
            w += (rb->pendingAngularAcceleration * dt + rb->pendingAngularVelocityChange) * af;
            body.setLinearVelocity(Bt(v));
            body.setAngularVelocity(Bt(w));
            if (rb->pendingAngularImpulse != glm::vec3(0.0f)) body.applyTorqueImpulse(Bt(rb->pendingAngularImpulse));
            const float mass = invMass > 0.0f ? 1.0f / invMass : 0.0f;
            body.applyCentralForce(Bt(rb->pendingForce + rb->pendingAcceleration * mass));
            body.applyTorque(Bt(rb->pendingTorque));
            ToObject(b, now, b.prePos, b.preRot);
        }
        rb->velocitySet = rb->angularVelocitySet = false;
        rb->pendingForce = rb->pendingAcceleration = rb->pendingImpulse = rb->pendingVelocityChange = glm::vec3(0.0f);
        rb->pendingTorque = rb->pendingAngularImpulse = glm::vec3(0.0f);
        rb->pendingAngularAcceleration = rb->pendingAngularVelocityChange = glm::vec3(0.0f);
    }

    void WriteBack(BodyRec& b) {
        Rigidbody* rb = b.ref.Get();
        if (!rb || !b.body || !b.inWorld || b.applied.isKinematic) return;
        btRigidBody& body = *b.body;
        glm::vec3 pos;
        glm::quat rot;
        ToObject(b, body.getWorldTransform(), pos, rot);
        glm::vec3 v = Glm(body.getLinearVelocity());
        glm::vec3 w = Glm(body.getAngularVelocity());
        const RigidbodyConstraints c = b.applied.constraints;
        if (c != RigidbodyConstraints::NONE) {
            // Contacts can still nudge a frozen axis; put it back exactly.
            const glm::vec3 lf = LinearFactor(c);
            for (int i = 0; i < 3; ++i) {
                if (lf[i] == 0.0f) {
                    pos[i] = b.prePos[i];
                    v[i] = 0.0f;
                }
            }
            if (HasConstraint(c, RigidbodyConstraints::FREEZE_ROTATION)) {
                rot = b.preRot;
                w = glm::vec3(0.0f);
            } else {
                w *= AngularFactor(c);
            }
            const btTransform fixed = ToBody(b, pos, rot);
            body.setWorldTransform(fixed);
            body.setInterpolationWorldTransform(fixed);
            body.setLinearVelocity(Bt(v));
            body.setAngularVelocity(Bt(w));
        }
        Transform& t = rb->GetTransform();
        t.SetPosition(pos);
        t.SetRotation(rot);
        b.lastPos = t.GetPosition();
        b.lastRot = t.GetRotation();
        rb->velocity = v;
        rb->angularVelocity = w;
    }

    ColliderRec* ColliderOf(const btCollisionObject* object, int childIndex) {
        const ObjectTag* tag = TagOf(object);
        if (!tag) return nullptr;
        if (tag->collider) return tag->collider;
        const BodyRec* b = tag->body;
        if (!b || b->solids.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return b->solids.size() == 1 ? b->solids.front() : nullptr;
        return b->solids[static_cast<std::size_t>(childIndex)];
    }

    void CollectContacts() {
        contacts.clear();
        contactPoints.clear();
        const int manifolds = dispatcher.getNumManifolds();
        bool sorted = true;
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > CONTACT_OFFSET) continue;
                ColliderRec* c0 = ColliderOf(m->getBody0(), pt.m_index0);
                ColliderRec* c1 = ColliderOf(m->getBody1(), pt.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                const detail::PairKey key = detail::MakePairKey(c0->seq, c1->seq);
                const bool trigger = c0->trigger || c1->trigger;
                tracker.Touch(key, trigger);
                // Points are kept only where a component on either side has a collision hook.
                if (trigger || !((c0->hooks | c1->hooks) & COLLISION_HOOKS)) continue;
                // Bullet's normal points from body 1 towards body 0; turn it to face the lower side.
                const bool lowIsFirst = c0->seq < c1->seq;
                const glm::vec3 n = Glm(pt.m_normalWorldOnB) * (lowIsFirst ? 1.0f : -1.0f);
                // A pair's points come in a row (one manifold a pair): each run is one entry.
                if (contacts.empty() || contacts.back().key != key) {
                    if (!contacts.empty() && key < contacts.back().key) sorted = false;
                    StepContacts& sc = contacts.emplace_back();
                    sc.key = key;
                    sc.first = static_cast<std::uint32_t>(contactPoints.size());
                }
                StepContacts& sc = contacts.back();
                sc.impulse += n * pt.getAppliedImpulse();
                ContactPoint& cp = contactPoints.emplace_back();
                cp.point = (Glm(pt.getPositionWorldOnA()) + Glm(pt.getPositionWorldOnB())) * 0.5f;
                cp.normal = n;
                cp.separation = pt.getDistance();
                ++sc.count;
            }
        }
        if (!sorted) SortContacts();
    }

    // Puts the pairs in order, joining a pair's runs (in the order Bullet gave them) into one.
    void SortContacts() {
        std::stable_sort(contacts.begin(), contacts.end(), [](const StepContacts& a, const StepContacts& b) { return a.key < b.key; });
        std::vector<StepContacts> joined;
        std::vector<ContactPoint> points;
        for (const StepContacts& run : contacts) {
            if (joined.empty() || joined.back().key != run.key) {
                StepContacts& sc = joined.emplace_back();
                sc.key = run.key;
                sc.first = static_cast<std::uint32_t>(points.size());
            }
            joined.back().impulse += run.impulse;
            points.insert(points.end(), contactPoints.begin() + run.first, contactPoints.begin() + run.first + run.count);
            joined.back().count += run.count;
        }
        contacts.swap(joined);
        contactPoints.swap(points);
    }

    // The collider of an event's registration number (also one that has left the world) and its
    // contact hooks: as of the sync while nothing has changed since, else asked again (a hook
    // may have added a listener).
    Collider* Participant(std::uint64_t seq, std::uint32_t& hooks) const {
        const ColliderRec* c = colliders.Find(seq);
        Collider* col = c ? c->ref.Get() : ColliderRefBySeq(seq).Get();
        if (!col) return nullptr;
        hooks = c && StructureVersion() == syncedVersion ? c->hooks : col->ContactHooks();
        return col;
    }

    const StepContacts* ContactsOf(detail::PairKey key) const {
        auto it = std::lower_bound(contacts.begin(), contacts.end(), key, [](const StepContacts& sc, const detail::PairKey& k) { return sc.key < k; });
        return it != contacts.end() && it->key == key ? &*it : nullptr;
    }

    // The components that hear `receiver`'s events through `hook`: those of its object, then
    // those of its body's object when that differs.
    static void Receivers(const Collider& receiver, std::uint32_t hook, std::vector<Ref<Component>>& out) {
        out.clear();
        const GameObject& go = receiver.GetGameObject();
        for (Component* c : go.Components())
            if (c->GetTypeInfo().hookMask & hook) out.emplace_back(c);
        if (Ref<Rigidbody> body = receiver.AttachedRigidbody()) {
            const GameObject& bodyObject = body->GetGameObject();
            if (&bodyObject != &go)
                for (Component* c : bodyObject.Components())
                    if (c->GetTypeInfo().hookMask & hook) out.emplace_back(c);
        }
    }

    // Calls `call` on every component of `receiver` that overrides `hook`, each inside the fault
    // barrier.
    template <class Call>
    void DeliverToReceivers(Collider& receiver, std::uint32_t hook, Call&& call) {
        if (receiver.IsDestroyed()) return;
        Receivers(receiver, hook, receivers);
        for (const Ref<Component>& r : receivers) {
            Component* c = r.Get();
            if (!c || c->IsDestroyed()) continue;
            RunGuarded(c, [&] { call(*c); });
        }
    }

    void DeliverTrigger(detail::ContactPhase phase, Collider& receiver, Collider& other) {
        DeliverToReceivers(receiver, HookFor(phase, true), [&](Component& c) {
            if (phase == detail::ContactPhase::ENTER) c.OnTriggerEnter(other);
            else if (phase == detail::ContactPhase::STAY) c.OnTriggerStay(other);
            else c.OnTriggerExit(other);
        });
    }

    // Fills `col` (whose point list keeps its storage) as `receiver` sees the contact.
    void MakeCollision(Collider& receiver, Collider& other, const StepContacts* sc, bool lowSide, Collision& col) const {
        col.collider = Ref<Collider>(other);
        col.gameObject = Ref<GameObject>(other.GetGameObject());
        col.transform = Ref<Transform>(other.GetTransform());
        col.rigidbody = other.AttachedRigidbody();
        const Ref<Rigidbody> own = receiver.AttachedRigidbody();
        const glm::vec3 vOther = col.rigidbody ? col.rigidbody->GetVelocity() : glm::vec3(0.0f);
        const glm::vec3 vOwn = own ? own->GetVelocity() : glm::vec3(0.0f);
        col.relativeVelocity = vOther - vOwn;
        col.impulse = glm::vec3(0.0f);
        col.contacts.clear();
        if (sc) {
            const float sign = lowSide ? 1.0f : -1.0f;
            col.impulse = sc->impulse * sign;
            const std::uint32_t count = std::min<std::uint32_t>(sc->count, MAX_CONTACTS_PER_PAIR);
            col.contacts.assign(contactPoints.begin() + sc->first, contactPoints.begin() + sc->first + count);
            for (ContactPoint& cp : col.contacts) {
                cp.normal *= sign;
                cp.thisCollider = Ref<Collider>(receiver);
                cp.otherCollider = Ref<Collider>(other);
            }
        }
    }

    void DeliverCollision(detail::ContactPhase phase, Collider& receiver, const Collision& col) {
        DeliverToReceivers(receiver, HookFor(phase, false), [&](Component& c) {
            if (phase == detail::ContactPhase::ENTER) c.OnCollisionEnter(col);
            else if (phase == detail::ContactPhase::STAY) c.OnCollisionStay(col);
            else c.OnCollisionExit(col);
        });
    }

    void Dispatch() {
        const std::vector<detail::ContactEvent>& events = tracker.EndStep();
        // Colliders that left before this step; those that leave during the pass stay in
        // `retired` for the exits of the next step.
        leaving.swap(retired);
        retired.clear();
        std::sort(leaving.begin(), leaving.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Objects are only freed at the end of the frame, so the colliders resolved here stay in
        // memory through the pass; each delivery still checks that its receiver is not destroyed.
        for (const detail::ContactEvent& e : events) {
            // Most pairs touch for many steps and nobody listens to their stays: skip those whole.
            const std::uint32_t hook = HookFor(e.phase, e.trigger);
            if (!(syncedHooks & hook) && StructureVersion() == syncedVersion) continue;
            std::uint32_t lowHooks = 0, highHooks = 0;
            Collider* low = Participant(e.key.low, lowHooks);
            Collider* high = Participant(e.key.high, highHooks);
            if (!low || !high || !((lowHooks | highHooks) & hook)) continue;
            if (e.trigger) {
                DeliverTrigger(e.phase, *low, *high);
                DeliverTrigger(e.phase, *high, *low);
            } else {
                const StepContacts* sc = e.phase != detail::ContactPhase::EXIT ? ContactsOf(e.key) : nullptr;
                // The higher side's view is made after the lower side's hooks ran, as they left it.
                MakeCollision(*low, *high, sc, true, forLow);
                DeliverCollision(e.phase, *low, forLow);
                MakeCollision(*high, *low, sc, false, forHigh);
                DeliverCollision(e.phase, *high, forHigh);
            }
        }
        leaving.clear();
    }

    void Step(float dt) {
        stepSeconds = dt;
        Sync();
        for (auto& b : bodies) ApplyPending(*b, dt);
        world.stepSimulation(dt, 0);
        ++steps;
        for (auto& b : bodies) WriteBack(*b);
        for (auto& c : colliders) {
            if (c->body && c->object) PlaceObject(*c);
        }
        CollectContacts();
        Dispatch();
    }

    // Objects whose bounds the ray crosses, found through the broadphase; the exact test is ours
    // (the same as Collider::Raycast), so world and single-collider answers agree.
    struct Candidates final : btBroadphaseRayCallback {
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };

    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, const RaycastOptions& options, bool sync) {
        const float len = glm::length(direction);
        if (!(len > 0.0f) || !(options.maxDistance >= 0.0f)) return false;
        if (sync) {
            Sync();
            world.updateAabbs();
        }
        const glm::vec3 d = direction / len;
        const float reach = std::min(options.maxDistance, MAX_RAY_LENGTH);
        const btVector3 from = Bt(origin), to = Bt(origin + d * reach);
        Candidates candidates;
        for (int i = 0; i < 3; ++i) {
            candidates.m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
            candidates.m_signs[i] = candidates.m_rayDirectionInverse[i] < 0.0f;
        }
        candidates.m_lambda_max = reach;
        broadphase.rayTest(from, to, candidates);

        std::vector<ColliderRec*> tested;
        for (const btCollisionObject* object : candidates.objects) {
            const ObjectTag* tag = TagOf(object);
            if (!tag) continue;
            if (tag->collider) tested.push_back(tag->collider);
            else if (tag->body) tested.insert(tested.end(), tag->body->solids.begin(), tag->body->solids.end());
        }
        // Equal distances go to the collider registered first, whatever the broadphase order.
        std::sort(tested.begin(), tested.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->seq < b->seq; });
        tested.erase(std::unique(tested.begin(), tested.end()), tested.end());

        const Ray ray{origin, d};
        bool found = false;
        for (ColliderRec* c : tested) {
            const Collider* col = c->ref.Get();
            if (!col || col->IsDestroyed() || !c->hasShape) continue;
            if (c->trigger && !options.hitTriggers) continue;
            if (options.staticOnly && c->body) continue;
            if (!(options.layerMask & (1 << (col->GetGameObject().layer & 31)))) continue;
            if (options.ignoreBody && c->body && c->body->ref == options.ignoreBody) continue;
            RaycastHit h;
            if (!col->Raycast(ray, h, found ? hit.distance : reach)) continue;
            if (found && !(h.distance < hit.distance)) continue;
            hit = h;
            found = true;
        }
        return found;
    }
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float stepSeconds) { impl->Step(stepSeconds); }

void PhysicsWorld::OnDestroyed(Object& object) {
    if (auto* c = ObjectCast<Collider>(object)) RemoveCollider(*c);
    else if (auto* b = ObjectCast<Rigidbody>(object)) RemoveBody(*b);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.IsDestroyed() || impl->FindCollider(collider)) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->ref = Ref<Collider>(collider);
    rec->seq = impl->nextSeq++;
    rec->tag.collider = rec.get();
    impl->colliderByRef[Impl::Key(collider.GetRefId())] = rec.get();
    impl->colliders.Add(std::move(rec));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderRec* c = impl->FindCollider(collider);
    if (!c) return;
    impl->tracker.Forget(c->seq);
    impl->retired.emplace_back(c->seq, c->ref);
    impl->RemoveObject(*c);
    c->object.reset();
    if (c->body && !c->trigger) c->body->rebuild = true;
    // The body's compound may still point at this shape until its rebuild.
    impl->RetireShape(*c);
    if (c->body) {
        std::erase(c->body->solids, c);
    }
    const std::uint64_t seq = c->seq;
    impl->colliderByRef.erase(Impl::Key(collider.GetRefId()));
    impl->colliders.Erase(seq);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.IsDestroyed() || impl->FindBody(&body)) return;
    auto rec = std::make_unique<BodyRec>();
    rec->ref = Ref<Rigidbody>(body);
    rec->seq = impl->nextSeq++;
    rec->tag.body = rec.get();
    impl->bodyByRef[Impl::Key(body.GetRefId())] = rec.get();
    impl->bodies.Add(std::move(rec));
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyRec* b = impl->FindBody(&body);
    if (!b) return;
    if (b->inWorld) impl->world.removeRigidBody(b->body.get());
    b->inWorld = false;
    for (auto& c : impl->colliders) {
        if (c->body != b) continue;
        // Its colliders become scenery (or join another body) at the next sync.
        c->body = nullptr;
        c->childIndex = -1;
        c->synced = false;
        impl->RemoveObject(*c);
        c->object.reset();
    }
    if (b->compound) impl->compoundGraveyard.push_back(std::move(b->compound));
    const std::uint64_t seq = b->seq;
    impl->bodyByRef.erase(Impl::Key(body.GetRefId()));
    impl->bodies.Erase(seq);
}

glm::vec3 PhysicsWorld::GetGravity() const { return impl->gravity; }
void PhysicsWorld::SetGravity(glm::vec3 gravity) { impl->gravity = gravity; }

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, const RaycastOptions& options,
                           bool sync) {
    return impl->Raycast(origin, direction, hit, options, sync);
}

void PhysicsWorld::Sync() {
    impl->Sync();
    impl->world.updateAabbs();
}
std::size_t PhysicsWorld::BodyCount() const { return impl->bodies.size(); }
std::size_t PhysicsWorld::ColliderCount() const { return impl->colliders.size(); }
std::uint64_t PhysicsWorld::StepCount() const { return impl->steps; }

std::uint64_t PhysicsWorld::StateHash() const {
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& b : impl->bodies) {
        const std::uint64_t seq = b->seq;
        const Rigidbody* rb = b->ref.Get();
        if (!rb) continue;
        const glm::vec3 p = rb->GetTransform().GetPosition();
        const glm::quat q = rb->GetTransform().GetRotation();
        const glm::vec3 v = rb->GetVelocity();
        HashBytes(h, &seq, sizeof seq);
        HashBytes(h, &p, sizeof p);
        HashBytes(h, &q, sizeof q);
        HashBytes(h, &v, sizeof v);
    }
    return h;
}

glm::vec3 Physics::GetGravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->GetGravity() : DEFAULT_GRAVITY;
}

void Physics::SetGravity(glm::vec3 gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, const RaycastOptions& options) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->Raycast(origin, direction, hit, options);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, Ref<Rigidbody> ignoreBody) {
    RaycastOptions options;
    options.maxDistance = maxDistance;
    options.ignoreBody = ignoreBody;
    return Raycast(origin, direction, hit, options);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Sync();
}

} // namespace engine
