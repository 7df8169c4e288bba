#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ITriggerListener.h"

namespace game::WashingZone {

// A drop of the washer: falls until the ground and bursts the lathered regions it passes through.
class WasherCleaner final : public engine::Component, public engine::ITriggerListener {
    ENGINE_COMPONENT(WasherCleaner)

public:
    static constexpr float GroundPos = 0.0f;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    ENGINE_FIELDS(WasherCleaner);

    void Activate() { _active = true; }
    bool IsFalling() const { return _active; }

private:
    float _speed = 4.0f;
    bool _active = false;
};

}  // namespace game::WashingZone
