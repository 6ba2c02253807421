/*
 * Each builder creates a named object, places it by its local position and returns a reference, so
 * a test can still adjust components before the first step. StaticBox and Floor attach a collider
 * alone, while Ball and BoxBody also attach a Rigidbody.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// The size holds full edge lengths: a box at z = 8 with size 2 has its near face at z = 7.
inline Ref<GameObject> StaticBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
    Ref<GameObject> go = GameObject::Create(name);
    go->GetTransform().localPosition = position;
    Ref<BoxCollider> box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

/// A floor whose top face lies at y = 0.
inline Ref<GameObject> Floor(float halfWidth = 10.0f) {
    // Centred at y = -0.5 with a thickness of 1, the box spans y from -1 to 0.
    return StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {2 * halfWidth, 1.0f, 2 * halfWidth});
}

inline Ref<GameObject> Ball(const std::string& name, glm::vec3 position, float radius = 0.5f, bool kinematic = false) {
    Ref<GameObject> go = GameObject::Create(name);
    go->GetTransform().localPosition = position;
    go->AddComponent<SphereCollider>()->radius = radius;
    Ref<Rigidbody> body = go->AddComponent<Rigidbody>();
    body->isKinematic = kinematic;
    return go;
}

inline Ref<GameObject> BoxBody(const std::string& name, glm::vec3 position, glm::vec3 size, bool kinematic = false) {
    Ref<GameObject> go = GameObject::Create(name);
    go->GetTransform().localPosition = position;
    go->AddComponent<BoxCollider>()->size = size;
    go->AddComponent<Rigidbody>()->isKinematic = kinematic;
    return go;
}

// Reads the transform rather than the body, so a test sees what a step has written back.
inline glm::vec3 Pos(const Ref<GameObject>& go) { return go->GetTransform().GetPosition(); }

} // namespace physics_test
