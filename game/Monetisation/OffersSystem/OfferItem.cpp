/*
 * Fills one item view of an offer modal from its data. Create copies the template under the
 * parent, finds the component on the copy and hands the data to Setup, which can be called again
 * to reuse the view for other data.
 */
#include "game/Monetisation/OffersSystem/OfferItem.h"

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem {

void OfferItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_icon));
    v(ENGINE_FIELD(_amount));
    v(ENGINE_FIELD(_unlimCounter));
    v(ENGINE_FIELD(_defaultCounter));
}

OfferItem* OfferItem::Create(const engine::Template& itemTemplate, engine::Transform& parent,
                             const OfferItemData& data) {
    engine::GameObject& copy = engine::Instantiate(itemTemplate.Root(), &parent);
    OfferItem* item = copy.GetComponent<OfferItem>();
    if (!item) {
        engine::Log::Error("OfferItem: the item template has no OfferItem");
        // The copy already hangs under the parent, so it is destroyed; otherwise an unfilled
        // object would stay in the modal.
        engine::Object::Destroy(copy);
        return nullptr;
    }
    item->Setup(data);
    return item;
}

void OfferItem::Setup(const OfferItemData& data) {
    _data = data;
    if (engine::ui::Image* icon = _icon.Get()) {
        icon->SetSprite(data.Icon);
    }
    // The two marks are switched in opposite directions, so a reused view never keeps the mark of
    // its former data.
    if (engine::GameObject* unlimited = _unlimCounter.Get()) {
        unlimited->SetActive(data.Unlimited);
    }
    if (engine::GameObject* counter = _defaultCounter.Get()) {
        counter->SetActive(!data.Unlimited);
    }
    if (engine::ui::Text* amount = _amount.Get()) {
        // Written for unlimited items too; their text is the stored amount, such as 0.
        amount->SetText(std::to_string(data.Amount));
    }
}

}  // namespace game::OffersSystem

ENGINE_REGISTER_COMPONENT(game::OffersSystem::OfferItem);
