/*
 * Draws one quad over the whole rect with the chosen texture part, or nothing without a rect
 * transform.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::PopulateMesh(UiMesh& mesh) const {
    if (const RectTransform* rt = GetRectTransform()) {
        mesh.AddQuad(rt->GetRect(), _uvRect, GetColor());
    }
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::RawImage);
