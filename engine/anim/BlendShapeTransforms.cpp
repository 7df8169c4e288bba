/*
 * Moves transforms by the weights of a renderer's blend shapes. Bind records each target's rest
 * pose, subscribes Apply to the weight event and applies the current weights; after that, an event
 * moves the target of its index. The index is shared by the renderer's shapes, _targets and both
 * rest lists. Unbind ends the subscription and leaves the transforms as last blended.
 */
#include "engine/anim/BlendShapeTransforms.h"

#include <utility>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

void BlendShapeTarget::OwnFields(FieldVisitor& v) {
    v(ENGINE_FIELD(transform), Required);
    v(ENGINE_FIELD(localPosition));
    v(ENGINE_FIELD(localScale));
}

void BlendShapeTransforms::OwnFields(FieldVisitor& v) {
    v(ENGINE_FIELD(_renderer), Required);
    v(ENGINE_FIELD(_targets));
}

void BlendShapeTransforms::SetTargets(SkinnedMeshRenderer& renderer, std::vector<BlendShapeTarget> targets) {
    // Needs the old _renderer to remove the subscription, so it runs before that field is
    // replaced.
    Unbind();
    _renderer = &renderer;
    _targets = std::move(targets);
    Bind();
}

void BlendShapeTransforms::Awake() {
    Bind();
}

void BlendShapeTransforms::Bind() {
    _restPositions.clear();
    _restScales.clear();
    for (const BlendShapeTarget& target : _targets) {
        const Transform* transform = target.transform.Get();
        // A missing transform still gets an entry, so the rest poses after it keep their target's
        // index.
        _restPositions.push_back(transform ? transform->LocalPosition() : Vector3::zero);
        _restScales.push_back(transform ? transform->LocalScale() : Vector3::one);
    }
    SkinnedMeshRenderer* renderer = _renderer.Get();
    if (!renderer) {
        return;
    }
    _changed = renderer->WeightChanged().Add(this, &BlendShapeTransforms::Apply);
    // The event tells only of later changes, so weights already set are applied here, once the
    // rest poses are recorded.
    for (int i = 0; i < renderer->BlendShapeCount(); ++i) {
        Apply(i, renderer->GetBlendShapeWeight(i));
    }
}

void BlendShapeTransforms::Apply(int index, float weight) {
    if (index < 0 || static_cast<std::size_t>(index) >= _targets.size()) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    Transform* transform = _targets[i].transform.Get();
    if (!transform) {
        return;
    }
    const float t = weight / 100.0f;
    // Blends from the rest pose, not the current one, so repeated events do not add up. Weight 50
    // gives t = 0.5: from (1, 1, 0) towards (1, -1, 0) that is (1, 0, 0).
    transform->SetLocalPosition(Vector3::Lerp(_restPositions[i], _targets[i].localPosition, t));
    transform->SetLocalScale(Vector3::Lerp(_restScales[i], _targets[i].localScale, t));
}

void BlendShapeTransforms::Unbind() {
    if (SkinnedMeshRenderer* renderer = _renderer.Get()) {
        renderer->WeightChanged().Remove(_changed);
    }
    _changed = {};
}

void BlendShapeTransforms::OnDestroy() {
    Unbind();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::BlendShapeTransforms);
