#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// The blend shapes of a deformable renderer: named shapes, each with a weight from 0 (none) to 100
// (fully applied), as game code tweens them. The renderer of the shapes reads the weights or listens
// to WeightChanged.
class SkinnedMeshRenderer : public Component {
public:
    ENGINE_COMPONENT(SkinnedMeshRenderer)

    int BlendShapeCount() const noexcept { return static_cast<int>(_blendShapeNames.size()); }
    // -1 when no shape has the name.
    int GetBlendShapeIndex(std::string_view name) const;
    const std::string& GetBlendShapeName(int index) const;
    // Adds a shape at weight 0 and returns its index.
    int AddBlendShape(std::string name);

    // Weights are clamped to [0, 100]; NaN counts as 0. An index out of range is logged as an error
    // and changes nothing (and reads 0).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // (index, new weight) after every change.
    Event<int, float>& WeightChanged() noexcept { return _weightChanged; }

    ENGINE_FIELDS(SkinnedMeshRenderer);

private:
    std::vector<std::string> _blendShapeNames;
    std::vector<float> _blendShapeWeights;
    Event<int, float> _weightChanged;
};

}  // namespace engine
