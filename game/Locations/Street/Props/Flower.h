#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Props {

// Street decor: a tap plays a squash-and-stretch bounce; taps during a bounce are dropped.
class Flower final : public engine::Component {
public:
    ENGINE_COMPONENT(Flower)
    ENGINE_FIELDS(Flower);

    static constexpr float ANIMATION_DURATION = 0.12f;

    void HandleClick();
    bool Bouncing() const { return _sequence.IsPlaying(); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Vector3 _initialScale;
    engine::Sequence _sequence;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Street::Props
