#pragma once

namespace game::Utils::CameraShake {
class Shaker;
}

namespace game::Cat {

// Gives the game scene's camera shaker (null when the scene has none).
class ICameraShakerSource {
public:
    virtual ~ICameraShakerSource() = default;
    virtual Utils::CameraShake::Shaker* GetShaker() const = 0;
};

}  // namespace game::Cat
