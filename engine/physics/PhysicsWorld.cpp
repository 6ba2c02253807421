#include "engine/physics/PhysicsWorld.h"

#include "engine/core/FaultBarrier.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>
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

// A contact as the lower-numbered collider of its pair sees it.
struct StepContacts {
    std::vector<ContactPoint> points;
    glm::vec3 impulse{0.0f};
};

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
    std::map<std::uint64_t, std::unique_ptr<ColliderRec>> colliders;   // by registration number
    std::unordered_map<std::uint64_t, std::uint64_t> colliderByRef;
    std::map<std::uint64_t, std::unique_ptr<BodyRec>> bodies;
    std::unordered_map<std::uint64_t, std::uint64_t> bodyByRef;
    detail::ContactTracker tracker;
    std::map<std::uint64_t, Ref<Collider>> retired;   // left the world; their exits are pending
    std::map<detail::PairKey, StepContacts> contacts;
    std::vector<detail::BulletShape> graveyard;        // shapes still referenced until the next rebuild
    std::vector<std::unique_ptr<btCompoundShape>> compoundGraveyard;

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        gCalculateCombinedFrictionCallback = &MeanFriction;
        gCalculateCombinedRestitutionCallback = &MeanRestitution;
        world.setGravity(btVector3(0, 0, 0));   // each body carries its own gravity
    }

    ~Impl() {
        for (auto& [seq, c] : colliders) RemoveObject(*c);
        for (auto& [seq, b] : bodies) {
            if (b->inWorld) world.removeRigidBody(b->body.get());
        }
    }

    static std::uint64_t Key(RefId id) { return RefKey(id); }

    static btTransform ToBody(const BodyRec& b, glm::vec3 pos, glm::quat rot) { return Bt(pos, rot) * b.offset; }
    static void ToObject(const BodyRec& b, const btTransform& t, glm::vec3& pos, glm::quat& rot) {
        const btTransform o = t * b.offset.inverse();
        pos = Glm(o.getOrigin());
        rot = glm::normalize(Glm(o.getRotation()));
    }

    BodyRec* FindBody(const Rigidbody* rb) {
        if (!rb) return nullptr;
        auto it = bodyByRef.find(Key(rb->GetRefId()));
        return it == bodyByRef.end() ? nullptr : bodies.at(it->second).get();
    }

    ColliderRec* FindCollider(const Collider& c) {
        auto it = colliderByRef.find(Key(c.GetRefId()));
        return it == colliderByRef.end() ? nullptr : colliders.at(it->second).get();
    }

    Ref<Collider> ColliderRefBySeq(std::uint64_t seq, const std::map<std::uint64_t, Ref<Collider>>& leaving) const {
        auto it = colliders.find(seq);
        if (it != colliders.end()) return it->second->ref;
        for (const auto* map : {&leaving, &retired}) {
            auto r = map->find(seq);
            if (r != map->end()) return r->second;
        }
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
        for (auto& [seq, c] : colliders) {
            if (c->body == &b && !c->trigger && c->hasShape) b.solids.push_back(c.get());
        }
        if (b.compound) compoundGraveyard.push_back(std::move(b.compound));
        b.offset = btTransform::getIdentity();
        if (b.solids.empty()) {
            b.body->setCollisionShape(&emptyShape);
        } else if (b.solids.size() == 1) {
            // One shape alone, not a compound of one: Bullet then keeps contacts of shapes that
            // only touch, and the body turns about the shape's centre.
            ColliderRec& c = *b.solids.front();
            c.childIndex = 0;
            b.offset = Bt(c.relPos + c.relRot * c.geometry.center, c.relRot);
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
        for (auto& [seq, c] : colliders) {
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
            for (auto& [seq, c] : colliders) {
                if (c->body == &b && c->object) PlaceObject(*c);
            }
        }
    }

    void Sync() {
        for (auto& [seq, c] : colliders) SyncCollider(*c);
        for (auto& [seq, b] : bodies) SyncBody(*b);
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
        const int manifolds = dispatcher.getNumManifolds();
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
                if (trigger) continue;
                // Bullet's normal points from body 1 towards body 0; turn it to face the lower side.
                const bool lowIsFirst = c0->seq < c1->seq;
                const glm::vec3 n = Glm(pt.m_normalWorldOnB) * (lowIsFirst ? 1.0f : -1.0f);
                StepContacts& sc = contacts[key];
                sc.impulse += n * pt.getAppliedImpulse();
                if (sc.points.size() >= MAX_CONTACTS_PER_PAIR) continue;
                ContactPoint cp;
                cp.point = (Glm(pt.getPositionWorldOnA()) + Glm(pt.getPositionWorldOnB())) * 0.5f;
                cp.normal = n;
                cp.separation = pt.getDistance();
                sc.points.push_back(cp);
            }
        }
    }

    static void Receivers(const Collider& receiver, std::vector<Ref<Component>>& out) {
        out.clear();
        const GameObject& go = receiver.GetGameObject();
        for (Component* c : go.Components()) out.emplace_back(c);
        if (Ref<Rigidbody> body = receiver.AttachedRigidbody()) {
            const GameObject& bodyObject = body->GetGameObject();
            if (&bodyObject != &go)
                for (Component* c : bodyObject.Components()) out.emplace_back(c);
        }
    }

    // Calls `hook` on every receiving component of `receiver`, each inside the fault barrier.
    template <class Hook>
    static void DeliverToReceivers(Collider& receiver, std::vector<Ref<Component>>& scratch, Hook&& hook) {
        if (receiver.IsDestroyed()) return;
        Receivers(receiver, scratch);
        for (const Ref<Component>& r : scratch) {
            Component* c = r.Get();
            if (!c || c->IsDestroyed()) continue;
            RunGuarded(c, [&] { hook(*c); });
        }
    }

    static void DeliverTrigger(detail::ContactPhase phase, Collider& receiver, Collider& other,
                               std::vector<Ref<Component>>& scratch) {
        DeliverToReceivers(receiver, scratch, [&](Component& c) {
            if (phase == detail::ContactPhase::ENTER) c.OnTriggerEnter(other);
            else if (phase == detail::ContactPhase::STAY) c.OnTriggerStay(other);
            else c.OnTriggerExit(other);
        });
    }

    static Collision MakeCollision(Collider& receiver, Collider& other, const StepContacts* sc, bool lowSide) {
        Collision col;
        col.collider = Ref<Collider>(other);
        col.gameObject = Ref<GameObject>(other.GetGameObject());
        col.transform = Ref<Transform>(other.GetTransform());
        col.rigidbody = other.AttachedRigidbody();
        const Ref<Rigidbody> own = receiver.AttachedRigidbody();
        const glm::vec3 vOther = col.rigidbody ? col.rigidbody->GetVelocity() : glm::vec3(0.0f);
        const glm::vec3 vOwn = own ? own->GetVelocity() : glm::vec3(0.0f);
        col.relativeVelocity = vOther - vOwn;
        if (sc) {
            const float sign = lowSide ? 1.0f : -1.0f;
            col.impulse = sc->impulse * sign;
            col.contacts = sc->points;
            for (ContactPoint& cp : col.contacts) {
                cp.normal *= sign;
                cp.thisCollider = Ref<Collider>(receiver);
                cp.otherCollider = Ref<Collider>(other);
            }
        }
        return col;
    }

    static void DeliverCollision(detail::ContactPhase phase, Collider& receiver, const Collision& col,
                                 std::vector<Ref<Component>>& scratch) {
        DeliverToReceivers(receiver, scratch, [&](Component& c) {
            if (phase == detail::ContactPhase::ENTER) c.OnCollisionEnter(col);
            else if (phase == detail::ContactPhase::STAY) c.OnCollisionStay(col);
            else c.OnCollisionExit(col);
        });
    }

    void Dispatch() {
        const std::vector<detail::ContactEvent> events = tracker.EndStep();
        // Colliders that left before this step; those that leave during the pass stay in
        // `retired` for the exits of the next step.
        const std::map<std::uint64_t, Ref<Collider>> leaving = std::move(retired);
        retired.clear();
        std::vector<Ref<Component>> scratch;
        // Objects are only freed at the end of the frame, so the colliders resolved here stay in
        // memory through the pass; each delivery still checks that its receiver is not destroyed.
        for (const detail::ContactEvent& e : events) {
            Collider* low = ColliderRefBySeq(e.key.low, leaving).Get();
            Collider* high = ColliderRefBySeq(e.key.high, leaving).Get();
            if (!low || !high) continue;
            if (e.trigger) {
                DeliverTrigger(e.phase, *low, *high, scratch);
                DeliverTrigger(e.phase, *high, *low, scratch);
            } else {
                const StepContacts* sc = nullptr;
                if (e.phase != detail::ContactPhase::EXIT) {
                    auto it = contacts.find(e.key);
                    if (it != contacts.end()) sc = &it->second;
                }
                const Collision forLow = MakeCollision(*low, *high, sc, true);
                DeliverCollision(e.phase, *low, forLow, scratch);
                const Collision forHigh = MakeCollision(*high, *low, sc, false);
                DeliverCollision(e.phase, *high, forHigh, scratch);
            }
        }
    }

    void Step(float dt) {
        stepSeconds = dt;
        Sync();
        for (auto& [seq, b] : bodies) ApplyPending(*b, dt);
        world.stepSimulation(dt, 0);
        ++steps;
        for (auto& [seq, b] : bodies) WriteBack(*b);
        for (auto& [seq, c] : colliders) {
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
    impl->colliderByRef[Impl::Key(collider.GetRefId())] = rec->seq;
    impl->colliders.emplace(rec->seq, std::move(rec));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderRec* c = impl->FindCollider(collider);
    if (!c) return;
    impl->tracker.Forget(c->seq);
    impl->retired[c->seq] = c->ref;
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
    impl->colliders.erase(seq);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.IsDestroyed() || impl->FindBody(&body)) return;
    auto rec = std::make_unique<BodyRec>();
    rec->ref = Ref<Rigidbody>(body);
    rec->seq = impl->nextSeq++;
    rec->tag.body = rec.get();
    impl->bodyByRef[Impl::Key(body.GetRefId())] = rec->seq;
    impl->bodies.emplace(rec->seq, std::move(rec));
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyRec* b = impl->FindBody(&body);
    if (!b) return;
    if (b->inWorld) impl->world.removeRigidBody(b->body.get());
    b->inWorld = false;
    for (auto& [seq, c] : impl->colliders) {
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
    impl->bodies.erase(seq);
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
    for (const auto& [seq, b] : impl->bodies) {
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
