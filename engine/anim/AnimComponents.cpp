/*
 * Registers the animation component types through one explicit call.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
    // Animator.cpp also registers Animator through its macro, so a repeated registration must be
    // harmless.
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<MultiAimConstraint>();
    ComponentRegistry::Register<SkinnedMeshRenderer>();
}

}  // namespace engine
