#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"

namespace engine {
class DiContainer;
class GameObject;
}  // namespace engine

namespace game::Cat {

// Injects the stage's props (the scene input, the clickable and carriable props, the overlay camera) with
// the scene container when it starts, as a scene's own objects would be.
class StagePropsInjector final : public engine::IInitializable {
    ENGINE_TYPE_NAME(StagePropsInjector)

public:
    StagePropsInjector(engine::DiContainer& container, std::vector<engine::Ref<engine::GameObject>> roots)
        : _container(container), _roots(std::move(roots)) {}

    void Initialize() override;

private:
    engine::DiContainer& _container;
    std::vector<engine::Ref<engine::GameObject>> _roots;
};

}  // namespace game::Cat
