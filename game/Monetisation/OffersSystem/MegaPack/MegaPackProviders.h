#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "game/Data/Offer.h"
#include "game/Monetisation/OffersSystem/Features/IOfferItemsGranter.h"
#include "game/Monetisation/OffersSystem/OfferItemsIconProvider.h"

namespace engine {
class Sprite;
}

namespace game::OffersSystem::MegaPack {

// The picture of an item, by its member name.
struct PackIconData {
    ENGINE_TYPE_NAME(PackIconData)
    std::string name;
    engine::AssetReference icon;
    ENGINE_FIELDS(PackIconData);

    std::shared_ptr<engine::Sprite> Sprite;
};

// The pictures of the mega-pack modal (content/configs/MegaPackIconSet.json).
struct MegaPackIconSet {
    ENGINE_TYPE_NAME(MegaPackIconSet)
    std::vector<FeatureIconData> featuresIcons;
    std::vector<PackIconData> itemsIcons;
    ENGINE_FIELDS(MegaPackIconSet);

    // Reads the asset and loads its pictures; empty, logged, when it cannot be read.
    static std::shared_ptr<MegaPackIconSet> Load();
};

class IMegaPackIconProvider {
public:
    virtual ~IMegaPackIconProvider() = default;
    virtual std::shared_ptr<engine::Sprite> GetIcon(FeatureType type) const = 0;
    virtual std::shared_ptr<engine::Sprite> GetIcon(const std::string& name) const = 0;
};

class MegaPackIconProvider final : public engine::Uses<MegaPackIconSet>, public IMegaPackIconProvider {
    ENGINE_TYPE_NAME(MegaPackIconProvider)

public:
    std::shared_ptr<engine::Sprite> GetIcon(FeatureType type) const override;
    std::shared_ptr<engine::Sprite> GetIcon(const std::string& name) const override;
};

// One thing a feature holds: an item's member name and its count.
struct MegaPackFeatureContent {
    std::string name;
    int amount = 0;
    friend bool operator==(const MegaPackFeatureContent&, const MegaPackFeatureContent&) = default;
};

class IMegaPackFeaturesProvider {
public:
    virtual ~IMegaPackFeaturesProvider() = default;
    // Empty for a feature without content; a Value that does not read as a list of items is skipped, logged.
    virtual std::optional<std::vector<MegaPackFeatureContent>> GetFeaturesContent(
        const Feature& feature) const = 0;
};

// Item names come from the texts themselves; numbers are named by the registered stock of the kind.
class MegaPackFeaturesProvider final : public engine::Uses<engine::Optional<Features::IOfferItemsGranter>>,
                                       public IMegaPackFeaturesProvider {
    ENGINE_TYPE_NAME(MegaPackFeaturesProvider)

public:
    std::optional<std::vector<MegaPackFeatureContent>> GetFeaturesContent(
        const Feature& feature) const override;
};

}  // namespace game::OffersSystem::MegaPack
