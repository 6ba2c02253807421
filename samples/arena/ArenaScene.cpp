/*
 * Builds a walled arena and drives the tops in it. BuildArena places the floor, walls, tops,
 * camera and light, then links each top to a rival. From then on the physics steps do the work:
 * FixedUpdate pushes a top towards its rival, and a clash with another top throws it back through
 * an impulse. Contacts are counted and written to a journal that all the tops share and the caller
 * owns. The sideways part of a knock-back comes from the engine's random source, so the result
 * depends on its seed.
 */
#include "samples/arena/ArenaScene.h"

#include <cmath>
#include <cstdio>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/geometry/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace arena_sample {

using namespace engine;

namespace {

constexpr float HALF = 8.0f;   // the floor runs from -8 to 8 on x and z

// Makes a static piece of scenery: it gets a collider but no Rigidbody. The size goes into the
// transform's scale, not into the collider or the mesh.
Ref<GameObject> Block(const std::string& name, glm::vec3 position, glm::vec3 size, glm::vec4 color, const char* texture) {
    Ref<GameObject> go = GameObject::Create(name);
    go->GetTransform().localPosition = position;
    go->GetTransform().localScale = size;
    go->AddComponent<BoxCollider>();
    go->AddComponent<MeshFilter>()->mesh = "box";
    Ref<MeshRenderer> r = go->AddComponent<MeshRenderer>();
    r->material.color = color;
    r->material.texture = texture;
    return go;
}

const glm::vec4 TOP_COLOURS[] = {{0.95f, 0.35f, 0.2f, 1}, {0.2f, 0.55f, 0.95f, 1}, {0.95f, 0.8f, 0.2f, 1},
                                 {0.4f, 0.85f, 0.35f, 1}, {0.75f, 0.4f, 0.9f, 1}};

} // namespace

// Applies a force of constant size `push` whatever the distance: `to / d` has length 1, so a rival
// 7 units away pulls as hard as one 2 units away. Height is dropped first to keep the push level.
void TopPusher::FixedUpdate() {
    GameObject* other = rival.Get();
    Ref<Rigidbody> body = GetComponent<Rigidbody>();
    if (!other || !body) return;
    glm::vec3 to = other->GetTransform().GetPosition() - GetTransform().GetPosition();
    to.y = 0.0f;
    const float d = glm::length(to);
    // Tops at the same spot give no direction, and dividing by d would break the force. A top that
    // is its own rival also stops here.
    if (d < 1e-3f) return;
    body->AddForce(to / d * push);
}

// Writes one journal line: time, this object's name, the event, then the other object's name and
// tag. The first contact point follows when there is one.
void TopPusher::Note(const char* what, const Collision& collision) {
    if (!journal) return;
    char line[256];
    int n = std::snprintf(line, sizeof line, "%7.2fs %s %s %s (%s)", Time::TimeSinceStart(), GetGameObject().name.c_str(),
                          what, collision.gameObject->name.c_str(), collision.gameObject->tag.c_str());
    // snprintf returns the length the full text would have had, so n can exceed the buffer.
    // Without this test, `line + n` could point past its end and the remaining size would wrap
    // round.
    if (collision.ContactCount() > 0 && n > 0 && n < int(sizeof line)) {
        const ContactPoint c = collision.GetContact(0);
        std::snprintf(line + n, sizeof line - std::size_t(n), " at %.2f %.2f %.2f normal %.2f %.2f %.2f", c.point.x,
                      c.point.y, c.point.z, c.normal.x, c.normal.y, c.normal.z);
    }
    journal->lines.emplace_back(line);
}

void TopPusher::OnCollisionEnter(const Collision& collision) {
    // Counting and noting need a journal, but the knock-back below does not, so a top without one
    // moves the same way.
    if (journal) ++journal->enters;
    Note("CollisionEnter", collision);
    // The tag limits the knock-back to clashes between tops; the floor and walls leave the bounce
    // to the physics.
    if (collision.gameObject->CompareTag("torqa") && collision.ContactCount() > 0) {
        // Thrown back along the contact normal, which points from the rival to this top.
        // A seeded sideways kick breaks the symmetry, the same way on every run.
        glm::vec3 away = collision.GetContact(0).normal;
        away.y = 0.0f;
        if (glm::length(away) > 1e-3f) {
            away = glm::normalize(away);
            // A quarter turn in the floor plane: away (1, 0, 0) gives side (0, 0, -1). With a kick
            // of 1 the impulse is 6 back and 6 sideways, about 8.5 in all.
            const glm::vec3 side(away.z, 0.0f, -away.x);
            const float kick = Engine::Current()->GetRandom().Range(-1.0f, 1.0f);
            GetComponent<Rigidbody>()->AddForce((away + side * kick) * knockBack, ForceMode::IMPULSE);
        }
    }
}

void TopPusher::OnCollisionStay(const Collision& collision) {
    // Only counted, with no line, so the journal lists just the starts and ends of contacts.
    if (journal) ++journal->stays;
    (void)collision;
}

void TopPusher::OnCollisionExit(const Collision& collision) {
    if (journal) ++journal->exits;
    Note("CollisionExit", collision);
}

Arena BuildArena(int tops, ContactJournal* journal) {
    Arena arena;
    // Centred at -0.5 with a height of 1, so the upper face lies at y = 0.
    Ref<GameObject> floor = Block("Floor", {0, -0.5f, 0}, {2 * HALF, 1, 2 * HALF}, {0.55f, 0.58f, 0.62f, 1}, "arena_floor");
    floor->GetComponent<BoxCollider>()->friction = 0.3f;
    const glm::vec4 wallColour{0.35f, 0.3f, 0.45f, 1};
    const float h = 1.0f, t = 0.5f;
    // Walls stand outside the floor's edge: the north one is centred at 8.25 and 0.5 thick, so its
    // inner face is at 8. North and south are 17 long to close the corners that the 16 long east
    // and west walls leave open.
    const struct {
        const char* name;
        glm::vec3 at;
        glm::vec3 size;
    } walls[] = {{"WallNorth", {0, h / 2, HALF + t / 2}, {2 * HALF + 2 * t, h, t}},
                 {"WallSouth", {0, h / 2, -HALF - t / 2}, {2 * HALF + 2 * t, h, t}},
                 {"WallEast", {HALF + t / 2, h / 2, 0}, {t, h, 2 * HALF}},
                 {"WallWest", {-HALF - t / 2, h / 2, 0}, {t, h, 2 * HALF}}};
    for (const auto& w : walls) {
        Ref<GameObject> wall = Block(w.name, w.at, w.size, wallColour, "");
        wall->tag = "w";
        wall->GetComponent<BoxCollider>()->bounciness = 0.5f;
    }

    for (int i = 0; i < tops; ++i) {
        // On a ring; with many tops a second ring inside the first.
        const int ring = i < 16 ? 0 : 1;
        // With 20 tops, ring 0 holds 16 and ring 1 the other 4; k restarts at 0 on the second
        // ring. Two tops get angles 0 and pi, so they start 7 apart.
        const int onRing = ring == 0 ? std::min(tops, 16) : tops - 16;
        const int k = ring == 0 ? i : i - 16;
        const float angle = 2.0f * glm::pi<float>() * float(k) / float(std::max(1, onRing)) + 0.3f * float(ring);
        const float radius = ring == 0 ? 3.5f : 6.0f;
        Ref<GameObject> top = GameObject::Create("Top" + std::to_string(i + 1));
        top->tag = "torqa";
        top->GetTransform().localPosition = {radius * std::cos(angle), 0.1f, radius * std::sin(angle)};
        Ref<CapsuleCollider> capsule = top->AddComponent<CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 0.5f;
        capsule->center = {0, 0.25f, 0};
        capsule->bounciness = 0.6f;
        capsule->friction = 0.2f;
        Ref<Rigidbody> body = top->AddComponent<Rigidbody>();
        body->mass = 1.0f;
        body->drag = 0.4f;
        // Keeps a top upright and at its starting height, so clashes move it only across the
        // floor.
        body->constraints = RigidbodyConstraints::FREEZE_ROTATION | RigidbodyConstraints::FREEZE_POSITION_Y;
        body->collisionDetectionMode = CollisionDetectionMode::CONTINUOUS_SPECULATIVE;
        // The visible mesh sits on a child, so its scale and offset leave the collider alone. The
        // offset of -0.1 cancels the top's starting height of 0.1.
        Ref<GameObject> model = GameObject::Create("Model", Ref<Transform>(top->GetTransform()));
        model->GetTransform().localPosition = {0, -0.1f, 0};
        model->GetTransform().localScale = {0.7f, 0.7f, 0.7f};
        model->AddComponent<MeshFilter>()->mesh = "top";
        model->AddComponent<MeshRenderer>()->material.color = TOP_COLOURS[i % 5];
        Ref<TopPusher> pusher = top->AddComponent<TopPusher>();
        // A plain pointer: the journal must outlive the tops, which write to it on later contacts.
        pusher->journal = journal;
        arena.tops.push_back(top);
    }
    // A second pass, because a rival must exist before it can be linked. The remainder closes the
    // circle: of three tops, the last chases the first. A single top gets itself.
    for (std::size_t i = 0; i < arena.tops.size(); ++i) {
        arena.tops[i]->GetComponent<TopPusher>()->rival = arena.tops[(i + 1) % arena.tops.size()];
    }

    Ref<GameObject> eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->GetTransform().localPosition = {0, 9.0f, -10.0f};
    // 9 up and 10 back has a slope of about 42 degrees, so this tilt aims the camera at the middle
    // of the floor.
    eye->GetTransform().SetEulerAngles({42, 0, 0});
    arena.camera = eye->AddComponent<Camera>();
    arena.camera->fieldOfView = 50.0f;
    arena.camera->backgroundColor = {0.09f, 0.1f, 0.14f, 1};
    Ref<GameObject> sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({55, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.85f;
    return arena;
}

} // namespace arena_sample
