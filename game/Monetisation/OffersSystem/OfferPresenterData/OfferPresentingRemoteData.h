/*
 * Holds the decoded rules for presenting offers and hands them out as read-only lists and plain
 * numbers. Bootstrap fills everything at once; before it the lists are empty, the numbers 0 and
 * the strategies at member 0. The accessors return references into this object, so they last only
 * as long as it does and must not be kept across another Bootstrap or an assignment.
 */
#pragma once

#include <string>
#include <vector>

#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Monetisation/OffersSystem/OfferPresenterData/OfferPresenterRecords.h"

namespace game::OffersSystem::Data::OffersPresenter {

// The rule set of offer presenting, read once per run. A list whose text is not JSON stays empty
// (silently, as the rules then present nothing); the literal null is an empty list. Manual placements
// also ignore the show timeout.
class OfferPresentingRemoteData {
public:
    // Run it once on a new object: a list that fails to decode keeps its former content, and the
    // manual placements are appended to another list.
    void Bootstrap(Core::Services::RemoteConfig::IRemoteConfigService& remote);

    const std::vector<OfferTypeTier>& OfferTiers() const { return _offerTiers; }
    const std::vector<WeightGroup>& UserWeight() const { return _userWeight; }
    const std::vector<OffersPresenter::PlacementGroups>& PlacementGroups() const { return _placementGroups; }
    const std::vector<OfferGroup>& OfferGroups() const { return _offerGroups; }
    const std::vector<ExhaustionGroup>& ExhaustionGroups() const { return _exhaustionGroups; }
    const std::vector<TierAddWeight>& TierAddWeights() const { return _tierAddWeights; }
    const std::vector<OfferTierWeight>& OfferTierWeights() const { return _offerTierWeights; }
    const std::vector<PlacementSubVariant>& PlacementSubVariants() const { return _placementSubVariants; }
    // Contains the configured placements first and the manual ones after them, so a caller need
    // not check the manual list for the timeout.
    const std::vector<std::string>& IgnoringTimeoutPlacement() const { return _ignoringTimeoutPlacement; }
    const std::vector<PlacementOverride>& PlacementOverrides() const { return _placementOverrides; }
    const std::vector<std::string>& RestrictPlacements() const { return _restrictPlacements; }
    // Placements that stay silent while the session number is 1.
    const std::vector<std::string>& FirstSessionRestrictedPlacements() const {
        return _firstSessionRestrictedPlacements;
    }
    // Placements that skip the weight band and the show timeout, and whose refusals change neither
    // weight nor exhaustion.
    const std::vector<std::string>& ManualPlacements() const { return _manualPlacements; }

    // The pause after a cascade, compared with the difference of two startup clock readings; a
    // pause of exactly this length is still too short.
    int OfferShowTimeout = 0;
    int StartMonetizationWeight = 0;
    int MaxMonetizationWeight = 0;
    // Added for each day since the last start, in fractions too; a negative number lowers the
    // weight.
    int MonetizationWeightPerDay = 0;
    int StartUserExhaustion = 0;
    int MaxUserExhaustion = 0;
    int UserExhaustionPerDay = 0;
    int WeightAddedWhenCancel = 0;
    // Qualified because the member hides the enumeration of the same name within the class. It
    // holds unless an override names the placement, and it may carry a number without a member.
    OffersPresenter::CascadeStrategy CascadeStrategy = OffersPresenter::CascadeStrategy::ToSmallestTier;
    OffersPresenter::CascadeInterruptionStrategy CascadeInterruptionStrategy =
        OffersPresenter::CascadeInterruptionStrategy::None;

private:
    std::vector<OfferTypeTier> _offerTiers;
    std::vector<WeightGroup> _userWeight;
    std::vector<OffersPresenter::PlacementGroups> _placementGroups;
    std::vector<OfferGroup> _offerGroups;
    std::vector<ExhaustionGroup> _exhaustionGroups;
    std::vector<TierAddWeight> _tierAddWeights;
    std::vector<OfferTierWeight> _offerTierWeights;
    std::vector<PlacementSubVariant> _placementSubVariants;
    std::vector<std::string> _ignoringTimeoutPlacement;
    std::vector<PlacementOverride> _placementOverrides;
    std::vector<std::string> _restrictPlacements;
    std::vector<std::string> _firstSessionRestrictedPlacements;
    std::vector<std::string> _manualPlacements;
};

}  // namespace game::OffersSystem::Data::OffersPresenter
