#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class ConfigurableJoint;
class GameObject;
class Light;
}  // namespace engine
namespace game::Utils::CameraShake {
class Shaker;
}

namespace game::Cat {

// The game scene's own objects, which no location carries: a light, the main camera (with its shaker
// and damping curve) looking at the cat from the front, and the template "PF_StageProps": the scene
// input, the connector joint, the raycast and overlay cameras. The ground, walls and props are the
// locations'.
class CatStage {
public:
    struct Parts {
        engine::Camera* Camera = nullptr;
        Utils::CameraShake::Shaker* Shaker = nullptr;
        engine::Camera* RaycastCamera = nullptr;
        engine::Light* Light = nullptr;
        engine::ConfigurableJoint* ConnectorJoint = nullptr;
        engine::GameObject* Props = nullptr;
        // Made with the props, under the main camera.
        engine::GameObject* OverlayCamera = nullptr;
    };
    static constexpr const char* PROPS_TEMPLATE = "PF_StageProps";
    // The main camera at rest. The portrait view sees 7 units across at the cat's depth, so a cat 3 units
    // beside the camera, where its walk after the camera starts, is still in view.
    static constexpr engine::Vector3 CAMERA_POSITION{0.0f, 2.5f, -7.5f};
    static constexpr engine::Vector3 CAMERA_LOOK_AT{0.0f, 2.5f, 0.0f};
    static constexpr float CAMERA_FIELD_OF_VIEW = 80.0f;
    // Applies content/configs/PhysicsSettings.json (layer names and collision matrix) of the current
    // assets; logs and goes on when it cannot be read.
    static void LoadPhysicsSettings();
    // Builds the stage in the active scene.
    static Parts Build();
    // The parts of a stage built earlier in the active scene (null where missing).
    static Parts Find();
};

}  // namespace game::Cat
