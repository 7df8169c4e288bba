#pragma once

namespace engine {
class Transform;
}

namespace game::CameraRelated::Services {

// Makes the game camera follow a target (the cat's ragdoll) late in every frame, within the location's
// x borders. Uses the main camera of SceneEnvironmentProvider and awaits the cat.
class ICameraFollowRagdollService {
public:
    virtual ~ICameraFollowRagdollService() = default;

    // A target sets the camera state FOLLOW_TO_RAGDOLL, null sets DEFAULT. A location change drops it.
    virtual void SetTarget(engine::Transform* target) = 0;
};

}  // namespace game::CameraRelated::Services
