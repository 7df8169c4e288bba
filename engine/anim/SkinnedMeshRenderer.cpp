/*
 * Keeps blend shape names and weights in two parallel lists, where a shape's index is its place in
 * both. AddBlendShape and OwnFields size the weights to the names, so an index checked against the
 * name count fits both. Setting a weight clamps it, stores it and then tells the listeners, but
 * only if it changed.
 */
#include "engine/anim/SkinnedMeshRenderer.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"

namespace engine {

// Adding a shape does not check for duplicate names; the first match wins here.
int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _blendShapeNames.size(); ++i) {
        if (_blendShapeNames[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

const std::string& SkinnedMeshRenderer::GetBlendShapeName(int index) const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    return index >= 0 && index < BlendShapeCount() ? _blendShapeNames[static_cast<std::size_t>(index)] : none;
}

int SkinnedMeshRenderer::AddBlendShape(std::string name) {
    _blendShapeNames.push_back(std::move(name));
    _blendShapeWeights.resize(_blendShapeNames.size(), 0.0f);
    return BlendShapeCount() - 1;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) {
        Log::Error("SkinnedMeshRenderer on '{0}': blend shape index {1} out of range (0-{2})", Name(), index,
                   BlendShapeCount() - 1);
        return;
    }
    // A stored NaN would not equal itself, so setting NaN again would raise the event each time.
    const float w = std::isnan(weight) ? 0.0f : Mathf::Clamp(weight, 0.0f, 100.0f);
    float& stored = _blendShapeWeights[static_cast<std::size_t>(index)];
    if (stored == w)
        return;
    // Stored before the event is raised, so a listener that reads the weight back gets the new
    // one.
    stored = w;
    _weightChanged.Raise(index, w);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= BlendShapeCount()) {
        Log::Error("SkinnedMeshRenderer on '{0}': blend shape index {1} out of range (0-{2})", Name(), index,
                   BlendShapeCount() - 1);
        return 0.0f;
    }
    return _blendShapeWeights[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_blendShapeNames));
    visitor(ENGINE_FIELD(_blendShapeWeights));
    // Runs after both fields are visited: three names with the weights {40} end up with {40, 0,
    // 0}, and surplus weights are dropped.
    _blendShapeWeights.resize(_blendShapeNames.size(), 0.0f);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SkinnedMeshRenderer);
