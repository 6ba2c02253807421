#pragma once
// A walled floor with spinning tops that are pushed into each other: the sample scene of the
// physics, contact and 3D drawing layers, and the load of their benchmarks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {
class Camera;
class GameObject;
}

namespace arena_sample {

/// Every contact the tops and walls report, as text lines, in the order they arrived.
struct ContactJournal {
    std::vector<std::string> lines;
    int enters = 0;
    int stays = 0;
    int exits = 0;
};

/// Drives a top towards its rival each physics step and knocks it back on a clash.
class TopPusher : public engine::Component {
public:
    engine::Ref<engine::GameObject> rival;
    float push = 14.0f;        // N towards the rival
    float knockBack = 6.0f;    // N·s away from it on a clash, give or take a sideways kick
    ContactJournal* journal = nullptr;

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Note(const char* what, const engine::Collision& collision);
};

struct Arena {
    engine::Ref<engine::Camera> camera;
    std::vector<engine::Ref<engine::GameObject>> tops;
};

/// Builds the arena (floor, four walls tagged "w", a camera and a light) and `tops` tops tagged
/// "torqa" on a ring, each pushed at the next one. Call with an engine running.
Arena BuildArena(int tops, ContactJournal* journal);

} // namespace arena_sample
