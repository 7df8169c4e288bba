#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"

namespace engine {

class SkinnedMeshRenderer;
class Transform;

// Where one blend shape takes its transform at weight 100 (local position and scale).
struct BlendShapeTarget {
    Ref<Transform> transform;
    Vector3 localPosition;
    Vector3 localScale;
    ENGINE_FIELDS(BlendShapeTarget);
};

// Draws the blend shapes of a renderer with primitive shapes: target i belongs to blend shape i and moves
// its transform linearly from the pose it has in the template (weight 0) to its own pose (weight 100).
class BlendShapeTransforms final : public Component {
public:
    ENGINE_COMPONENT(BlendShapeTransforms)
    ENGINE_FIELDS(BlendShapeTransforms);

    // The renderer and targets, as the template gives them; the targets' current poses become their rest.
    void SetTargets(SkinnedMeshRenderer& renderer, std::vector<BlendShapeTarget> targets);

    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    void Unbind();
    void Apply(int index, float weight);

    Ref<SkinnedMeshRenderer> _renderer;
    std::vector<BlendShapeTarget> _targets;

    std::vector<Vector3> _restPositions;
    std::vector<Vector3> _restScales;
    EventHandle _changed;
};

}  // namespace engine
