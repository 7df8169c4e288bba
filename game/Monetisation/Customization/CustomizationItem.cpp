/*
 * Keeps the layers and physics of an item lying in a location in step with dragging, and shows
 * worn items on the cat by switching parts of its template on and off. Connect and Disconnect act
 * on the world item alone. The cat's loader takes no part in that: it listens to the loader
 * service's two events between Construct and OnDestroy, and both handlers end in Show.
 */
#include "game/Monetisation/Customization/CustomizationItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "game/Monetisation/Customization/CustomizationItemLoaderService.h"

namespace game::Customization {

void CustomizationItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_itemType));
    v(ENGINE_FIELD(_renderer));
    v(ENGINE_FIELD(_rigidbody));
}

// The renderer object takes the same layer as the root, so the two never part; without a renderer
// only the root changes.
void CustomizationItem::SetItemLayer(int layer) {
    GetGameObject().SetLayer(layer);
    if (engine::GameObject* renderer = _renderer.Get()) {
        renderer->SetLayer(layer);
    }
}

void CustomizationItem::Connect() {
    // A body set in the fields wins; otherwise one on the same object is looked up. An item with
    // neither still changes its layer.
    if (engine::Rigidbody* body = _rigidbody ? _rigidbody.Get() : GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(false);
    }
    SetItemLayer(engine::LayerMask::NameToLayer(CUSTOMIZABLE_LAYER_NAME));
}

void CustomizationItem::Disconnect() {
    // An item already moved to the on-cat layer keeps it, since falling back to the default here
    // would undo that move. Only the root's layer is tested.
    if (GetGameObject().Layer() == engine::LayerMask::NameToLayer(ON_CAT_LAYER_NAME)) {
        return;
    }
    SetItemLayer(engine::LayerMask::NameToLayer(DEFAULT_LAYER_NAME));
}

void CustomizationItemObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ItemType));
    v(ENGINE_FIELD(Object), engine::Required);
}

void CatCustomizationItemsLoader::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_customizationGOItems));
}

void CatCustomizationItemsLoader::Construct() {
    ICustomizationItemLoaderService& loader = *Get<ICustomizationItemLoaderService>();
    _loaded = loader.ItemLoaded().Add([this](CustomizationItemType item) { Show(item, true); });
    _unloaded = loader.ItemUnloaded().Add([this](CustomizationItemType item) { Show(item, false); });
    _subscribed = true;
}

void CatCustomizationItemsLoader::OnDestroy() {
    // The flag skips the removal when Construct never ran, and clearing it makes a second call do
    // nothing. The handlers hold this, so they must be gone before the component is.
    if (_subscribed && Get<ICustomizationItemLoaderService>()) {
        Get<ICustomizationItemLoaderService>()->ItemLoaded().Remove(_loaded);
        Get<ICustomizationItemLoaderService>()->ItemUnloaded().Remove(_unloaded);
        _subscribed = false;
    }
}

engine::GameObject* CatCustomizationItemsLoader::ModelOf(CustomizationItemType item) const {
    for (const CustomizationItemObject& entry : _customizationGOItems) {
        if (entry.ItemType == item) {
            // The search ends at the first entry of the item even if its object is null, so a
            // later part of a pair is not tried.
            return entry.Object.Get();
        }
    }
    return nullptr;
}

void CatCustomizationItemsLoader::Show(CustomizationItemType item, bool on) {
    bool shown = false;
    // A pair (gloves, boots) is one entry per part.
    for (const CustomizationItemObject& entry : _customizationGOItems) {
        if (entry.ItemType == item && entry.Object) {
            entry.Object->SetActive(on);
            shown = true;
        }
    }
    // Reached after all entries, so an item gives at most one warning per event. An entry whose
    // object is null does not count as shown.
    if (!shown) {
        engine::Log::Warning("CatCustomizationItemsLoader: the cat has no model of {0}", item);
    }
}

}  // namespace game::Customization

ENGINE_REGISTER_COMPONENT(game::Customization::CustomizationItem);
ENGINE_REGISTER_COMPONENT(game::Customization::CatCustomizationItemsLoader);
