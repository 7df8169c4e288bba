/*
 * Folds the settings of the enabled groups between an object and its root into one alpha, one
 * interactable flag and one raycast flag. The queries keep no cache, so a changed group or a new
 * parent counts from the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"

namespace engine::ui {

namespace {

template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        t->GetGameObject().ForEachComponent<CanvasGroup>([&f](CanvasGroup& group) {
            // A disabled group is skipped without ending the walk, so groups higher up still
            // count.
            if (group.Enabled())
                f(group);
        });
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    // Groups of 0.5 and 0.4 give 0.2; without a group the result stays 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.Interactable(); });
    return result;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.BlocksRaycasts(); });
    return result;
}

void CanvasGroup::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_alpha));
    visitor(ENGINE_FIELD(_interactable));
    visitor(ENGINE_FIELD(_blocksRaycasts));
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::CanvasGroup);
