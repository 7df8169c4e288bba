/*
 * Checks the lookup of a feature type's picture with a type listed twice, one listed once and one
 * not listed.
 */
#include "game/Monetisation/OffersSystem/OfferItemsIconProvider.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.h"

namespace game::OffersSystem {
namespace {

// The sprites are alike in content but are separate objects, and the shared pointers compare by
// address, so returning `other` for SoftCurrency would fail the test.
TEST(OfferItemsIconProviderTest, TheFirstListedPictureOfTheTypeOrNone) {
    auto coin = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1));
    auto other = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1));
    auto gem = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1));
    std::vector<FeatureIconData> icons(3);
    icons[0].featureType = FeatureType::SoftCurrency;
    icons[0].Sprite = coin;
    icons[1].featureType = FeatureType::SoftCurrency;
    icons[1].Sprite = other;
    icons[2].featureType = FeatureType::HardCurrency;
    icons[2].Sprite = gem;
    // The sprites must be set before this line, as the provider takes a copy of the list.
    const OfferItemsIconProvider provider(icons);
    EXPECT_EQ(provider.GetIcon(FeatureType::SoftCurrency), coin);
    EXPECT_EQ(provider.GetIcon(FeatureType::HardCurrency), gem);
    EXPECT_EQ(provider.GetIcon(FeatureType::NoAds), nullptr);
}

}  // namespace
}  // namespace game::OffersSystem
