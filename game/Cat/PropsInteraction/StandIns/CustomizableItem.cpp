/*
 * Moves a carried item between layers and frees its body for physics. Connect and Disconnect are
 * the two ends of a carry, and the item type passes through the field visitor.
 */
#include "game/Cat/PropsInteraction/StandIns/CustomizableItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace game::Cat::PropsInteraction {

engine::Transform& CustomizableItem::Transform() {
    return GetTransform();
}

namespace {

// The item's object and the object of its renderer.
void SetItemLayer(engine::GameObject& item, int layer) {
    item.SetLayer(layer);
    // Only one renderer is moved along; an item without any changes just its own object.
    if (auto* renderer = item.GetComponentInChildren<engine::MeshRenderer>(true)) {
        renderer->GetGameObject().SetLayer(layer);
    }
}

}  // namespace

void CustomizableItem::Connect() {
    SetItemLayer(GetGameObject(), engine::LayerMask::NameToLayer(CARRIED_LAYER));
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(false);
    }
}

void CustomizableItem::Disconnect() {
    // An item already worn keeps its layer, so a Disconnect that follows does not undo it.
    if (GetGameObject().Layer() == engine::LayerMask::NameToLayer(ON_CAT_LAYER)) {
        return;
    }
    // The body is left as it is, non-kinematic after Connect, so physics can go on moving the
    // released item.
    SetItemLayer(GetGameObject(), engine::LayerMask::NameToLayer(REST_LAYER));
}

void CustomizableItem::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_itemType));
}

}  // namespace game::Cat::PropsInteraction

ENGINE_REGISTER_COMPONENT(game::Cat::PropsInteraction::CustomizableItem);
