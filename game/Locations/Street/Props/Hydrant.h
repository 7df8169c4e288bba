#pragma once

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/InteractableObjectsBase/InteractableObject.h"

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
