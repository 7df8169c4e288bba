#include "game/CameraRelated/CameraComponents.h"

namespace game::CameraRelated {

void RegisterCameraComponents() {}

}  // namespace game::CameraRelated
