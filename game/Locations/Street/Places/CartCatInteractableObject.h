#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/math/Vector3.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"
#include "game/World/CatInteractableObjectsBase/InteractionZonePlace.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class Transform;
}
namespace game::Cat::PropsInteraction {
class ClickableObject;
}
namespace game::Locations::Street::Props {
class Cart;
}
namespace game::UI::Components {
class HoldableButton;
}

namespace game::CatInteractableObjectsBase {

// The street shopping cart's place: the cat dropped in it rides it (the cart interaction) whatever its
// needs, the camera following the cart, while the interaction screen's arrows push the cart, held down
// to keep pushing. The arrows' handlers belong to the visit: they are taken off the buttons at its exit.
class CartCatInteractableObject final
    : public engine::UsesMore<
          CatInteractableObject, CatInteractionService::ICatInteractionService,
          CameraRelated::Services::IZoomCameraService, GameStateService::IInteractionZoneCollector,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator,
                                      Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>>,
      public InteractionZonePlace {
    ENGINE_COMPONENT(CartCatInteractableObject)

public:
    static constexpr const char* ENTRY_POINT = "game::CatInteractableObjectsBase::CartCatInteractableObject";
    static const engine::Vector3 CAMERA_INTERACTION_OFFSET;
    static constexpr float CAMERA_RETURN_DURATION = 0.2f;

    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    void Interact() override;
    void Exit() override;

    bool CanCancelInteraction() const noexcept { return _canCancelInteraction; }
    Locations::Street::Props::Cart* GetCart() const { return _cart.Get(); }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CartCatInteractableObject);

private:
    engine::Task<> InteractAsync();
    void EntryAction();
    void ExitAction();
    void FinishInteraction();
    void SetClickablesFollowInput(bool follow);
    void RemoveButtonHandlers();

    engine::Ref<engine::Transform> _catInsidePositionTransform;
    engine::Ref<engine::Transform> _cartFloorPoint;
    engine::Ref<Locations::Street::Props::Cart> _cart;
    std::vector<engine::Ref<Cat::PropsInteraction::ClickableObject>> _availableClickableObjects;

    bool _canCancelInteraction = false;
    bool _inVisit = false;
    // The arrows this visit gave its handlers to.
    engine::Ref<UI::Components::HoldableButton> _rightButton;
    engine::Ref<UI::Components::HoldableButton> _leftButton;
};

}  // namespace game::CatInteractableObjectsBase
