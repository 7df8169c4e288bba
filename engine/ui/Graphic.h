#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiMesh.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// Something a canvas draws in its object's rect, and what raycasts hit.
class Graphic : public Component {
public:
    ENGINE_COMPONENT(Graphic)

    ENGINE_FIELDS(Graphic);

    const Color& GetColor() const noexcept { return _color; }
    void SetColor(const Color& color) noexcept { _color = color; }
    // Multiplies the colour when drawn, leaving GetColor() alone (a Selectable's colour tint sets it).
    const Color& TintColor() const noexcept { return _tint; }
    void SetTintColor(const Color& tint) noexcept { _tint = tint; }
    bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool value) noexcept { _raycastTarget = value; }

    // The object's rect transform, or nullptr when it has a plain Transform.
    RectTransform* GetRectTransform() const;
    // The canvas this graphic is drawn with, or nullptr outside any enabled canvas.
    Canvas* GetCanvas() const;

    // Appends this graphic's triangles in its rect space (colour already applied).
    virtual void PopulateMesh(UiMesh& mesh) const;
    // The texture drawn (null = white).
    virtual const Texture* MainTexture() const { return nullptr; }
    // The enabled graphics of an object (active ones only), or nullptr.
    static const std::vector<Graphic*>* EnabledOn(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

    // Whether a point of the rect (rect space) counts as a hit; the rect test is done before.
    virtual bool IsRaycastLocationValid(const Vector2& /*local*/) const { return true; }

protected:
    Graphic() = default;

private:
    mutable const Transform* _checkedTransform = nullptr;
    mutable RectTransform* _rectTransform = nullptr;
    Color _color{1, 1, 1, 1};
    Color _tint{1, 1, 1, 1};
    bool _raycastTarget = true;
};

}  // namespace engine::ui
