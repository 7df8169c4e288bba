#pragma once

#include <string>

namespace game::Locations::Market::SecurityCamera {

// The security cameras broken in this run, by id; held in memory only.
class ISecurityCameraService {
public:
    virtual ~ISecurityCameraService() = default;
    virtual bool IsCameraBroken(const std::string& cameraId) const = 0;
    // A repeat is harmless.
    virtual void RegisterBrokenCamera(const std::string& cameraId) = 0;
};

}  // namespace game::Locations::Market::SecurityCamera
