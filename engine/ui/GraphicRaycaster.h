#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

class Canvas;

// Finds the graphics of its object's canvas under a screen point: active, enabled, raycast targets,
// inside their rect and any RectMask2D above them, not under a canvas group that lets rays through.
class GraphicRaycaster : public Component {
public:
    ENGINE_COMPONENT(GraphicRaycaster)

    // Enabled raycasters, in the order they were enabled.
    static const std::vector<GraphicRaycaster*>& All();

    // Appends the hits of this raycaster's canvas, front-most first.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    void Raycast(const Vector2& screen, std::vector<RaycastResult>& results) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
