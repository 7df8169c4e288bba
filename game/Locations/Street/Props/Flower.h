#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Locations/Street/Props/DecorBounce.h"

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

    void HandleClick() { _bounce.Bounce(); }
    bool Bouncing() const { return _bounce.Bouncing(); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    TapBounce _bounce;
};

}  // namespace game::Locations::Street::Props
