#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game::Locations::Street {

// Pulls one of the dummy's body parts toward its connector every frame, a fraction of the distance per
// second (a soft spring without physics bodies).
class DummyBodyPart final : public engine::Component {
    ENGINE_COMPONENT(DummyBodyPart)

public:
    void Update() override;
    ENGINE_FIELDS(DummyBodyPart);

private:
    engine::Ref<engine::Transform> _connector;
    float _pull = 8.0f;
};

}  // namespace game::Locations::Street
