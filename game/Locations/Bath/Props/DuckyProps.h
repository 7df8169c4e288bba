#pragma once

#include "engine/core/EventHandle.h"
#include "game/Locations/Bath/Props/RollbackPositionProps.h"

namespace game::Locations::Bath::Props {

// The rubber duck: squeaks when taken, glides back when let go.
class DuckyProps final : public RollbackPositionProps {
public:
    ENGINE_COMPONENT(DuckyProps)

    static constexpr const char* DUCKY_CLIP_ID = "Ducky";

    void Start() override;
    void OnDestroy() override;

private:
    void Connected(engine::Rigidbody* body);

    engine::EventHandle _connected;
};

}  // namespace game::Locations::Bath::Props
