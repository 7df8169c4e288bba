/*
 * Keeps the list of enabled renderers that the pipeline walks, and tracks whether a renderer
 * shares its material or owns a copy. OnEnable and OnDisable maintain the list. GetMaterial makes
 * the copy and sets _ownsMaterial, which SetSharedMaterial resets.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::Renderer() : _material(std::make_shared<Material>()) {}

// An owned material is cloned, so recolouring one renderer leaves its copy alone; a shared one
// stays shared.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      _material(other._ownsMaterial ? std::make_shared<Material>(*other._material) : other._material),
      _ownsMaterial(other._ownsMaterial),
      _sortingOrder(other._sortingOrder) {}

const std::vector<Renderer*>& Renderer::Active() {
    return Registry();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Null gets a new default material, so the other methods can dereference _material without a
    // check.
    _material = material ? std::move(material) : std::make_shared<Material>();
    _ownsMaterial = false;
}

Material& Renderer::GetMaterial() {
    if (!_ownsMaterial) {
        _material = std::make_shared<Material>(*_material);
        _material->SetName(_material->Name() + " (Instance)");
        _ownsMaterial = true;
    }
    return *_material;
}

Bounds Renderer::WorldBounds() const {
    return Bounds(GetTransform().Position(), Vector3::zero);
}

void Renderer::OwnFields(engine::FieldVisitor& visitor) {
    const Material& shared = *_material;
    Color color = shared.GetColor();
    std::string shader = shared.Shader();
    Color emission = shared.GetColor("_EmissionColor");
    visitor(FieldName("_color"), color);
    visitor(FieldName("_shader"), shader);
    visitor(FieldName("_emissionColor"), emission);
    visitor(ENGINE_FIELD(_sortingOrder));
    // The visitor may have written to the locals. Comparing first means that merely reading the
    // fields out does not split the renderer from its shared material.
    if (color != shared.GetColor() || shader != shared.Shader() ||
        emission != shared.GetColor("_EmissionColor")) {
        // GetMaterial may free the material behind `shared`, so `shared` must not be used past
        // this line.
        Material& own = GetMaterial();
        own.SetColor(color);
        own.SetShader(std::move(shader));
        own.SetColor("_EmissionColor", emission);
    }
}

void Renderer::OnEnable() {
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

}  // namespace engine
