#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/TemplateName.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "game/Data/FeatureType.h"

namespace engine {
class Sprite;
class Template;
}  // namespace engine

namespace game::UI::Root::Screens {

// The looks of the shop cells of one feature type: the n-th cell of a section shows the n-th picture.
struct ShopSettingsByTabType {
    ENGINE_TYPE_NAME(ShopSettingsByTabType)
    OffersSystem::FeatureType _featureType = OffersSystem::FeatureType::SoftCurrency;
    std::vector<engine::AssetReference> _itemIcons;
    engine::AssetReference _priceIcon;
    engine::AssetReference _buttonSprite;
    bool _usePriceIcon = false;
    ENGINE_FIELDS(ShopSettingsByTabType);

    // The pictures once loaded (ShopSettingsLoader); a missing one is null.
    std::vector<std::shared_ptr<engine::Sprite>> ItemIconSprites;
    std::shared_ptr<engine::Sprite> PriceIconSprite;
    std::shared_ptr<engine::Sprite> ButtonSprite;
};

// The shop's editor data (content/configs/ShopSettings.json): the key of the cell template and the
// looks per feature type.
struct ShopSettings {
    ENGINE_TYPE_NAME(ShopSettings)
    engine::TemplateName _shopItem;
    std::vector<ShopSettingsByTabType> _tabsSettings;
    ENGINE_FIELDS(ShopSettings);

    // The cell template once loaded; null when it could not be.
    std::shared_ptr<const engine::Template> ShopItemTemplate;

    // The first entry of the type, or null.
    const ShopSettingsByTabType* For(OffersSystem::FeatureType type) const;
};

}  // namespace game::UI::Root::Screens
