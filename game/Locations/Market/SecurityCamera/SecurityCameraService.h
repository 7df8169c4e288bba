/*
 * Keeps the ids of broken cameras in a set, so registering an id twice leaves one entry, and the
 * record lasts as long as the service object.
 */
#pragma once

#include <set>
#include <string>

#include "engine/core/TypeName.h"
#include "game/Locations/Market/SecurityCamera/ISecurityCameraService.h"

namespace game::Locations::Market::SecurityCamera {

class SecurityCameraService final : public ISecurityCameraService {
    ENGINE_TYPE_NAME(SecurityCameraService)

public:
    bool IsCameraBroken(const std::string& cameraId) const override { return _broken.count(cameraId) > 0; }
    void RegisterBrokenCamera(const std::string& cameraId) override { _broken.insert(cameraId); }

private:
    std::set<std::string> _broken;
};

}  // namespace game::Locations::Market::SecurityCamera
