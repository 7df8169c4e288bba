#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "engine/render/LineRenderer.h"

namespace game::Weapons::SlingshotWeapon {

// Draws the band of primitive shapes: a line from one fork tip through the loaded stone to the other.
class SlingshotBandView final : public engine::Component {
    ENGINE_COMPONENT(SlingshotBandView)

public:
    void LateUpdate() override;
    ENGINE_FIELDS(SlingshotBandView);

private:
    engine::Ref<engine::LineRenderer> _line;
    engine::Ref<engine::Transform> _left;
    engine::Ref<engine::Transform> _stone;
    engine::Ref<engine::Transform> _right;
};

}  // namespace game::Weapons::SlingshotWeapon
