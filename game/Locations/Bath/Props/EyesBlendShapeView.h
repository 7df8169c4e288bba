#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game::Locations::Bath::Props {

// Draws the vent eyes' three blend shapes with primitive shapes: shape 0 (look) moves the pupils sideways,
// shape 1 (close) flattens the eyes, shape 2 (squeeze) shrinks them.
class EyesBlendShapeView final : public engine::Component {
public:
    ENGINE_COMPONENT(EyesBlendShapeView)
    ENGINE_FIELDS(EyesBlendShapeView);

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();

    engine::Ref<engine::SkinnedMeshRenderer> _shapes;
    std::vector<engine::Ref<engine::Transform>> _eyes;
    std::vector<engine::Ref<engine::Transform>> _pupils;
    // How far the pupils move from the middle to either side, in their parent's units.
    float _lookOffset = 0.25f;
    std::vector<engine::Vector3> _eyeScales;
    std::vector<engine::Vector3> _pupilPositions;
    engine::EventHandle _changed;
};

}  // namespace game::Locations::Bath::Props
