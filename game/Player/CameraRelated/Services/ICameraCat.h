#pragma once

namespace game::CameraRelated::Services {

// The cat as the camera services read it.
class ICameraCat {
public:
    virtual ~ICameraCat() = default;
    // In its drag state.
    virtual bool IsDragged() const = 0;
    // In an interaction (the camera leaves a followed body alone meanwhile).
    virtual bool IsInInteraction() const = 0;
    virtual int CatLayer() const = 0;
};

}  // namespace game::CameraRelated::Services
