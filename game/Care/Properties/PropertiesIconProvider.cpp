/*
 * Answers icon and colour queries for a need from the injected entry list. Both queries go through
 * Find; the icon path then keeps what it loaded in a map by need, so later calls skip the loader.
 * A need without an entry gets a null sprite and a fully transparent colour.
 */
#include "game/Care/Properties/PropertiesIconProvider.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"

namespace game::Properties {

const PropertyIconData* PropertiesIconProvider::Find(PropertyType type) const {
    const std::shared_ptr<std::vector<PropertyIconData>>& iconData = Get<std::vector<PropertyIconData>>();
    if (!iconData) {
        return nullptr;
    }
    for (const PropertyIconData& data : *iconData) {
        if (data.Type == type) {
            return &data;
        }
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> PropertiesIconProvider::PropertySprite(PropertyType type) {
    const PropertyIconData* data = Find(type);
    if (!data) {
        return nullptr;
    }
    // The reference points into the map, so assigning to it below fills the cache.
    std::shared_ptr<engine::Sprite>& sprite = _sprites[type];
    if (!sprite) {
        try {
            sprite = Core::Currency::CurrencyIconProviderInstaller::LoadSprite(data->Sprite);
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "PropertiesIconProvider: the icon of " + ToString(type));
            // The substitute goes into the same slot, so once it is non-null the failed load is
            // neither tried nor logged again.
            sprite = Core::Currency::CurrencyIconProviderInstaller::LoadSprite({});
        }
    }
    return sprite;
}

engine::Color PropertiesIconProvider::PropertyColor(PropertyType type) {
    const PropertyIconData* data = Find(type);
    return data ? data->Color : engine::Color(0, 0, 0, 0);
}

}  // namespace game::Properties
