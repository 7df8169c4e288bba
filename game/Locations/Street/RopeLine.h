#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class Rope;
}  // namespace engine

namespace game::Locations::Street {

// Draws a physical rope: its line follows the rope's points late in every frame.
class RopeLine final : public engine::Component {
    ENGINE_COMPONENT(RopeLine)

public:
    void LateUpdate() override;
    ENGINE_FIELDS(RopeLine);

private:
    engine::Ref<engine::Rope> _rope;
    engine::Ref<engine::LineRenderer> _line;
};

}  // namespace game::Locations::Street
