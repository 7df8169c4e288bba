#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/LocationType.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace game::Cat {
class Cat;
namespace PropsInteraction {
class ClickableObject;
}
}  // namespace game::Cat
namespace game::InteractableObjectsBase {
class InteractableOutline;
}

namespace game::Locations::Bath::Door {

class DoorAnimationComponent;

using ModalsNavigator = engine::Id<Navigation::Queue::QueueNavigator,
                                   Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator>;

// A location door. A tap, while the location may change and the cat idles or walks, swings it open and
// asks in the location-change modal; yes goes to the target location (the cat arriving at the door), no
// swings it shut. While its outline shows (the cat held over it) it stands open. The door place's drop
// loads through it without asking.
class Door final : public engine::Component,
                   public engine::Uses<GameLocations::ILocationService, engine::Optional<ModalsNavigator>,
                                       engine::Optional<Cat::ISpawnCatService>> {
public:
    ENGINE_COMPONENT(Door)
    ENGINE_FIELDS(Door);

    GameLocations::LocationType TargetLocation() const noexcept { return _location; }
    bool IsChangingLocation() const noexcept { return _isLocationChanged; }

    // Switches to the target location (loading place Door, with the curtain); ends when the switch does.
    engine::Task<> LoadLocation();
    bool CanLoad() const;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> Begin();
    engine::Task<> HandleDoorClicked();
    void DisposeSubscriptions();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    GameLocations::LocationType _location = GameLocations::LocationType::STREET;
    engine::Ref<DoorAnimationComponent> _doorAnimation;
    engine::Ref<InteractableObjectsBase::InteractableOutline> _outline;
    engine::Ref<Cat::Cat> _cat;
    std::shared_ptr<engine::IDisposable> _disposables;
    engine::EventHandle _click;
    bool _isLocationChanged = false;
};

}  // namespace game::Locations::Bath::Door
