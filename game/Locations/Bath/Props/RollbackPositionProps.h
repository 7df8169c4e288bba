#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"

namespace engine {
class Rigidbody;
}

namespace game::Locations::Bath::Props {

// What the glide-back props are given: the finger's connector, and the sounds (for the duck's squeak).
using RollbackPropsUses = engine::Uses<Cat::PropsInteraction::IRigidbodyConnectorService,
                                       engine::Optional<Core::Services::Audio::IAudioService>>;

// A prop that glides back to where it stood, turning back too, when the player lets go of it; from then on
// it is kinematic.
class RollbackPositionProps : public engine::Component, public RollbackPropsUses {
public:
    ENGINE_COMPONENT(RollbackPositionProps)
    ENGINE_FIELDS(RollbackPositionProps);

    void Start() override;
    void OnDestroy() override;

    engine::Rigidbody* Body() const { return _rigidbody.Get(); }
    bool IsRollingBack() const { return _sequence.IsPlaying(); }

protected:
    void Released(engine::Rigidbody* body, bool isClick);

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Vector3 _startPosition;
    engine::Vector3 _startRotation;
    float _rollbackDuration = 0.5f;
    engine::Sequence _sequence;
    engine::EventHandle _released;
};

}  // namespace game::Locations::Bath::Props
