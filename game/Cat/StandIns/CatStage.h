#pragma once

namespace engine {
class Camera;
}
namespace game::Utils::CameraShake {
class Shaker;
}

namespace game::Cat {

// Stand-in for the location and the scene's camera set-up until they exist: a floor, two loose crates,
// a light and the main camera (with its shaker) looking at the cat from the front.
class CatStage {
public:
    struct Parts {
        engine::Camera* Camera = nullptr;
        Utils::CameraShake::Shaker* Shaker = nullptr;
    };
    // Applies content/configs/PhysicsSettings.json (layer names and collision matrix) of the current
    // assets; logs and goes on when it cannot be read.
    static void LoadPhysicsSettings();
    // Builds the stage in the active scene.
    static Parts Build();
};

}  // namespace game::Cat
