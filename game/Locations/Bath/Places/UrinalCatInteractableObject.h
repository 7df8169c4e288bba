/*
 * Declares the urinal as a place that is also an interaction zone. The references come from the
 * scene data through the field visitor, while the two flags live only at run time and link
 * Interact, which sets them, to Exit, which reads them.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"
#include "game/World/CatInteractableObjectsBase/InteractionZonePlace.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
namespace game::Locations::Bath::Props {
class Urinal;
}

namespace game::CatInteractableObjectsBase {

// The bathroom urinal's place: the cat dropped on it stands there 5 s (the urinal interaction) whatever
// its needs, and its pee dirties the urinal's water.
class UrinalCatInteractableObject final
    : public engine::UsesMore<CatInteractableObject, CatInteractionService::ICatInteractionService,
                              CameraRelated::Services::IZoomCameraService,
                              GameStateService::IInteractionZoneCollector>,
      public InteractionZonePlace {
    ENGINE_COMPONENT(UrinalCatInteractableObject)

public:
    // Passed to NewStateArgs when the interaction state is requested.
    static constexpr const char* ENTRY_POINT =
        "game::CatInteractableObjectsBase::UrinalCatInteractableObject";

    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    void Interact() override;
    void Exit() override;

    // True from the drop until the interaction finishes by itself; a cancelled visit leaves it
    // set.
    bool CanCancelInteraction() const noexcept { return _canCancelInteraction; }
    engine::Collider* Collider() const { return _collider.Get(); }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(UrinalCatInteractableObject);

private:
    engine::Task<> InteractAsync();
    void FinishInteraction();
    void SetColliderEnabled(bool enabled);

    engine::Ref<engine::Collider> _collider;
    // Where the cat is made to stand, handed to the interaction as its transform argument.
    engine::Ref<engine::Transform> _stayPositionTransform;
    engine::Ref<Locations::Bath::Props::Urinal> _urinal;
    engine::Ref<engine::Transform> _cameraPoint;

    bool _canCancelInteraction = false;
    // Open from Interact to the first Exit, so that the camera is returned once for each visit.
    bool _inVisit = false;
};

}  // namespace game::CatInteractableObjectsBase
