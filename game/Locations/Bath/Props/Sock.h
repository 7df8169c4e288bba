#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"

namespace engine {
class Rigidbody;
}

namespace game::Locations::Bath::Props {

// A sock hanging still (kinematic) until the player first takes it; from then on a free body.
class Sock final : public engine::Component,
                   public engine::Uses<Cat::PropsInteraction::IRigidbodyConnectorService> {
public:
    ENGINE_COMPONENT(Sock)
    ENGINE_FIELDS(Sock);

    void Start() override;
    void OnDestroy() override;

private:
    void Connected(engine::Rigidbody* body);

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::EventHandle _connected;
};

}  // namespace game::Locations::Bath::Props
