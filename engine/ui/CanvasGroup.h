#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Fades, disables or makes click-through a whole UI subtree. Nested groups multiply their alpha; any
// group that is not interactable or does not block raycasts affects everything below it.
class CanvasGroup : public Component {
public:
    ENGINE_COMPONENT(CanvasGroup)

    ENGINE_FIELDS(CanvasGroup);

    float Alpha() const noexcept { return _alpha; }
    void SetAlpha(float alpha) noexcept { _alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }
    bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) noexcept { _blocksRaycasts = value; }

    // The combined state of the enabled groups on `object` and its ancestors.
    static float AlphaOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);
    static bool BlocksRaycastsOf(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine::ui
