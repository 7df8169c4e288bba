#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/InputRelated/IInputStateService.h"

namespace game::Weapons {

// The full-screen surface of weapon mode: each pointer event becomes an input record at the pointer's
// world point (z 0); a release then fires the weapon.
class WeaponInputView final
    : public engine::Uses<InputRelated::IInputStateService, Core::SceneEnvironment::SceneEnvironmentProvider,
                          IWeaponService>,
      public engine::Component,
      public engine::ui::IPointerDownHandler,
      public engine::ui::IPointerUpHandler,
      public engine::ui::IBeginDragHandler,
      public engine::ui::IDragHandler,
      public engine::ui::IEndDragHandler {
    ENGINE_COMPONENT(WeaponInputView)

public:
    void Construct();
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    // The pointer's world point: the pick ray's origin plus its direction times the camera's |z|.
    engine::Vector3 GetTouchPositionOnCanvas(const engine::Vector2& screenPosition);

private:
    void Write(InputRelated::InputTriggerType type, const engine::ui::PointerEventData& eventData);

    engine::Ray _ray;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game::Weapons
