/*
 * Plain records that the remote rule lists decode into, together with the two enumerations that
 * steer a cascade. Type rows give offers a tier, weight and exhaustion bands pick what may be
 * shown, and placement rows link a placement to groups of offers. They hold no logic; the
 * presenting service joins them by comparing their strings.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem::Data::OffersPresenter {

// The rule records of offer presenting, as remote configuration writes them. A missing member leaves 0 or
// none.

enum class CascadeStrategy { ToSmallestTier = 0, ToHigherTier = 1, FirstToEnd = 2, Alternation = 3 };
ENGINE_ENUM_NAMES(CascadeStrategy, ToSmallestTier, ToHigherTier, FirstToEnd, Alternation);

// Says which answer ends a cascade early; with None it runs on until its limit or its offers run
// out.
enum class CascadeInterruptionStrategy { None = 0, OnPurchase = 1, OnReject = 2 };
ENGINE_ENUM_NAMES(CascadeInterruptionStrategy, None, OnPurchase, OnReject);

struct OfferTypeTier {
    ENGINE_TYPE_NAME(OfferTypeTier)
    std::string Type;
    std::string Tier;
    ENGINE_FIELDS(OfferTypeTier);
};

struct OfferTierWeight {
    ENGINE_TYPE_NAME(OfferTierWeight)
    std::string Tier;
    int Weight = 0;
    ENGINE_FIELDS(OfferTierWeight);
};

struct TierAddWeight {
    ENGINE_TYPE_NAME(TierAddWeight)
    std::string Tier;
    int AddedWeight = 0;
    ENGINE_FIELDS(TierAddWeight);
};

// A band of the player's weight with both ends included: 1 to 40 holds 1 and 40. Where bands
// overlap, the first in the list wins.
struct WeightGroup {
    ENGINE_TYPE_NAME(WeightGroup)
    int MinWeight = 0;
    int MaxWeight = 0;
    std::optional<std::vector<std::string>> TiersToShow;
    ENGINE_FIELDS(WeightGroup);
};

struct PlacementOverride {
    ENGINE_TYPE_NAME(PlacementOverride)
    std::string OfferPlacement;
    // The type is qualified because the member bears the same name and would otherwise hide it
    // within the struct.
    OffersPresenter::CascadeStrategy CascadeStrategy = OffersPresenter::CascadeStrategy::ToSmallestTier;
    OffersPresenter::CascadeInterruptionStrategy CascadeInterruptionStrategy =
        OffersPresenter::CascadeInterruptionStrategy::None;
    ENGINE_FIELDS(PlacementOverride);
};

struct ExhaustionGroup {
    ENGINE_TYPE_NAME(ExhaustionGroup)
    int MinExhaustion = 0;
    int MaxExhaustion = 0;
    // The number of offers one cascade may show; with 0 the band is still valid but shows nothing.
    int CascadeNumber = 0;
    // Added to the exhaustion as written, so it takes a negative number to lower it.
    int ExhaustionDecrease = 0;
    int ExhaustionAddedOnCanceled = 0;
    std::optional<std::vector<OffersPresenter::PlacementOverride>> PlacementOverride;
    ENGINE_FIELDS(ExhaustionGroup);
};

struct OfferGroup {
    ENGINE_TYPE_NAME(OfferGroup)
    std::string Type;
    std::optional<std::vector<std::string>> Offers;
    ENGINE_FIELDS(OfferGroup);
};

struct PlacementGroups {
    ENGINE_TYPE_NAME(PlacementGroups)
    std::string Placement;
    std::optional<std::vector<std::string>> Groups;
    ENGINE_FIELDS(PlacementGroups);
};

struct PlacementSubVariant {
    ENGINE_TYPE_NAME(PlacementSubVariant)
    std::string Placement;
    std::string SubVariant;
    ENGINE_FIELDS(PlacementSubVariant);
};

}  // namespace game::OffersSystem::Data::OffersPresenter
