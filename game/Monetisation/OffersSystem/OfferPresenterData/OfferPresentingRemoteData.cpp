/*
 * Fills the rule set from remote configuration, turning each served value into a typed list,
 * number or strategy. Bad input never stops the start: a list that cannot be decoded is left as it
 * was, a number too large is clamped, and an unknown strategy becomes member 0. Bootstrap reads
 * everything in one pass and then joins the manual placements to those that ignore the timeout.
 */
#include "game/Monetisation/OffersSystem/OfferPresenterData/OfferPresentingRemoteData.h"

#include <charconv>
#include <limits>

#include "engine/json/JsonCodec.h"

namespace game::OffersSystem::Data::OffersPresenter {

using Core::Services::RemoteConfig::RemoteKeys;

namespace {

// Decodes one list under its key. The optional lets the literal null pass as a value, which then
// becomes an empty list.
template <class T>
void ReadList(Core::Services::RemoteConfig::IRemoteConfigService& remote,
              const Core::Services::RemoteConfig::RemoteKey<std::string>& key, std::vector<T>& list) {
    try {
        // Decoded into a local first, so a failure halfway cannot leave the list partly filled.
        std::optional<std::vector<T>> decoded =
            engine::JsonCodec::Decode<std::optional<std::vector<T>>>(remote.Get(key));
        list = decoded.value_or(std::vector<T>{});
    } catch (const std::exception&) {
        // Not JSON, or not a list of these records: the list stays empty.
    }
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647, where a bare cast could turn it
// negative.
int Int32(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An exact member name or an integer; anything else is member 0. An integer without a member stays.
template <class E>
E Strategy(const std::string& text) {
    if (auto named = engine::EnumFromString<E>(text)) {
        return *named;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed, so "2" gives member 2 while "2x" and " 2" give member 0. A
    // number too large for an int reports an error and ends as member 0 too.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) {
        return static_cast<E>(number);
    }
    return E{};
}

}  // namespace

void OfferPresentingRemoteData::Bootstrap(Core::Services::RemoteConfig::IRemoteConfigService& remote) {
    ReadList(remote, RemoteKeys::OfferTypeTier, _offerTiers);
    ReadList(remote, RemoteKeys::WeightGroups, _userWeight);
    ReadList(remote, RemoteKeys::PlacementToOfferGroup, _placementGroups);
    ReadList(remote, RemoteKeys::OfferGroups, _offerGroups);
    ReadList(remote, RemoteKeys::ExhaustionGroups, _exhaustionGroups);
    ReadList(remote, RemoteKeys::TierAddWeights, _tierAddWeights);
    ReadList(remote, RemoteKeys::OfferTierWeights, _offerTierWeights);
    ReadList(remote, RemoteKeys::PlacementToSubVariant, _placementSubVariants);
    ReadList(remote, RemoteKeys::IgnoringTimeoutPlacements, _ignoringTimeoutPlacement);
    ReadList(remote, RemoteKeys::PlacementParamsOverrides, _placementOverrides);
    ReadList(remote, RemoteKeys::RestrictPlacements, _restrictPlacements);
    ReadList(remote, RemoteKeys::FirstSessionRestrictedPlacements, _firstSessionRestrictedPlacements);
    ReadList(remote, RemoteKeys::ManualPlacements, _manualPlacements);

    OfferShowTimeout = Int32(remote.Get(RemoteKeys::OfferShowTimeout));
    StartMonetizationWeight = Int32(remote.Get(RemoteKeys::StartMonetizationWeight));
    MaxMonetizationWeight = Int32(remote.Get(RemoteKeys::MaxMonetizationWeight));
    MonetizationWeightPerDay = Int32(remote.Get(RemoteKeys::MonetizationWeightPerDay));
    StartUserExhaustion = Int32(remote.Get(RemoteKeys::StartUserExhaustion));
    MaxUserExhaustion = Int32(remote.Get(RemoteKeys::MaxUserExhaustion));
    UserExhaustionPerDay = Int32(remote.Get(RemoteKeys::UserExhaustionPerDay));
    WeightAddedWhenCancel = Int32(remote.Get(RemoteKeys::WeightAddedWhenCancel));

    CascadeStrategy = Strategy<OffersPresenter::CascadeStrategy>(remote.Get(RemoteKeys::CascadeStrategy));
    CascadeInterruptionStrategy = Strategy<OffersPresenter::CascadeInterruptionStrategy>(
        remote.Get(RemoteKeys::CascadeInterruptionStrategy));

    // Must follow both reads above, or there would be nothing to append or the read would
    // overwrite it. With "Shop" ignoring the timeout and "Debug" manual, the result is "Shop",
    // "Debug". It appends on each call, so Bootstrap belongs on a fresh object.
    _ignoringTimeoutPlacement.insert(_ignoringTimeoutPlacement.end(), _manualPlacements.begin(),
                                     _manualPlacements.end());
}

}  // namespace game::OffersSystem::Data::OffersPresenter
