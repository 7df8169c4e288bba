/*
 * Binds the camera set on this component under an id, which keeps it apart from other cameras in
 * the container.
 */
#include "game/Core/SceneEnvironment/UICameraInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"

namespace game::Core::SceneEnvironment {

void UICameraInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(_camera).WithId(CameraId);
}

void UICameraInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_camera));
}

}  // namespace game::Core::SceneEnvironment

ENGINE_REGISTER_COMPONENT(game::Core::SceneEnvironment::UICameraInstaller);
