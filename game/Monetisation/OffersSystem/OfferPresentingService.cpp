/*
 * Decides which offers a placement may present and shows them one after another in a cascade,
 * moving the player's saved weight and exhaustion with the answers. Bootstrap must run first: it
 * reads the rules, brings the saved values up to date and gathers the presenters. ShowOfferAt then
 * asks Decide for the ordered offer types and passes them to TryShowOffer, which awaits each
 * screen. Decide also stores the exhaustion group that TryShowOffer takes its limit and changes
 * from. While a cascade runs, Decide turns down every placement, so that group cannot change under
 * it.
 */
#include "game/Monetisation/OffersSystem/OfferPresentingService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Monetisation/OffersSystem/OfferNotShown.h"

namespace game::OffersSystem {

using namespace Data::OffersPresenter;

namespace {

// The answer of an offer's modal; none when it could not show, which is neither a purchase nor a refusal.
engine::Task<std::optional<bool>> AnswerIfShown(engine::Task<bool> screen, std::string offer,
                                                std::string placement) {
    // Only OfferNotShown becomes an empty answer; any other exception passes through to
    // TryShowOffer, which ends the cascade. The texts are taken by value so that they outlive the
    // wait.
    try {
        const bool bought = co_await screen;
        co_return bought;
    } catch (const OfferNotShown& error) {
        engine::Log::Warning("Offers: {0} not shown at {1} ({2}); nothing counted", offer, placement,
                             error.what());
    }
    co_return std::nullopt;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// ASCII letter case ignored.
bool SameTier(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// The frame loop's scheduler is closed: the game is going and its modals go without an answer.
bool ShuttingDown() {
    // A thread without a current scheduler makes the call throw, which counts as not shutting
    // down.
    try {
        return engine::TaskScheduler::Current().IsClosed();
    } catch (const std::logic_error&) {
        return false;
    }
}

// Cuts towards zero: a quarter of a day at -50 a day is -12.5 and gives -12. The clamp comes
// before the cast because casting a double outside the range of int is undefined.
int CutToInt(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

}  // namespace

// Takes a long long so that callers can add two ints without overflow. The upper bound is raised
// to at least 0, since std::clamp needs its bounds in order even if the configured maximum is
// negative.
void OfferPresentingService::SetWeight(long long value) {
    _weight->SetItem(
        static_cast<int>(std::clamp<long long>(value, 0, std::max(0, _remoteData.MaxMonetizationWeight))));
}

void OfferPresentingService::SetExhaustion(long long value) {
    _exhaustion->SetItem(
        static_cast<int>(std::clamp<long long>(value, 0, std::max(0, _remoteData.MaxUserExhaustion))));
}

void OfferPresentingService::Bootstrap() {
    auto& saving = *Get<Core::Services::Saving::ISavingService>();
    // Starts from a new object because reading a list that fails to decode leaves the old content
    // in place, and the manual placements are appended.
    _remoteData = OfferPresentingRemoteData();
    _remoteData.Bootstrap(*Get<Core::Services::RemoteConfig::IRemoteConfigService>());

    // The rules must be read by now: they supply the starting values for a new player and the
    // maximums used below.
    _weight = saving.GetPackage<int>(WEIGHT, _remoteData.StartMonetizationWeight);
    _exhaustion = saving.GetPackage<int>(EXHAUSTION, _remoteData.StartUserExhaustion);
    _lastTimeOpen = saving.GetPackage<engine::DateTime>(LAST_TIME_OPEN, engine::DateTime());
    // A saved value may lie above a maximum that has since been lowered, so both are clamped
    // before the daily change is added.
    SetWeight(_weight->Item());
    SetExhaustion(_exhaustion->Item());
    const engine::DateTime now = engine::Clock::Now();
    // A default DateTime means there was no earlier start, so no days are counted. Otherwise 1.5
    // days at -50 a day take 75 off the exhaustion, down to 0 at the lowest.
    if (_lastTimeOpen->Item() != engine::DateTime()) {
        const double days = (now - _lastTimeOpen->Item()).TotalDays();
        SetWeight(static_cast<long long>(_weight->Item()) +
                  CutToInt(days * _remoteData.MonetizationWeightPerDay));
        SetExhaustion(static_cast<long long>(_exhaustion->Item()) +
                      CutToInt(days * _remoteData.UserExhaustionPerDay));
    }
    _lastTimeOpen->SetItem(now);
    engine::Log::Info("Offers: weight {0}, exhaustion {1}", _weight->Item(), _exhaustion->Item());

    _presenters = Get<engine::DiContainer>()->ResolveAll<IAwaitableOfferPresenter>();
    // Set last, so Decide keeps throwing if anything above fails on the first start.
    _bootstrapped = true;
}

void OfferPresentingService::Dispose() {
    _presenters.clear();
}

// The first presenter with this ID wins. The pointer is borrowed from _presenters and ends its use
// with Dispose, which clears them.
IAwaitableOfferPresenter* OfferPresentingService::GetPresenter(const std::string& offerType) const {
    for (const auto& presenter : _presenters) {
        if (presenter->PresenterID() == offerType) {
            return presenter.get();
        }
    }
    return nullptr;
}

// Gives the order without showing anything. An empty list may mean that the placement was turned
// down or that no offer fitted.
std::vector<std::string> OfferPresentingService::DecideOffers(const std::string& placement) {
    const std::optional<Decision> decision = Decide(placement);
    return decision ? decision->offers : std::vector<std::string>{};
}

// An empty result means nothing is to be shown now, for an ordinary reason such as a restriction
// or the timeout. Exceptions are kept for a service not yet started and for rules that contradict
// each other or leave a gap. The numbered steps narrow the choice in turn, and the first that
// fails ends it.
std::optional<OfferPresentingService::Decision> OfferPresentingService::Decide(const std::string& name) {
    if (!_bootstrapped) {
        throw std::logic_error("the offer presenting service has not started");
    }
    // 1. Restrictions.
    if (Contains(_remoteData.RestrictPlacements(), name) ||
        (Contains(_remoteData.FirstSessionRestrictedPlacements(), name) &&
         Get<Core::Services::AppSession::IAppSessionService>()->GetSessionNumber() == 1)) {
        return std::nullopt;
    }
    // 2. Busy, or too soon after the last cascade.
    if (_offersPresenting) {
        return std::nullopt;
    }
    // The time runs from the end of the last cascade that was not manual. With a timeout of 90 and
    // an end at 100, a placement is turned down up to and including 190.
    if (!Contains(_remoteData.IgnoringTimeoutPlacement(), name) &&
        engine::Time::RealtimeSinceStartup() - _lastOfferShowTime <= _remoteData.OfferShowTimeout) {
        return std::nullopt;
    }
    // 3. The exhaustion band.
    const int exhaustion = _exhaustion->Item();
    const ExhaustionGroup* band = nullptr;
    for (const ExhaustionGroup& group : _remoteData.ExhaustionGroups()) {
        if (group.MinExhaustion <= exhaustion && exhaustion <= group.MaxExhaustion) {
            band = &group;
            break;
        }
    }
    // A gap between the exhaustion groups is an error in the rules, unlike a gap between the
    // weight bands, which just shows nothing.
    if (!band) {
        throw std::runtime_error("no exhaustion group holds exhaustion " + std::to_string(exhaustion));
    }
    // A copy for TryShowOffer and the two answer handlers, so the whole cascade uses the group it
    // began with even as the exhaustion moves.
    _currentExhaustionGroup = *band;
    // 4. Strategies: the band's override of the placement, else the general one, else the remote values.
    Decision decision;
    CascadeStrategy strategy = _remoteData.CascadeStrategy;
    decision.interruption = _remoteData.CascadeInterruptionStrategy;
    const PlacementOverride* found = nullptr;
    if (band->PlacementOverride) {
        for (const PlacementOverride& entry : *band->PlacementOverride) {
            if (entry.OfferPlacement == name) {
                found = &entry;
                break;
            }
        }
    }
    if (!found) {
        for (const PlacementOverride& entry : _remoteData.PlacementOverrides()) {
            if (entry.OfferPlacement == name) {
                found = &entry;
                break;
            }
        }
    }
    // An entry replaces both strategies together. One that names only a cascade strategy therefore
    // also sets the interruption to its default, None, and the remote value is not consulted.
    if (found) {
        strategy = found->CascadeStrategy;
        decision.interruption = found->CascadeInterruptionStrategy;
    }
    // 5. and 6. Manual placements skip the weight band.
    decision.manual = Contains(_remoteData.ManualPlacements(), name);
    const WeightGroup* weightBand = nullptr;
    if (!decision.manual) {
        const int weight = _weight->Item();
        for (const WeightGroup& group : _remoteData.UserWeight()) {
            if (group.MinWeight <= weight && weight <= group.MaxWeight) {
                weightBand = &group;
                break;
            }
        }
        if (!weightBand) {
            return std::nullopt;
        }
    }
    // 7. The placement's offer groups.
    const PlacementGroups* groups = nullptr;
    for (const PlacementGroups& entry : _remoteData.PlacementGroups()) {
        if (entry.Placement == name) {
            groups = &entry;
            break;
        }
    }
    if (!groups) {
        engine::Log::Error("Group not found");
        return std::nullopt;
    }
    // 8. The candidates in the strategy's order.
    std::vector<std::string> joined;
    const std::vector<std::string> noGroups;
    const std::vector<std::string>& names = groups->Groups ? *groups->Groups : noGroups;
    // The order follows the list of offer groups, not the placement's own: if the placement names
    // "b", "a" and the groups are listed as "a", "b", the offers of "a" come first.
    for (const OfferGroup& group : _remoteData.OfferGroups()) {
        if (Contains(names, group.Type) && group.Offers) {
            joined.insert(joined.end(), group.Offers->begin(), group.Offers->end());
        }
    }
    // A manual placement has no weight band, so every tier counts as shown. Otherwise the band was
    // found above, and one without a tier list shows none.
    std::vector<std::string> tiersShown;
    if (decision.manual) {
        for (const OfferTypeTier& entry : _remoteData.OfferTiers()) {
            tiersShown.push_back(entry.Tier);
        }
    } else if (weightBand->TiersToShow) {
        tiersShown = *weightBand->TiersToShow;
    }
    std::vector<std::pair<std::string, int>> tierWeights;  // offer type -> tier weight
    for (const OfferTypeTier& entry : _remoteData.OfferTiers()) {
        if (!Contains(tiersShown, entry.Tier)) {
            continue;
        }
        // A shown tier without a weight could not be ordered, so it throws; tiers that are not
        // shown were skipped before this check.
        const auto weight =
            std::find_if(_remoteData.OfferTierWeights().begin(), _remoteData.OfferTierWeights().end(),
                         [&](const OfferTierWeight& w) { return SameTier(w.Tier, entry.Tier); });
        if (weight == _remoteData.OfferTierWeights().end()) {
            throw std::runtime_error("tier " + entry.Tier + " has no weight");
        }
        // A type may have only one row among the shown tiers, or its weight would be ambiguous.
        for (const auto& [type, unused] : tierWeights) {
            if (type == entry.Type) {
                throw std::runtime_error("offer type " + entry.Type + " is listed under two shown tiers");
            }
        }
        tierWeights.emplace_back(entry.Type, weight->Weight);
    }
    // Null for a type without a shown tier. The pointer looks into tierWeights, which must not
    // grow from here on.
    auto tierWeightOf = [&](const std::string& type) -> const int* {
        for (const auto& [entryType, weight] : tierWeights) {
            if (entryType == type) {
                return &weight;
            }
        }
        return nullptr;
    };
    // Sorted by ascending key, so the smallest key is offered first.
    struct Candidate {
        std::string type;
        int key = 0;
    };
    std::vector<Candidate> candidates;
    const int n = static_cast<int>(joined.size());
    for (int i = 0; i < n; ++i) {
        const std::string& type = joined[static_cast<std::size_t>(i)];
        const int* weight = tierWeightOf(type);
        // Drops types without a shown tier and repeats, keeping the first place of each. The index
        // i still counts the dropped entries, so the keys taken from positions refer to the joined
        // list.
        if (!weight || std::any_of(candidates.begin(), candidates.end(),
                                   [&](const Candidate& c) { return c.type == type; })) {
            continue;
        }
        int key = 0;
        switch (strategy) {
            case CascadeStrategy::ToSmallestTier:
                // Negated to put the heaviest tier first: weights 1, 3, 2 give keys -1, -3, -2 and
                // the order 3, 2, 1.
                key = -*weight;
                break;
            case CascadeStrategy::ToHigherTier:
                key = *weight;
                break;
            case CascadeStrategy::FirstToEnd:
                // The distance to the nearer end. Five offers get 0, 1, 2, 1, 0 and so come in the
                // order first, fifth, second, fourth, third.
                key = std::min(i, std::abs(n - 1) - i);
                break;
            case CascadeStrategy::Alternation:
                // Even positions first, then odd ones: five offers come as first, third, fifth,
                // second, fourth.
                key = i % 2;
                break;
            default:
                // Reached by a strategy number without a member, which the remote data lets
                // through; equal keys leave the joined order as it is.
                key = 0;
                break;
        }
        candidates.push_back(Candidate{type, key});
    }
    // The sort must be stable, since equal keys are common and the strategies rely on the joined
    // order to break ties.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
    for (Candidate& candidate : candidates) {
        decision.offers.push_back(std::move(candidate.type));
    }
    return decision;
}

// Answers false when the placement is turned down, just as for a refusal. Decide has to run before
// TryShowOffer, which takes its limit from the group stored there.
engine::Task<bool> OfferPresentingService::ShowOfferAt(Placement placement) {
    std::optional<Decision> decision = Decide(placement.OfferPlacement);
    if (!decision) {
        co_return false;
    }
    engine::Task<bool> cascade = TryShowOffer(std::move(decision->offers), std::move(placement),
                                              decision->manual, decision->interruption);
    const bool result = co_await cascade;
    co_return result;
}

// Frees the service for the next cascade. A manual cascade leaves the clock alone, so it does not
// delay the ordinary placements.
void OfferPresentingService::EndCascade(bool manual) {
    _offersPresenting = false;
    if (!manual) {
        _lastOfferShowTime = engine::Time::RealtimeSinceStartup();
    }
}

engine::Task<bool> OfferPresentingService::TryShowOffer(std::vector<std::string> offers, Placement placement,
                                                        bool manual,
                                                        CascadeInterruptionStrategy interruption) {
    // A negative number is raised to 0 first, as it would turn into a huge limit when converted to
    // an unsigned type.
    std::size_t limit = static_cast<std::size_t>(std::max(0, _currentExhaustionGroup.CascadeNumber));
    _offersPresenting = true;
    engine::Log::Info("Offers: cascade at {0} ({1} offers, up to {2})", placement.OfferPlacement,
                      offers.size(), limit);
    bool result = false;
    try {
        // The limit counts offers actually shown. With a limit of 1 and a first offer that shows
        // nothing, the limit grows to 2 and the second offer still gets its turn; the size of the
        // list ends the loop in any case.
        for (std::size_t i = 0; i < limit && i < offers.size(); ++i) {
            IAwaitableOfferPresenter* presenter = GetPresenter(offers[i]);
            if (!presenter) {
                throw std::runtime_error("no presenter for the offer type " + offers[i]);
            }
            std::optional<engine::Task<bool>> screen = presenter->Present(placement);
            if (!screen) {
                ++limit;  // an offer that shows nothing does not use up the cascade
                continue;
            }
            engine::Task<std::optional<bool>> shown =
                AnswerIfShown(std::move(*screen), offers[i], placement.OfferPlacement);
            const std::optional<bool> answer = co_await shown;
            // Tested before the answer is counted: a modal destroyed on the way out answers false,
            // which would otherwise be saved as a refusal.
            if (ShuttingDown()) {
                break;  // the game is shutting down: its modals went without an answer
            }
            if (!answer) {
                ++limit;  // nor does one whose modal could not show
                continue;
            }
            result = *answer;
            if (result) {
                std::string tier;
                for (const OfferTypeTier& entry : _remoteData.OfferTiers()) {
                    if (entry.Type == offers[i]) {
                        tier = entry.Tier;
                        break;
                    }
                }
                OnOfferAccepted(tier);
                engine::Log::Info("Offers: {0} bought at {1}; weight {2}, exhaustion {3}", offers[i],
                                  placement.OfferPlacement, _weight->Item(), _exhaustion->Item());
                if (interruption == CascadeInterruptionStrategy::OnPurchase) {
                    break;
                }
            } else {
                // Refusals at manual placements leave weight and exhaustion untouched, while
                // purchases there do count.
                if (!manual) {
                    OnOfferCanceled();
                }
                engine::Log::Info("Offers: {0} refused at {1}; weight {2}, exhaustion {3}", offers[i],
                                  placement.OfferPlacement, _weight->Item(), _exhaustion->Item());
                if (interruption == CascadeInterruptionStrategy::OnReject) {
                    break;
                }
            }
        }
    } catch (...) {
        // Without this an exception would leave _offersPresenting set, and Decide would turn down
        // every later placement.
        EndCascade(manual);
        throw;
    }
    EndCascade(manual);
    co_return result;
}

void OfferPresentingService::OnOfferAccepted(const std::string& tier) {
    // The number is added as written, so -10 on an exhaustion of 5 ends at 0 through the clamp.
    SetExhaustion(static_cast<long long>(_exhaustion->Item()) + _currentExhaustionGroup.ExhaustionDecrease);
    const auto& adds = _remoteData.TierAddWeights();
    const auto add = std::find_if(adds.begin(), adds.end(),
                                  [&](const TierAddWeight& w) { return SameTier(w.Tier, tier); });
    // Each tier that can be bought needs an entry, if only with 0; otherwise this throws and
    // TryShowOffer ends the cascade.
    if (add == adds.end()) {
        throw std::runtime_error("tier " + tier + " has no added weight");
    }
    SetWeight(static_cast<long long>(_weight->Item()) + add->AddedWeight);
}

// Both changes are added and clamped: with 10 and -1, exhaustion 20 and weight 41 become 30 and 40
// if the maximums allow it. Later offers of the same cascade keep their order, as it was fixed
// before the first was shown.
void OfferPresentingService::OnOfferCanceled() {
    SetExhaustion(static_cast<long long>(_exhaustion->Item()) +
                  _currentExhaustionGroup.ExhaustionAddedOnCanceled);
    SetWeight(static_cast<long long>(_weight->Item()) + _remoteData.WeightAddedWhenCancel);
}

}  // namespace game::OffersSystem
