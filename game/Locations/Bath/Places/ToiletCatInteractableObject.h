#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"
#include "game/World/CatInteractableObjectsBase/InteractionZonePlace.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
namespace game::Cat {
class Cat;
}
namespace game::Cat::PropsInteraction {
class ClickableObject;
}
namespace game::Locations::Bath::Common {
class ICabinStateHandler;
}
namespace game::Locations::Bath::Props {
class BrokenToilet;
class Cabin;
}  // namespace game::Locations::Bath::Props
namespace game::Locations::Bath::SkibidiCabin {
class ToiletHeadCabin;
class ToiletHeadCabinDoors;
}  // namespace game::Locations::Bath::SkibidiCabin

namespace game::CatInteractableObjectsBase {

// A bathroom toilet's place: the cat dropped on it sits there (the toilet interaction) whatever its
// needs, or gets a head shake while the toilet is broken. While its cabin is closed the toilet is on the
// layer "Default", which the place finder ignores; a man in the cabin or the living toilet head of the
// locked cabin switches its collider off. Leaving opens a closed cabin.
class ToiletCatInteractableObject final
    : public engine::UsesMore<CatInteractableObject, CatInteractionService::ICatInteractionService,
                              CameraRelated::Services::IZoomCameraService,
                              GameStateService::IInteractionZoneCollector>,
      public InteractionZonePlace {
    ENGINE_COMPONENT(ToiletCatInteractableObject)

public:
    static constexpr const char* ENTRY_POINT =
        "game::CatInteractableObjectsBase::ToiletCatInteractableObject";
    static constexpr const char* CLOSED_LAYER = "Default";
    static constexpr const char* OPEN_LAYER = "Interactable";

    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    void Interact() override;
    void Exit() override;

    bool CanCancelInteraction() const noexcept { return _canCancelInteraction; }
    engine::Collider* Collider() const { return _collider.Get(); }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(ToiletCatInteractableObject);

private:
    engine::Task<> StartAsync();
    engine::Task<> InteractAsync();
    void WatchCabin();
    Locations::Bath::Common::ICabinStateHandler* CabinStateHandler() const;
    void EntryInteraction();
    void FinishInteraction();
    void SetClickablesFollowInput(bool follow);
    void SetColliderEnabled(bool enabled);

    engine::Ref<Locations::Bath::Props::BrokenToilet> _brokenToilet;
    engine::Ref<Locations::Bath::SkibidiCabin::ToiletHeadCabin> _skibidiToilet;
    engine::Ref<Locations::Bath::Props::Cabin> _toiletCabin;
    engine::Ref<Locations::Bath::SkibidiCabin::ToiletHeadCabinDoors> _toiletHeadDoors;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Transform> _sitPositionTransform;
    bool _isSkibidiToilet = false;
    std::vector<engine::Ref<Cat::PropsInteraction::ClickableObject>> _availableClickableObjects;
    engine::Ref<engine::Transform> _cameraPoint;

    engine::Ref<Cat::Cat> _cat;
    engine::CompositeDisposable _disposables;
    bool _canCancelInteraction = false;
    // From the entry into the interaction state to the first Exit.
    bool _inVisit = false;
};

}  // namespace game::CatInteractableObjectsBase
