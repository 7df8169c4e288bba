/*
 * Loads the shop's configured settings and turns the asset references in them into sprites and a
 * cell template. Load obtains the settings object and passes it to Resolve, which walks the tabs,
 * sends their references through Picture and then loads the template. Resolve writes into the
 * object it is given, so settings that come from elsewhere can be completed the same way.
 */
#include "game/Monetisation/OffersSystem/Shop/ShopSettingsLoader.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"

namespace game::OffersSystem {

using UI::Root::Screens::ShopSettings;

// An empty reference or absent assets give null without a log line; only a load that throws is
// logged.
std::shared_ptr<engine::Sprite> ShopSettingsLoader::Picture(const engine::AssetReference& picture) {
    if (picture.IsEmpty() || !engine::Assets::TryCurrent()) {
        return nullptr;
    }
    try {
        return Core::Currency::CurrencyIconProviderInstaller::LoadSprite(picture);
    } catch (const std::exception& error) {
        engine::Log::Error("ShopSettings: the picture {0} cannot be read ({1}); its icon stays empty",
                           picture.Key(), error.what());
        return nullptr;
    }
}

void ShopSettingsLoader::Resolve(ShopSettings& settings) {
    for (auto& looks : settings._tabsSettings) {
        // Cleared first, so that resolving the same settings twice does not double the icons.
        looks.ItemIconSprites.clear();
        for (const engine::AssetReference& icon : looks._itemIcons) {
            // A null is pushed too, which keeps sprite i beside icon i of _itemIcons.
            looks.ItemIconSprites.push_back(Picture(icon));
        }
        looks.PriceIconSprite = Picture(looks._priceIcon);
        looks.ButtonSprite = Picture(looks._buttonSprite);
    }
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (!assets || settings._shopItem.IsEmpty()) {
        return;
    }
    try {
        // When this throws, the assignment does not happen and ShopItemTemplate keeps what it held
        // before.
        settings.ShopItemTemplate = assets->LoadTemplate(settings._shopItem.Key());
    } catch (const std::exception& error) {
        engine::Log::Error("ShopSettings: the cell template {0} cannot be read ({1})", settings._shopItem,
                           error.what());
    }
}

std::shared_ptr<ShopSettings> ShopSettingsLoader::Load() {
    // The defaults have no cells, so that resolving them does nothing.
    std::shared_ptr<ShopSettings> settings =
        engine::LoadConfigOrDefault<ShopSettings>("ShopSettings", "the shop shows no cells");
    Resolve(*settings);
    return settings;
}

}  // namespace game::OffersSystem
