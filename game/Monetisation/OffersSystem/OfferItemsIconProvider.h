#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "game/Data/FeatureType.h"

namespace engine {
class Sprite;
}

namespace game::OffersSystem {

// The picture an offer modal shows for a feature type (editor data of OfferItemsIconProviderInstaller).
struct FeatureIconData {
    ENGINE_TYPE_NAME(FeatureIconData)
    FeatureType featureType = FeatureType::SoftCurrency;
    engine::AssetReference icon;
    ENGINE_FIELDS(FeatureIconData);

    // The picture once loaded; null when it could not be.
    std::shared_ptr<engine::Sprite> Sprite;
};

class IOfferItemsIconProvider {
public:
    virtual ~IOfferItemsIconProvider() = default;
    // The first listed picture of the type, or null when none is listed.
    virtual std::shared_ptr<engine::Sprite> GetIcon(FeatureType featureType) const = 0;
};

class OfferItemsIconProvider final : public IOfferItemsIconProvider {
    ENGINE_TYPE_NAME(OfferItemsIconProvider)

public:
    explicit OfferItemsIconProvider(std::vector<FeatureIconData> icons = {}) : _icons(std::move(icons)) {}
    std::shared_ptr<engine::Sprite> GetIcon(FeatureType featureType) const override;

private:
    std::vector<FeatureIconData> _icons;
};

}  // namespace game::OffersSystem
