/*
 * Registers the physics component types with ComponentRegistry through one explicit call. The
 * concrete joints are listed rather than their base Joint, which is abstract because of
 * Describe().
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rope.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace engine {

// Naming each type here makes this file refer to it directly, so registration through this call
// does not depend on static initializers. A new physics component needs its own line to be
// covered.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<CapsuleCollider>();
    ComponentRegistry::Register<MeshCollider>();
    ComponentRegistry::Register<FixedJoint>();
    ComponentRegistry::Register<HingeJoint>();
    ComponentRegistry::Register<SpringJoint>();
    ComponentRegistry::Register<ConfigurableJoint>();
    ComponentRegistry::Register<PhysicsPuppet>();
    ComponentRegistry::Register<Rope>();
}

}  // namespace engine
