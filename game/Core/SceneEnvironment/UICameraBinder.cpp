/*
 * Points the canvas on its own object at the injected UI camera when the component awakes.
 */
#include "game/Core/SceneEnvironment/UICameraBinder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Canvas.h"

namespace game::Core::SceneEnvironment {

void UICameraBinder::Awake() {
    // The canvas must already be on this object, because the result is used at once.
    auto* canvas = GetComponent<engine::ui::Canvas>();
    canvas->SetWorldCamera(Get<engine::Camera>().get());
    canvas->SetPlaneDistance(_planeDistance);
}

void UICameraBinder::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_planeDistance));
}

}  // namespace game::Core::SceneEnvironment

ENGINE_REGISTER_COMPONENT(game::Core::SceneEnvironment::UICameraBinder);
