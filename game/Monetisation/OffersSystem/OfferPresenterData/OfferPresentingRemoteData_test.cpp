/*
 * Runs the rule set against the defaults that ship with the game and against values made up for
 * single cases. A fake remote service loads the defaults file into a map of texts, and a test
 * replaces entries before calling Bootstrap. The first test pins the shipped numbers, so a change
 * to the defaults file must be matched here; the second covers how odd texts decode.
 */
#include "game/Monetisation/OffersSystem/OfferPresenterData/OfferPresentingRemoteData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/json/JsonValue.h"

namespace game::OffersSystem::Data::OffersPresenter {
namespace {

using Core::Services::RemoteConfig::ParameterVariant;

// Serves the shipped defaults asset's values, and the overrides a test sets.
class DefaultsRemote final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    // Looks for the file below the directory named by the environment variable, or below the
    // working directory when that is not set.
    DefaultsRemote() {
        const char* source = std::getenv("CATGAME_SOURCE_DIR");
        std::ifstream in(std::string(source ? source : ".") + "/content/configs/RemoteConfigDefaults.json");
        std::stringstream text;
        text << in.rdbuf();
        const engine::JsonValue defaults = engine::JsonValue::Parse(text.str());
        for (const auto& [key, value] : defaults.AsObject()) {
            // Everything is served as text: a JSON string is taken without its quotes, and any
            // other value is written back as JSON, so the number 90 becomes "90".
            Values[key] = value.IsString() ? value.AsString() : value.Dump();
        }
    }
    // Keyed by the remote parameter's name. Changes count only if made before Bootstrap, which
    // reads the values once.
    std::map<std::string, std::string> Values;
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

protected:
    // An unknown key gives a default-constructed variant instead of failing.
    ParameterVariant GetValue(std::string_view key) override {
        auto it = Values.find(std::string(key));
        return it == Values.end() ? ParameterVariant() : ParameterVariant(it->second);
    }
    bool HasValue(std::string_view key) override { return Values.contains(std::string(key)); }
};

TEST(OfferPresentingRemoteDataTest, TheShippedFallbacks) {
    DefaultsRemote remote;
    OfferPresentingRemoteData data;
    data.Bootstrap(remote);
    ASSERT_EQ(data.UserWeight().size(), 4u);
    // Outside the manual placements a weight without a band means no offers, so a player whose
    // weight has sunk to 0 is left alone.
    EXPECT_EQ(data.UserWeight()[0].MinWeight, 1) << "weight 0 lies in no band";
    EXPECT_EQ(data.UserWeight()[3].TiersToShow, (std::vector<std::string>{"C", "B", "A", "S"}));
    ASSERT_EQ(data.ExhaustionGroups().size(), 4u);
    EXPECT_EQ(data.ExhaustionGroups()[3].MinExhaustion, 100);
    // From exhaustion 100 the band still matches, which keeps the service from throwing, but its
    // cascade has room for no offer.
    EXPECT_EQ(data.ExhaustionGroups()[3].CascadeNumber, 0);
    EXPECT_EQ(data.ExhaustionGroups()[1].ExhaustionAddedOnCanceled, 10);
    ASSERT_EQ(data.OfferTierWeights().size(), 4u);
    EXPECT_EQ(data.OfferTierWeights()[0].Tier, "S");
    EXPECT_EQ(data.TierAddWeights()[3].AddedWeight, 1);
    // The shipped defaults give the four placements the group of the mega pack and the subscription.
    ASSERT_EQ(data.PlacementGroups().size(), 4u);
    EXPECT_EQ(data.PlacementGroups()[0].Placement, "StartSession");
    EXPECT_EQ(data.OfferTiers().size(), 2u);
    // The combined list is the configured one followed by the manual one, so they can be equal
    // only if the shipped configured list is empty.
    EXPECT_EQ(data.IgnoringTimeoutPlacement(), data.ManualPlacements())
        << "the manual placements ignore the timeout";
    EXPECT_EQ(data.OfferShowTimeout, 90);
    EXPECT_EQ(data.StartMonetizationWeight, 41);
    // Negative because the service adds it for each day: two days away take 100 off the
    // exhaustion.
    EXPECT_EQ(data.UserExhaustionPerDay, -50);
    EXPECT_EQ(data.WeightAddedWhenCancel, -1);
    EXPECT_EQ(data.CascadeStrategy, CascadeStrategy::ToSmallestTier);
    EXPECT_EQ(data.CascadeInterruptionStrategy, CascadeInterruptionStrategy::OnPurchase);
}

// Overrides single entries and leaves the others at the shipped defaults, so only the replaced
// values are under test.
TEST(OfferPresentingRemoteDataTest, DecodingOfServedValues) {
    DefaultsRemote remote;
    remote.Values["weightGroups"] = "not json";
    remote.Values["offerGroups"] = "null";
    remote.Values["placementToOfferGroup"] = R"([{"placement": "StartSession", "GROUPS": ["main"]}])";
    // One strategy is given by name and the other by number, since nested records must accept both
    // forms.
    remote.Values["exhaustionGroups"] =
        R"([{"MinExhaustion": 0, "MaxExhaustion": 100, "PlacementOverride":
             [{"OfferPlacement": "StartSession", "CascadeStrategy": "Alternation", "CascadeInterruptionStrategy": 2}]}])";
    remote.Values["ignoringTimeoutPlacements"] = R"(["Shop"])";
    remote.Values["manualPlacements"] = R"(["Debug"])";
    remote.Values["offerShowTimeout"] = "30";
    OfferPresentingRemoteData data;
    data.Bootstrap(remote);
    EXPECT_TRUE(data.UserWeight().empty()) << "not JSON: empty";
    EXPECT_TRUE(data.OfferGroups().empty()) << "null: empty";
    ASSERT_EQ(data.PlacementGroups().size(), 1u);
    EXPECT_EQ(data.PlacementGroups()[0].Placement, "StartSession") << "names in any case";
    EXPECT_EQ(data.PlacementGroups()[0].Groups, std::vector<std::string>{"main"});
    const auto& overrides = *data.ExhaustionGroups()[0].PlacementOverride;
    EXPECT_EQ(overrides[0].CascadeStrategy, CascadeStrategy::Alternation);
    EXPECT_EQ(overrides[0].CascadeInterruptionStrategy, CascadeInterruptionStrategy::OnReject);
    // The configured placement comes first and the manual one is appended; neither replaces the
    // other.
    EXPECT_EQ(data.IgnoringTimeoutPlacement(), (std::vector<std::string>{"Shop", "Debug"}));
    EXPECT_EQ(data.OfferShowTimeout, 30);

    // Names must match exactly, so "onpurchase" falls back to None, as does the unknown "soon".
    // "2" is read as a number, and 7 is kept although no member has it.
    struct Case {
        const char* text;
        CascadeInterruptionStrategy expected;
    };
    for (const Case& c :
         {Case{"OnReject", CascadeInterruptionStrategy::OnReject},
          Case{"onpurchase", CascadeInterruptionStrategy::None},
          Case{"2", CascadeInterruptionStrategy::OnReject}, Case{"soon", CascadeInterruptionStrategy::None},
          Case{"7", static_cast<CascadeInterruptionStrategy>(7)}}) {
        remote.Values["cascadeInterruptionStrategy"] = c.text;
        // A fresh object for each case, so nothing decoded for the one before can carry over.
        OfferPresentingRemoteData again;
        again.Bootstrap(remote);
        EXPECT_EQ(again.CascadeInterruptionStrategy, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace game::OffersSystem::Data::OffersPresenter
