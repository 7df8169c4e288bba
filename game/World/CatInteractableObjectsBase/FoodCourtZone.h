#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "game/Care/FoodSystem/IFoodServices.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Player/CameraRelated/Services/IGameCameraScrollerService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/InputRelated/IInputStateService.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::FoodSystem {
class FoodTable;
}

namespace game::CatInteractableObjectsBase {

// The mall's food court: a tap or a drop seats the cat, enlarged, at the food table, opens the food screen
// and activates the table. It is not an interaction zone: it blocks the world input itself, and every
// closing of the food screen gets the cat up again and gives the input back.
class FoodCourtZone final
    : public engine::UsesMore<
          CatInteractableObject, FoodSystem::IFoodService, CameraRelated::Services::IZoomCameraService,
          CameraRelated::Services::IGameCameraScrollerService, InputRelated::IInputStateService,
          engine::Id<Navigation::Stack::StackNavigator,
                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>> {
    ENGINE_COMPONENT(FoodCourtZone)

public:
    static constexpr float CAT_SCALE_COEFFICIENT = 1.4f;

    void Interact() override;
    engine::Task<> InteractAsync();
    // The food screen closed.
    void Exit();
    bool IsSeated() const noexcept { return _seated; }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(FoodCourtZone);

private:
    engine::Task<> StartAsync();
    void OnClick();

    engine::Ref<engine::Transform> _cameraPoint;
    engine::Ref<engine::Transform> _catInsidePoint;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    engine::Ref<FoodSystem::FoodTable> _foodTable;
    engine::Ref<engine::Collider> _clickableCollider;

    engine::Ref<Cat::Cat> _cat;
    engine::Vector3 _catWorldPosition;
    bool _seated = false;
    engine::EventHandle _clickHandle;
    std::shared_ptr<engine::IDisposable> _disposable;
};

}  // namespace game::CatInteractableObjectsBase
