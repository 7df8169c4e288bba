#pragma once

namespace game::CameraRelated::Services {

// Settings of the offset camera's pan curve.
struct OffsetMultiplierCameraData {
    float deadZoneCoefficient = 0.0f;
    float smoothDistributionCoefficient = 0.0f;
    // Screen pixels per second.
    float originOffsetMovementSpeed = 0.0f;
};

}  // namespace game::CameraRelated::Services
