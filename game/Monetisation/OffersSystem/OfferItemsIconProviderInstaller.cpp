/*
 * Loads the listed pictures and binds a finished icon provider and an item count provider in the
 * container. The loading comes first because the provider takes its list by value and only looks
 * pictures up.
 */
#include "game/Monetisation/OffersSystem/OfferItemsIconProviderInstaller.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Monetisation/OffersSystem/OfferItemsCountProvider.h"
#include "game/Monetisation/OffersSystem/Shop/ShopSettingsLoader.h"

namespace game::OffersSystem {

void OfferItemsIconProviderInstaller::InstallBindings(engine::DiContainer& container) {
    // A copy is filled, so the component's own field keeps just the editor data.
    std::vector<FeatureIconData> icons = _icons;
    for (FeatureIconData& data : icons) {
        data.Sprite = ShopSettingsLoader::Picture(data.icon);
    }
    // One instance serves both the interface and the concrete type.
    container.BindInterfacesAndSelfTo<OfferItemsIconProvider, IOfferItemsIconProvider>().FromInstance(
        std::make_shared<OfferItemsIconProvider>(std::move(icons)));
    container.BindInstance(std::make_shared<OfferItemsCountProvider>());
}

void OfferItemsIconProviderInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_icons));
}

}  // namespace game::OffersSystem

ENGINE_REGISTER_COMPONENT(game::OffersSystem::OfferItemsIconProviderInstaller);
