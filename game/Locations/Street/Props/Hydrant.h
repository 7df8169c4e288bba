#pragma once

#include "engine/core/Ref.h"
#include "game/Locations/Street/Props/DecorBounce.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Props {

// Street decor and an effect emitter: a carried prop let go over it gets its effect; a tap bounces it.
class Hydrant final : public InteractableObjectsBase::InteractableObject {
public:
    ENGINE_COMPONENT(Hydrant)
    ENGINE_FIELDS(Hydrant);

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
