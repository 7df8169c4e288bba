#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class DiContainer;
}

namespace game::Bootstrap {

// Holds the game scene's container; the container is disposed when the scene's objects are destroyed.
class SceneContext final : public engine::Component {
    ENGINE_COMPONENT(SceneContext)

public:
    void SetContainer(std::shared_ptr<engine::DiContainer> container) { _container = std::move(container); }
    engine::DiContainer* GetContainer() const { return _container.get(); }

    void OnDestroy() override;

private:
    std::shared_ptr<engine::DiContainer> _container;
};

}  // namespace game::Bootstrap
