/*
 * Turns pointer events on the weapon surface into input records and fires on release. Each handler
 * passes its event to `Write`, which converts the screen position to a world point and sets it on
 * the input stream, from where an aimed weapon gets its press, drags and release.
 */
#include "game/World/Weapons/WeaponsCommon/WeaponInputView.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"

namespace game::Weapons {

using InputRelated::InputTriggerType;

void WeaponInputView::Construct() {
    if (const auto& environment = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()) {
        _camera = engine::Ref<engine::Camera>(environment->GetCamera());
    }
}

// Without a camera the screen position is passed on unconverted, with z 0.
engine::Vector3 WeaponInputView::GetTouchPositionOnCanvas(const engine::Vector2& screenPosition) {
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        return engine::Vector3(screenPosition.x, screenPosition.y, 0);
    }
    _ray = camera->ScreenPointToRay(engine::Vector3(screenPosition.x, screenPosition.y, 0));
    const float d = std::fabs(camera->GetTransform().Position().z);
    // With the camera at z -10, d is 10; a ray whose origin is (2, 1) and direction (0.1, 0) in x
    // and y gives (3, 1, 0).
    return engine::Vector3(_ray.origin.x + _ray.direction.x * d, _ray.origin.y + _ray.direction.y * d, 0);
}

void WeaponInputView::Write(InputTriggerType type, const engine::ui::PointerEventData& eventData) {
    if (const auto& input = Get<InputRelated::IInputStateService>()) {
        input->InputDataObservable().SetValue(
            InputRelated::InputData(type, GetTouchPositionOnCanvas(eventData.Position), nullptr));
    }
}

void WeaponInputView::OnPointerDown(engine::ui::PointerEventData& eventData) {
    Write(InputTriggerType::PointerDown, eventData);
}

void WeaponInputView::OnPointerUp(engine::ui::PointerEventData& eventData) {
    // The release goes out before the shot: it stops the aiming loop, and if the shot uses the
    // last bullet the weapon is put away and could no longer receive it.
    Write(InputTriggerType::PointerUp, eventData);
    if (const auto& weapons = Get<IWeaponService>()) {
        weapons->Shoot();
    }
}

void WeaponInputView::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    Write(InputTriggerType::BeginDrag, eventData);
}

void WeaponInputView::OnDrag(engine::ui::PointerEventData& eventData) {
    Write(InputTriggerType::Drag, eventData);
}

void WeaponInputView::OnEndDrag(engine::ui::PointerEventData& eventData) {
    Write(InputTriggerType::EndDrag, eventData);
}

ENGINE_REGISTER_COMPONENT(WeaponInputView);

}  // namespace game::Weapons
