/*
 * Drives offer cascades against a real saving service, with hand-answered presenters, a settable
 * clock and rule data held in a map. A test sets the rules, starts the service, asks for a
 * placement and answers the open offer; the cascade moves on inside that answer, so the next
 * assertion already sees its effect. Saved weight and exhaustion outlive a start, while the show
 * timeout and the busy state belong to one service object. Rule changes therefore come before a
 * Start, but writes to the saved numbers also work after it, because the service reads the same
 * save container.
 */
#include "game/Monetisation/OffersSystem/OfferPresentingService.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/SignalBus.h"
#include "game/Core/Services/Ads/AdsFakes_test.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Monetisation/OffersSystem/OfferNotShown.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::OffersSystem {
namespace {

// The clock stands at this instant until a test advances it, so two requests in a row are zero
// seconds apart and the show timeout applies between them in full.
const engine::DateTime START(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);

class FakeSession final : public Core::Services::AppSession::IAppSessionService {
public:
    // A default past the first session keeps firstSessionRestrictedPlacements out of the other
    // tests; 1 and 2 are the two sides of that rule.
    int Session = 3;
    void Bootstrap() override {}
    engine::DateTime GetLastSessionQuitTime() override { return engine::DateTime(); }
    int GetSessionNumber() override { return Session; }
};

// Answers by hand; shows nothing while `Shows` is false.
class FakePresenter final : public IAwaitableOfferPresenter {
public:
    explicit FakePresenter(std::string id) : Id(std::move(id)) {}
    std::string Id;
    bool Shows = true;
    std::vector<std::string> Placements;
    std::optional<engine::TaskCompletionSource<bool>> Answer;

    const std::string& PresenterID() const override { return Id; }
    // A shown offer gets a fresh, unanswered source, so Answer stands for the latest showing. When
    // nothing is shown, Placements and Answer keep their earlier contents; a test that reads
    // Answer as proof of a new showing has to reset it beforehand.
    std::optional<engine::Task<bool>> Present(const Placement& placement) override {
        if (!Shows) {
            return std::nullopt;
        }
        Placements.push_back(placement.OfferPlacement);
        Answer.emplace();
        return Answer->GetTask();
    }
};

// The fallbacks of the rule data, and the lists of the worked example: MegaPack in tier S, Subscription
// in tier A, one group of both at StartSession.
std::map<std::string, std::string> Rules() {
    // The numbers sit on edges that the tests use. A start weight of 41 is the bottom of the band
    // that includes tier S, so one refusal (-1) drops it to 40, where S is no longer offered.
    // Weight 0 lies below the lowest band. Exhaustion 100 has a band of its own with a cascade of
    // 0. The group names Subscription before MegaPack, so seeing MegaPack first proves that the
    // tier weights (4 against 3) decide, not the listed order.
    return {
        {"offerTypeTier", R"([{"Type": "MegaPack", "Tier": "S"}, {"Type": "Subscription", "Tier": "A"}])"},
        {"offerGroups", R"([{"Type": "main", "Offers": ["Subscription", "MegaPack"]}])"},
        {"placementToOfferGroup",
         R"([{"Placement": "StartSession", "Groups": ["main"]}, {"Placement": "Wardrobe", "Groups": ["main"]},
             {"Placement": "Quick", "Groups": ["main"]}, {"Placement": "Second", "Groups": ["main"]}])"},
        {"weightGroups", R"([{"MinWeight": 1, "MaxWeight": 10, "TiersToShow": ["C"]},
                             {"MinWeight": 11, "MaxWeight": 20, "TiersToShow": ["C", "B"]},
                             {"MinWeight": 21, "MaxWeight": 40, "TiersToShow": ["C", "B", "A"]},
                             {"MinWeight": 41, "MaxWeight": 60, "TiersToShow": ["C", "B", "A", "S"]}])"},
        {"exhaustionGroups",
         R"([{"MinExhaustion": 0, "MaxExhaustion": 30, "CascadeNumber": 3, "ExhaustionDecrease": -20, "ExhaustionAddedOnCanceled": 15},
             {"MinExhaustion": 31, "MaxExhaustion": 60, "CascadeNumber": 2, "ExhaustionDecrease": -20, "ExhaustionAddedOnCanceled": 10},
             {"MinExhaustion": 61, "MaxExhaustion": 99, "CascadeNumber": 1, "ExhaustionDecrease": -20, "ExhaustionAddedOnCanceled": 15},
             {"MinExhaustion": 100, "MaxExhaustion": 100, "CascadeNumber": 0}])"},
        {"tierAddWeights", R"([{"Tier": "S", "AddedWeight": 4}, {"Tier": "A", "AddedWeight": 3},
                               {"Tier": "B", "AddedWeight": 2}, {"Tier": "C", "AddedWeight": 1}])"},
        {"offerTierWeights", R"([{"Tier": "S", "Weight": 4}, {"Tier": "A", "Weight": 3},
                                 {"Tier": "B", "Weight": 2}, {"Tier": "C", "Weight": 1}])"},
        {"ignoringTimeoutPlacements", R"(["Quick"])"},
        {"manualPlacements", R"(["Wardrobe"])"},
        {"offerShowTimeout", "90"},
        {"startMonetizationWeight", "41"},
        {"maxMonetizationWeight", "60"},
        {"monetizationWeightPerDay", "10"},
        {"startUserExhaustion", "0"},
        {"maxUserExhaustion", "100"},
        {"userExhaustionPerDay", "-50"},
        {"weightAddedWhenCancel", "-1"},
        {"cascadeStrategy", "0"},
        {"cascadeInterruptionStrategy", "1"},
    };
}

// Holds what survives between runs (saves, rules, session, presenters) apart from what Start makes
// anew (container and service), so one test can play several runs in a row.
class OfferPresentingServiceTest : public ::testing::Test {
protected:
    // The override is in place and the time is set before the saving service bootstraps, so
    // nothing started here reads the real clock.
    OfferPresentingServiceTest() : _clockOverride(_clock) {
        _clock->SetUtcNow(START);
        _bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        engine::Task<void> start = _saving->Bootstrap();
        _remote->Values = Rules();
        _runtime.emplace();
    }
    // A question left open ends cancelled while the service lives, so that its cascade unwinds.
    ~OfferPresentingServiceTest() override {
        // A destructor body runs before the members are destroyed, so the service is still there
        // to unwind. TrySetCanceled is used because many tests have already answered the source,
        // and a plain set would fail on a completed one.
        for (const auto& presenter : {_megaPack, _subscription}) {
            if (presenter->Answer) {
                presenter->Answer->TrySetCanceled();
            }
        }
    }

    // A new start of the service (a new run), with the rules as they are now.
    std::shared_ptr<OfferPresentingService> Start() {
        // A fresh container gives a fresh service, with no last show time and no busy flag, while
        // _saving carries weight, exhaustion and the last open time over. Both presenters are
        // bound under one interface, Subscription ahead of MegaPack, so binding order cannot
        // explain a MegaPack that shows first.
        _container = std::make_shared<engine::DiContainer>();
        _container->BindInstance<Core::Services::RemoteConfig::IRemoteConfigService>(_remote);
        _container->BindInstance<Core::Services::Saving::ISavingService>(_saving);
        _container->BindInstance<Core::Services::AppSession::IAppSessionService>(_session);
        _container->BindInstance<IAwaitableOfferPresenter>(_subscription);
        _container->BindInstance<IAwaitableOfferPresenter>(_megaPack);
        _container->BindInterfacesAndSelfTo<OfferPresentingService>().AsSingle();
        _container->Start();
        auto service = _container->Resolve<OfferPresentingService>();
        service->Bootstrap();
        return service;
    }
    engine::Task<bool> Ask(const std::string& placement) {
        return _service->ShowOfferAt(Placement{placement, {}});
    }
    void Seconds(double seconds) { _clock->AdvanceSeconds(seconds); }

    // Declaration order matters: the override needs the clock, and the saving service needs the
    // bus and the folder. Destruction runs backwards, so the fixture lets go of the service and
    // its container before the runtime, the saves and the clock.
    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>();
    engine::ClockOverride _clockOverride;
    engine::LogCapture _log;
    Utils::Testing::TempDir _dir;
    std::shared_ptr<engine::SignalBus> _bus = std::make_shared<engine::SignalBus>();
    std::shared_ptr<Core::Services::Saving::SavingService> _saving =
        engine::MakeWith<Core::Services::Saving::SavingService>(
            _bus, std::make_shared<engine::Preferences>(_dir.Path()));
    std::shared_ptr<Core::Services::Ads::Testing::FakeRemoteConfig> _remote =
        std::make_shared<Core::Services::Ads::Testing::FakeRemoteConfig>();
    std::shared_ptr<FakeSession> _session = std::make_shared<FakeSession>();
    std::shared_ptr<FakePresenter> _megaPack = std::make_shared<FakePresenter>("MegaPack");
    std::shared_ptr<FakePresenter> _subscription = std::make_shared<FakePresenter>("Subscription");
    std::optional<engine::Runtime> _runtime;
    std::shared_ptr<engine::DiContainer> _container;
    std::shared_ptr<OfferPresentingService> _service;
};

// Follows one cascade through a refusal and a purchase. Exhaustion 0 falls in the band 0 to 30,
// which allows 3 offers and adds 15 for a refusal.
TEST_F(OfferPresentingServiceTest, TheWorkedExample) {
    _service = Start();
    EXPECT_EQ(_service->Weight(), 41);
    EXPECT_EQ(_service->Exhaustion(), 0);
    engine::Task<bool> shown = Ask("StartSession");
    ASSERT_TRUE(_megaPack->Answer) << "the higher tier first";
    EXPECT_FALSE(_subscription->Answer);
    EXPECT_TRUE(_service->OffersPresenting());
    _megaPack->Answer->SetResult(false);
    EXPECT_EQ(_service->Exhaustion(), 15);
    EXPECT_EQ(_service->Weight(), 40);
    ASSERT_TRUE(_subscription->Answer) << "a refusal goes on";
    // The purchase of a tier A offer adds 3 to the weight, 40 + 3 = 43, and applies the band's
    // decrease of 20 to the exhaustion.
    _subscription->Answer->SetResult(true);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
    EXPECT_EQ(_service->Exhaustion(), 0) << "15 - 20, held at 0";
    EXPECT_EQ(_service->Weight(), 43);
    EXPECT_FALSE(_service->OffersPresenting());

    // The next run reads both back.
    _service = Start();
    EXPECT_EQ(_service->Weight(), 43);
    EXPECT_EQ(_service->Exhaustion(), 0);
}

// Days count as fractions: 1.5 days move the weight by 10 * 1.5 = 15, from 20 to 35, and the
// exhaustion by -50 * 1.5 = -75, from 80 to 5.
TEST_F(OfferPresentingServiceTest, ElapsedDaysMoveWeightAndExhaustion) {
    struct Case {
        double days;
        int weight;
        int exhaustion;
    };
    // With -1.5 days the signs turn round: 20 - 15 = 5, and 80 + 75 = 155 is held at the maximum
    // of 100. With 0.01 days the exact results would be 20.1 and 79.5, and the whole numbers stay
    // at 20 and 80.
    for (const Case& c : {Case{1.5, 35, 5}, Case{-1.5, 5, 100}, Case{0.01, 20, 80}}) {
        SCOPED_TRACE(c.days);
        // This start sets the time that the next one measures from. Without it the days would
        // count from the previous case, and the values written below would have to be set before
        // any known starting point.
        _service = Start();
        _saving->GetPackage<int>(OfferPresentingService::WEIGHT, 0)->SetItem(20);
        _saving->GetPackage<int>(OfferPresentingService::EXHAUSTION, 0)->SetItem(80);
        _clock->Advance(engine::TimeSpan::FromDays(c.days));  // a clock set back gives negative days
        _service = Start();
        EXPECT_EQ(_service->Weight(), c.weight);
        EXPECT_EQ(_service->Exhaustion(), c.exhaustion);
    }
}

TEST_F(OfferPresentingServiceTest, TheShowTimeoutAndItsIgnoringList) {
    _service = Start();
    _megaPack->Shows = false;
    _subscription->Shows = false;
    engine::Task<bool> first = Ask("StartSession");  // the first request of a run is never too soon
    // Nothing was shown, yet the cascade ran to its end and recorded its time. That is what makes
    // the request 90 seconds later too soon.
    EXPECT_FALSE(first.Result());
    _subscription->Shows = true;
    Seconds(90);
    engine::Task<bool> soon = Ask("StartSession");
    EXPECT_FALSE(soon.Result()) << "exactly the timeout is still too soon";
    EXPECT_TRUE(_subscription->Placements.empty());
    engine::Task<bool> quick = Ask("Quick");
    EXPECT_EQ(_subscription->Placements, std::vector<std::string>{"Quick"}) << "ignores the timeout";
    engine::Task<bool> busy = Ask("Quick");
    EXPECT_FALSE(busy.Result()) << "one cascade at a time";
    // The refusal ends the cascade at Quick, and that end time is recorded too: ignoring the
    // timeout does not exempt a placement from restarting it. The next wait is therefore counted
    // from here and needs more than 90 seconds.
    _subscription->Answer->SetResult(false);
    Seconds(90.5);
    engine::Task<bool> later = Ask("StartSession");
    EXPECT_EQ(_subscription->Placements.size(), 2u);
}

// Each case blocks StartSession by a different rule and checks that a request which shows nothing
// leaves weight and exhaustion untouched.
TEST_F(OfferPresentingServiceTest, PlacementsThatShowNothing) {
    struct Case {
        const char* name;
        std::string key;
        std::string value;
        int session;
        int weight;
        int exhaustion;
    };
    // The weight of 0 misses the lowest band, which begins at 1, and the exhaustion of 100 hits
    // the band that allows no offers. The cascade of 0 has to stay last, because the check after
    // the loop goes on with its service and its recorded end time.
    for (const Case& c : {
             Case{"restricted", "restrictPlacements", R"(["StartSession"])", 3, 41, 0},
             Case{"first session", "firstSessionRestrictedPlacements", R"(["StartSession"])", 1, 41, 0},
             Case{"no weight band", "", "", 3, 0, 0},
             Case{"no group", "placementToOfferGroup", "[]", 3, 41, 0},
             Case{"a cascade of 0", "", "", 3, 41, 100},
         }) {
        SCOPED_TRACE(c.name);
        _remote->Values = Rules();
        if (!c.key.empty()) {
            _remote->Values[c.key] = c.value;
        }
        _session->Session = c.session;
        _service = Start();
        // Written after Start, so that the start values and the elapsed days cannot change the
        // numbers under test.
        _saving->GetPackage<int>(OfferPresentingService::WEIGHT, 0)->SetItem(c.weight);
        _saving->GetPackage<int>(OfferPresentingService::EXHAUSTION, 0)->SetItem(c.exhaustion);
        _megaPack->Answer.reset();
        engine::Task<bool> shown = Ask("StartSession");
        EXPECT_FALSE(shown.Result());
        EXPECT_FALSE(_megaPack->Answer);
        EXPECT_EQ(_service->Weight(), c.weight);
        EXPECT_EQ(_service->Exhaustion(), c.exhaustion);
    }
    EXPECT_TRUE(_log.Contains("Group not found"));
    // The cascade of 0 still counts as a cascade: the next non-ignoring request is too soon.
    _saving->GetPackage<int>(OfferPresentingService::EXHAUSTION, 0)->SetItem(0);
    // With exhaustion back at 0 and weight at 41 the rules would offer the mega pack again, so the
    // timeout is the one thing left to stop it.
    engine::Task<bool> soon = Ask("StartSession");
    EXPECT_FALSE(_megaPack->Answer);

    // From the second session on, a first-session restriction no longer applies.
    _remote->Values = Rules();
    _remote->Values["firstSessionRestrictedPlacements"] = R"(["StartSession"])";
    _session->Session = 2;
    // The new service has no last show time, so the timeout from the previous run cannot hide the
    // result.
    _service = Start();
    engine::Task<bool> second = Ask("StartSession");
    EXPECT_TRUE(_megaPack->Answer);
}

// The cascade number limits the offers that really show, not the entries tried. Exhaustion 70
// allows one: MegaPack returns no task and is passed over, and Subscription takes the single
// place. Its refusal adds that band's 15, giving 85.
TEST_F(OfferPresentingServiceTest, AnOfferThatShowsNothingDoesNotUseUpTheCascade) {
    _service = Start();
    _saving->GetPackage<int>(OfferPresentingService::EXHAUSTION, 0)->SetItem(70);  // a cascade of 1
    _megaPack->Shows = false;                                                      // the pack is bought
    engine::Task<bool> shown = Ask("StartSession");
    ASSERT_TRUE(_subscription->Answer) << "the subscription is still offered";
    _subscription->Answer->SetResult(false);
    EXPECT_FALSE(shown.Result());
    EXPECT_EQ(_service->Exhaustion(), 85);
    EXPECT_EQ(_service->Weight(), 40);
}

// A modal that could not show (its variant is broken) is neither bought nor refused: the weight and
// exhaustion stay and the cascade goes on to the next offer, as for an offer that shows nothing.
TEST_F(OfferPresentingServiceTest, AModalThatCouldNotShowIsNotARefusal) {
    struct Case {
        const char* name;
        bool shows;
        bool subscriptionOffered;
        int exhaustion;
        int weight;
    };
    const Case cases[] = {
        {"refused", true, false, 85, 40},
        {"not shown", false, true, 70, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The presenters are shared between the cases, so an answer left from an earlier one would
        // look like a subscription offered in this one.
        _subscription->Answer.reset();
        _service = Start();
        _saving->GetPackage<int>(OfferPresentingService::EXHAUSTION, 0)->SetItem(70);  // a cascade of 1
        // The saves are shared as well: the refused case leaves the weight at 40, which would take
        // tier S away from the next case.
        _saving->GetPackage<int>(OfferPresentingService::WEIGHT, 0)->SetItem(41);
        engine::Task<bool> shown = Ask("StartSession");
        ASSERT_TRUE(_megaPack->Answer);
        if (c.shows) {
            _megaPack->Answer->SetResult(false);
        } else {
            // The failure travels through the task that Present already returned, unlike an offer
            // that declines up front with nullopt. The cascade has to treat both as not counted.
            _megaPack->Answer->SetException(std::make_exception_ptr(OfferNotShown("no template")));
        }
        // These checks come before the subscription is answered, since its refusal would move the
        // second case from 70 and 41 to 85 and 40 and hide the difference.
        EXPECT_EQ(_subscription->Answer.has_value(), c.subscriptionOffered);
        EXPECT_EQ(_service->Exhaustion(), c.exhaustion);
        EXPECT_EQ(_service->Weight(), c.weight);
        EXPECT_EQ(_log.Contains("Offers: MegaPack refused"), c.shows);
        EXPECT_EQ(_log.Contains("Offers: MegaPack not shown at StartSession (no template); nothing counted"),
                  !c.shows);
        if (_subscription->Answer) {
            _subscription->Answer->SetResult(false);
        }
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_FALSE(shown.Result());
        // The next case asserts that a message is absent, so the text of this one must not remain.
        _log.Clear();
    }
}

// Uses DecideOffers, which shows nothing, so neither answers nor the timeout play a part. The
// offers share tier C, so the tier weights cannot disturb the order under test.
TEST_F(OfferPresentingServiceTest, CascadeOrders) {
    _remote->Values["offerTypeTier"] =
        R"([{"Type": "A", "Tier": "C"}, {"Type": "B", "Tier": "C"}, {"Type": "C", "Tier": "C"},
            {"Type": "D", "Tier": "C"}, {"Type": "E", "Tier": "C"}])";
    _remote->Values["offerGroups"] =
        R"([{"Type": "one", "Offers": ["A", "B", "C"]}, {"Type": "skipped", "Offers": ["X"]},
            {"Type": "two", "Offers": ["D", "E", "B"]}])";
    _remote->Values["placementToOfferGroup"] = R"([{"Placement": "StartSession", "Groups": ["two", "one"]}])";
    _remote->Values["cascadeStrategy"] = "FirstToEnd";
    _service = Start();
    // Joined in the order of the groups list, not the placement's: A B C D E B (B once).
    EXPECT_EQ(_service->DecideOffers("StartSession"), (std::vector<std::string>{"A", "B", "E", "C", "D"}));
    _remote->Values["placementToOfferGroup"] = R"([{"Placement": "StartSession", "Groups": ["one"]}])";
    _remote->Values["offerGroups"] = R"([{"Type": "one", "Offers": ["A", "B", "C", "D", "E"]}])";
    _service = Start();
    EXPECT_EQ(_service->DecideOffers("StartSession"), (std::vector<std::string>{"A", "E", "B", "D", "C"}));
    _remote->Values["offerGroups"] = R"([{"Type": "one", "Offers": ["A", "B", "C", "D"]}])";
    // A strategy can be given as a number as well as by name. This one takes the first, third,
    // second and fourth of four offers.
    _remote->Values["cascadeStrategy"] = "3";
    _service = Start();
    EXPECT_EQ(_service->DecideOffers("StartSession"), (std::vector<std::string>{"A", "C", "B", "D"}));
    // A band's placement override wins over the remote strategy.
    _remote->Values["exhaustionGroups"] =
        R"([{"MinExhaustion": 0, "MaxExhaustion": 100, "CascadeNumber": 3, "PlacementOverride":
             [{"OfferPlacement": "StartSession", "CascadeStrategy": "FirstToEnd"}]}])";
    _service = Start();
    // The remote strategy is still 3, which would give A C B D, so A D B C can come only from the
    // override.
    EXPECT_EQ(_service->DecideOffers("StartSession"), (std::vector<std::string>{"A", "D", "B", "C"}));
}

TEST_F(OfferPresentingServiceTest, AManualPlacement) {
    _service = Start();
    _saving->GetPackage<int>(OfferPresentingService::WEIGHT, 0)->SetItem(0);  // no weight band: ignored
    engine::Task<bool> refused = Ask("Wardrobe");
    ASSERT_TRUE(_megaPack->Answer) << "every tier is offered";
    _megaPack->Answer->SetResult(false);
    _subscription->Answer->SetResult(false);
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(_service->Weight(), 0) << "a refusal moves nothing";
    EXPECT_EQ(_service->Exhaustion(), 0);
    engine::Task<bool> bought = Ask("Wardrobe");  // no timeout for a manual placement
    // The purchase ends the cascade with the subscription still to come, so the request completes
    // on this answer alone. Tier S adds 4 to the weight of 0, which shows that purchases count at
    // a manual placement even though refusals do not.
    _megaPack->Answer->SetResult(true);
    EXPECT_TRUE(bought.Result());
    EXPECT_EQ(_service->Weight(), 4);
    // A weight of 4 would allow only tier C and offer neither pack, which would look just like a
    // timeout. With 41 the mega pack can show, so its absence would mean that the manual cascade
    // had left a show time.
    _saving->GetPackage<int>(OfferPresentingService::WEIGHT, 0)->SetItem(41);
    engine::Task<bool> after = Ask("StartSession");
    EXPECT_EQ(_megaPack->Placements.back(), "StartSession") << "a manual cascade records no show time";
}

TEST_F(OfferPresentingServiceTest, FaultsOfTheRulesFailTheRequestAndACascadeErrorEndsTheCascade) {
    _remote->Values["exhaustionGroups"] =
        R"([{"MinExhaustion": 10, "MaxExhaustion": 100, "CascadeNumber": 3}])";
    // The start exhaustion of 0 lies below the single band, which begins at 10. The missing band
    // reaches the caller as a faulted task, not as a plain false.
    _service = Start();
    engine::Task<bool> noBand = Ask("StartSession");
    EXPECT_TRUE(noBand.IsFaulted());

    _remote->Values = Rules();
    _remote->Values["offerTypeTier"] =
        R"([{"Type": "MegaPack", "Tier": "S"}, {"Type": "Rocket", "Tier": "A"}])";
    _remote->Values["offerGroups"] = R"([{"Type": "main", "Offers": ["Rocket", "MegaPack"]}])";
    _service = Start();
    // MegaPack (tier S) shows first and its refusal leads on to Rocket, which has no presenter.
    // The second run proves that the busy state was cleared: left set, it would turn the request
    // away and leave Answer empty. Wardrobe is manual, so no timeout gets in between on a clock
    // that stands still.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        _megaPack->Answer.reset();
        engine::Task<bool> broken = Ask("Wardrobe");
        ASSERT_TRUE(_megaPack->Answer) << "offers still show after an error";
        _megaPack->Answer->SetResult(false);
        EXPECT_TRUE(broken.IsFaulted()) << "no presenter for Rocket";
        EXPECT_FALSE(_service->OffersPresenting()) << "cleared however the cascade ends";
    }
}

// The game's presenters reach this service again through the services they use (the mega pack's presenter
// through the offers service). Disposed, the service lets its presenters go, so that the group does not
// keep itself alive once its container is gone.
TEST_F(OfferPresentingServiceTest, DisposedItLetsItsPresentersGoSoThatTheGroupEndsWithItsContainer) {
    struct HoldingPresenter final : IAwaitableOfferPresenter {
        std::string Id = "MegaPack";
        std::shared_ptr<IOfferPresentingService> Service;
        const std::string& PresenterID() const override { return Id; }
        std::optional<engine::Task<bool>> Present(const Placement&) override { return std::nullopt; }
    };
    // A container of its own rather than the one from Start, because the fixture's members would
    // keep the service alive and spoil the count.
    auto container = std::make_shared<engine::DiContainer>();
    container->BindInstance<Core::Services::RemoteConfig::IRemoteConfigService>(_remote);
    container->BindInstance<Core::Services::Saving::ISavingService>(_saving);
    container->BindInstance<Core::Services::AppSession::IAppSessionService>(_session);
    auto presenter = std::make_shared<HoldingPresenter>();
    container->BindInstance<IAwaitableOfferPresenter>(presenter);
    container->BindInterfacesAndSelfTo<OfferPresentingService>().AsSingle();
    container->Start();
    auto service = container->Resolve<OfferPresentingService>();
    service->Bootstrap();
    // Closes the ring: the service holds the presenter through its list, and the presenter holds
    // the service.
    presenter->Service = service;
    // Weak pointers watch both objects without owning them. Once the two local pointers are reset,
    // what remains is the container's hold and the ring itself.
    std::weak_ptr<OfferPresentingService> left = service;
    std::weak_ptr<HoldingPresenter> presenterLeft = presenter;
    service.reset();
    presenter.reset();

    // Dispose has to come before the container is released. It makes the service drop its
    // presenters and so opens the ring; releasing the container alone would leave the two objects
    // owning each other.
    container->Dispose();
    container.reset();
    EXPECT_TRUE(left.expired());
    EXPECT_TRUE(presenterLeft.expired());
}

}  // namespace
}  // namespace game::OffersSystem
