/*
 * Supplies the pictures of the mega-pack modal and the named contents of a feature. Load resolves
 * the pictures up front, so both GetIcon calls are plain searches of the bound set.
 * GetFeaturesContent parses a feature's Value as a JSON list, names its entries and merges repeats
 * where the type is counted. Data that cannot be used is logged and left out instead of failing
 * the call.
 */
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackProviders.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonValue.h"
#include "game/Monetisation/OffersSystem/Shop/ShopSettingsLoader.h"

namespace game::OffersSystem::MegaPack {

// Sprite is not a serialized field; Load fills it from icon.
void PackIconData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(name));
    v(ENGINE_FIELD(icon));
}

void MegaPackIconSet::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(featuresIcons));
    v(ENGINE_FIELD(itemsIcons));
}

std::shared_ptr<MegaPackIconSet> MegaPackIconSet::Load() {
    // Works on a copy, so filling in the sprites leaves the object returned by LoadConfigOrDefault
    // unchanged.
    auto set =
        std::make_shared<MegaPackIconSet>(*engine::LoadConfigOrDefault<MegaPackIconSet>("MegaPackIconSet"));
    for (FeatureIconData& data : set->featuresIcons) {
        data.Sprite = ShopSettingsLoader::Picture(data.icon);
    }
    for (PackIconData& data : set->itemsIcons) {
        data.Sprite = ShopSettingsLoader::Picture(data.icon);
    }
    return set;
}

// The first entry of a type wins. Null means the set has no such entry, so callers have to allow
// for it.
std::shared_ptr<engine::Sprite> MegaPackIconProvider::GetIcon(FeatureType type) const {
    for (const FeatureIconData& data : Get<MegaPackIconSet>()->featuresIcons) {
        if (data.featureType == type) {
            return data.Sprite;
        }
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> MegaPackIconProvider::GetIcon(const std::string& name) const {
    for (const PackIconData& data : Get<MegaPackIconSet>()->itemsIcons) {
        if (data.name == name) {
            return data.Sprite;
        }
    }
    return nullptr;
}

std::optional<std::vector<MegaPackFeatureContent>> MegaPackFeaturesProvider::GetFeaturesContent(
    const Feature& feature) const {
    Features::OfferItemKind kind{};
    bool counted = true;
    switch (feature.type) {
        case FeatureType::CustomizationItems:
            kind = Features::OfferItemKind::CustomizationItem;
            // Customization items are listed one by one, so a repeated name gives a second entry
            // instead of a higher amount.
            counted = false;
            break;
        case FeatureType::FoodSet:
            kind = Features::OfferItemKind::Food;
            break;
        case FeatureType::SoapSet:
            kind = Features::OfferItemKind::Soap;
            break;
        default:
            // No value at all marks a type that holds no item list, while an empty vector marks a
            // list with nothing usable in it.
            return std::nullopt;
    }
    const auto& granter = Get<engine::Optional<Features::IOfferItemsGranter>>();
    const Features::IOfferItemStock* stock = granter ? granter->FindStock(kind) : nullptr;
    std::vector<MegaPackFeatureContent> content;
    try {
        const engine::JsonValue list =
            engine::JsonValue::Parse(feature.Value().empty() ? "null" : feature.Value());
        if (!list.IsArray()) {
            if (!list.IsNull()) {
                engine::Log::Warning("MegaPack: a {0} feature is not a list of items; skipped",
                                     ToString(feature.type));
            }
            return content;
        }
        for (const engine::JsonValue& element : list.AsArray()) {
            std::string name;
            // With a stock, every element goes through its lookup, texts included. Without one,
            // only texts can name themselves, so a number ends up skipped below.
            if (stock) {
                if (const std::optional<int> item = stock->FindItem(element)) {
                    name = stock->ItemName(*item);
                }
            } else if (element.IsString()) {
                name = element.AsString();
            }
            // One unknown entry costs only itself; the rest of the list is still read.
            if (name.empty()) {
                engine::Log::Warning("MegaPack: no item {0} in a {1} feature; skipped", element.Dump(),
                                     ToString(feature.type));
                continue;
            }
            if (counted) {
                // For a counted type, the names A, A, B become A with amount 2 and B with amount
                // 1, in order of first appearance.
                auto same =
                    std::find_if(content.begin(), content.end(),
                                 [&](const MegaPackFeatureContent& entry) { return entry.name == name; });
                if (same != content.end()) {
                    ++same->amount;
                    continue;
                }
            }
            content.push_back(MegaPackFeatureContent{name, 1});
        }
    } catch (const std::exception& error) {
        engine::Log::Warning("MegaPack: a {0} feature does not read ({1}); skipped", ToString(feature.type),
                             error.what());
        // Entries gathered before the failure are dropped too, so a partly read list is not passed
        // off as the whole.
        content.clear();
    }
    return content;
}

}  // namespace game::OffersSystem::MegaPack
