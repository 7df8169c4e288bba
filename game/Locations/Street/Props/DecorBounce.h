#pragma once

#include "engine/core/EventHandle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}
namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Props {

// The decor's squash and stretch: four local-scale steps of `step` seconds each (in-out sine), ending at
// `initial`. The first and third steps give the depth the width's factor of x.
engine::Sequence DecorBounce(engine::Transform& transform, const engine::Vector3& initial, float step);

// A decor prop's bounce on each tap of its clickable, from the scale it starts with; taps during a
// bounce are dropped. Its owner starts and stops it with its own life.
class TapBounce {
public:
    void Start(engine::Transform& transform, Cat::PropsInteraction::ClickableObject* clickable, float step);
    void Bounce();
    void Stop(Cat::PropsInteraction::ClickableObject* clickable);
    bool Bouncing() const { return _sequence.IsPlaying(); }

private:
    engine::Transform* _transform = nullptr;
    engine::Vector3 _initialScale;
    float _step = 0;
    engine::Sequence _sequence;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Street::Props
