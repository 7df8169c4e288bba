#pragma once

#include "engine/core/Component.h"
#include "game/Player/InputRelated/InputData.h"

namespace game::Weapons {

// The weapon object that weapon mode puts before the camera.
class WeaponVisual : public engine::Component {
public:
    // Fires once.
    virtual void Execute() {}
    // One pointer record of the weapon input surface.
    virtual void HandleInput(const InputRelated::InputData& /*data*/) {}
};

}  // namespace game::Weapons
