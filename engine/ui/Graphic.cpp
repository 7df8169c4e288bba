/*
 * Base behaviour for things drawn on a canvas: it keeps a static registry of enabled graphics per
 * object, finds the rect and canvas a graphic belongs to, and supplies a plain coloured quad as
 * the mesh. OnEnable and OnDisable must stay paired, as the registry holds raw pointers.
 */
#include "engine/ui/Graphic.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

std::unordered_map<const GameObject*, std::vector<Graphic*>>& Registry() {
    static std::unordered_map<const GameObject*, std::vector<Graphic*>> graphics;
    return graphics;
}

}  // namespace

const std::vector<Graphic*>* Graphic::EnabledOn(const GameObject& object) {
    const auto& registry = Registry();
    const auto it = registry.find(&object);
    // The list belongs to the registry and goes away when the object's last graphic is disabled.
    return it == registry.end() ? nullptr : &it->second;
}

void Graphic::OnEnable() {
    Registry()[&GetGameObject()].push_back(this);
}

void Graphic::OnDisable() {
    auto& registry = Registry();
    const auto it = registry.find(&GetGameObject());
    if (it == registry.end())
        return;
    std::erase(it->second, this);
    // Dropping empty lists makes EnabledOn return null rather than an empty list, and leaves no
    // key behind for an object that may be destroyed.
    if (it->second.empty())
        registry.erase(it);
}

RectTransform* Graphic::GetRectTransform() const {
    // The transform can be replaced (ReplaceTransform): cast again only then.
    const Transform* current = &GetTransform();
    if (current != _checkedTransform) {
        _checkedTransform = current;
        _rectTransform = dynamic_cast<RectTransform*>(const_cast<Transform*>(current));
    }
    return _rectTransform;
}

Canvas* Graphic::GetCanvas() const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    // A disabled canvas is passed over and the search goes on from its parent, so the graphic
    // falls to the next enabled canvas above.
    while (canvas != nullptr && !canvas->Enabled()) {
        Transform* parent = canvas->GetTransform().Parent();
        canvas = parent ? parent->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
    }
    return canvas ? &canvas->DrawingCanvas() : nullptr;
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    // Without a RectTransform there is no area to fill, and the mesh is left as it was.
    if (const RectTransform* rect = GetRectTransform()) {
        mesh.AddQuad(rect->GetRect(), Rect(0, 0, 1, 1), _color);
    }
}

void Graphic::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_color));
    visitor(ENGINE_FIELD(_raycastTarget));
}

}  // namespace engine::ui
