#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class DiContainer;

// Holds the child container of an object tree (added by DiContainer::InjectInstance to a template root
// that carries installers). The container is disposed when the object is destroyed. A copy of the object
// does not share it: the copy gets its own container when it is injected.
class ContainerOwner final : public Component {
    ENGINE_COMPONENT(ContainerOwner)

public:
    ContainerOwner();
    ~ContainerOwner() override;

    DiContainer* GetContainer() const noexcept { return _container.get(); }

    void OnDestroy() override;
    std::unique_ptr<Component> NewInstance() const override;
    void CopyTo(Component& copy, const CloneMap& map) const override;

private:
    friend class DiContainer;
    std::shared_ptr<DiContainer> _container;
};

}  // namespace engine
