#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace game::Utils::UI {

// Rocks its object about a tilt picked at start (within 10 degrees of its roll), for ever.
class FluctuationsImage final : public engine::Component {
public:
    ENGINE_COMPONENT(FluctuationsImage)

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(FluctuationsImage);

    float ZRotation() const { return _zRotation; }

private:
    float _offsetRotation = 15.0f;
    float _duration = 3.0f;
    float _zRotation = 0.0f;
    engine::Sequence _sequence;
};

}  // namespace game::Utils::UI
