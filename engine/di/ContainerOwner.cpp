/*
 * Ties a child container to the life of a game object: OnDestroy disposes it even if something
 * else still holds a reference, and a copy starts without one.
 */
#include "engine/di/ContainerOwner.h"

#include "engine/di/DiContainer.h"

namespace engine {

ContainerOwner::ContainerOwner() = default;

ContainerOwner::~ContainerOwner() = default;  // releasing the last reference disposes the container

void ContainerOwner::OnDestroy() {
    if (_container) {
        _container->Dispose();
    }
}

std::unique_ptr<Component> ContainerOwner::NewInstance() const {
    return std::make_unique<ContainerOwner>();
}

void ContainerOwner::CopyTo(Component&, const CloneMap&) const {}

}  // namespace engine
