#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/GameLocations/IWindowStateService.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
namespace game::Cat {
class Cat;
namespace PropsInteraction {
class ClickableObject;
}
}  // namespace game::Cat

namespace game::Locations::Bath::Props {

// The bathroom window: a tap, while it is shut and the cat exists, flies it open and the wind blows the
// cat across the room (the window interaction).
class Window final
    : public engine::Component,
      public engine::Uses<engine::Optional<GameLocations::IWindowStateService>, Cat::ISpawnCatService,
                          engine::Optional<CatInteractionService::ICatInteractionService>> {
public:
    ENGINE_COMPONENT(Window)
    ENGINE_FIELDS(Window);

    void OnClick();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> Begin();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::Transform> _leftPart;
    engine::Ref<engine::Transform> _rightPart;
    engine::Ref<engine::ParticleSystem> _windParticles;
    engine::Ref<Cat::Cat> _cat;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Bath::Props
