#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game::InterestZones {

// A weighted horizontal zone of a location: positive weights attract the cat, negative ones repel it.
class InterestZone : public engine::Component {
    ENGINE_COMPONENT(InterestZone)

public:
    float MinX() const { return _minX; }
    float MaxX() const { return _maxX; }
    engine::Vector3 Position() const;
    // The weight used for scoring; zones of location content may follow their object's state.
    virtual float Weight() const { return _weight; }
    bool IsGizmosDisabled() const { return _isGizmosDisabled; }
    void SetGizmosDisabled(bool disabled) { _isGizmosDisabled = disabled; }

    // Fixes MinX and MaxX around the world x it has now.
    void Start() override;
    ENGINE_FIELDS(InterestZone);

private:
    float _width = 0.0f;
    float _weight = 0.0f;
    float _minX = 0.0f;
    float _maxX = 0.0f;
    bool _isGizmosDisabled = true;
};

}  // namespace game::InterestZones
