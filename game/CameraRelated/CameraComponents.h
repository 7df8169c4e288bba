#pragma once

namespace game::CameraRelated {

// Registers the camera components (names, fields and injectors) that scenes and templates name:
// CameraDamping, OverlayCamera, LookAtCamera. Idempotent; called by RegisterCatComponents.
void RegisterCameraComponents();

}  // namespace game::CameraRelated
