/*
 * Ties five concrete physics component types to the string names the type registry knows them by,
 * one Register call a type. Their shared base Collider is not registered here.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Register<Rigidbody>("Rigidbody");
    types.Register<SphereCollider>("SphereCollider");
    types.Register<CapsuleCollider>("CapsuleCollider");
    types.Register<BoxCollider>("BoxCollider");
    types.Register<MeshCollider>("MeshCollider");
}

} // namespace engine
