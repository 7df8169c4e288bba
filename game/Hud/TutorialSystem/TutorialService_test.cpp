#include "game/Hud/TutorialSystem/TutorialService.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/SignalBus.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Hud/TutorialSystem/TutorialStepCompleted.h"

namespace game::TutorialSystem {
namespace {

// Keeps the category and action of each tracked event in order; the other calls do nothing or
// return finished tasks.
class RecordingAnalytics final : public Core::Services::Analytics::IAnalyticsService {
public:
    engine::Task<void> Bootstrap(bool) override { return engine::Task<void>::Completed(); }
    void TrackEvent(const std::string& category, const std::string& action,
                    std::optional<Core::Services::Analytics::EventParameters> parameters,
                    std::optional<Core::Services::Analytics::EventParameters> options) override {
        Events.emplace_back(category, action);
        // The || binds tighter than the ?:, so an event with parameters, options or both adds one,
        // and an event with neither adds nothing.
        WithExtras += parameters || options ? 1 : 0;
    }
    void SetUserProperty(const std::string&, const engine::JsonValue&) override {}
    void SetUserId(const std::string&) override {}
    engine::Task<std::string> GetFirebaseAppInstanceID() override {
        return engine::Task<std::string>::FromResult(std::string());
    }
    void SetAppsFlyerCampaign(const game::Analytics::AppsFlyerModule::AppsFlyerCampaignData&) override {}

    std::vector<std::pair<std::string, std::string>> Events;
    int WithExtras = 0;
};

// Answers from `values`, which a test fills before Start, because the service reads its switches
// once, in Bootstrap.
class Remote final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    std::map<std::string, std::string> values;

protected:
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        const auto found = values.find(std::string(key));
        // A missing key gives a default variant, which the last test expects to read as false.
        return found == values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                     : Core::Services::RemoteConfig::ParameterVariant(found->second);
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }
};

constexpr TutorialStep STEP = TutorialStep::BathPropertyOpenLocation;
// Written out rather than built with EventAction, so that a change in the format of the action
// fails the tests.
constexpr const char* ACTION = "bathpropertyopenlocation_completed";

class TutorialServiceTest : public ::testing::Test {
protected:
    // Declares the signal as TutorialServiceInstaller does, since no installer runs here, and
    // records each announcement.
    TutorialServiceTest() {
        bus->DeclareSignal<TutorialStepCompleted>().OptionalSubscriber();
        bus->Subscribe<TutorialStepCompleted>(
            [this](const TutorialStepCompleted& signal) { announced.push_back(signal.step); });
    }
    // A run of the game on the same saves: a new service, bootstrapped.
    std::shared_ptr<TutorialService> Start() {
        // The dependencies follow the order of the service's Uses list.
        auto service = engine::MakeWith<TutorialService>(analytics, remote, bus, saving);
        service->Bootstrap();
        return service;
    }
    // Asks the saving again on each call, so it shows what the next run would be given.
    const TutorialService::Steps& Stored() {
        return saving->GetPackage<TutorialService::Steps>(TutorialService::SAVE_KEY, {})->Item();
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Remote> remote = std::make_shared<Remote>();
    std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
    std::shared_ptr<Core::Services::Saving::Testing::MemorySaving> saving =
        std::make_shared<Core::Services::Saving::Testing::MemorySaving>();
    std::vector<TutorialStep> announced;
};

TEST_F(TutorialServiceTest, AStepDoneIsReportedAndAnnouncedOnceAndStaysDoneInTheNextRun) {
    auto service = Start();
    EXPECT_FALSE(service->IsStepCompleted(STEP));
    EXPECT_TRUE(Stored().empty()) << "asking stores nothing";

    service->SetStepCompleted(STEP, false);
    // The repeat must stay quiet: the step is already done, so the service returns before the
    // event and the signal.
    service->SetStepCompleted(STEP, false);
    EXPECT_EQ(analytics->Events, (std::vector<std::pair<std::string, std::string>>{{"tutorial", ACTION}}));
    EXPECT_EQ(analytics->WithExtras, 0);
    EXPECT_EQ(announced, std::vector<TutorialStep>{STEP});
    EXPECT_EQ(Stored().at("BathPropertyOpenLocation"), true);

    auto next = Start();
    EXPECT_TRUE(next->IsStepCompleted(STEP));
    next->SetStepCompleted(STEP, false);
    // The analytics object is shared by both runs, so the one event is that of the first run, and
    // the second run added none.
    EXPECT_EQ(analytics->Events.size(), 1u);
}

TEST_F(TutorialServiceTest, TheSilentFormAnnouncesWithoutTheEvent) {
    auto service = Start();
    // `silent` holds back only the analytics event; the mark and the signal are the same as in the
    // loud form.
    service->SetStepCompleted(STEP, true);
    EXPECT_TRUE(analytics->Events.empty());
    EXPECT_EQ(announced, std::vector<TutorialStep>{STEP});
    EXPECT_TRUE(service->IsStepCompleted(STEP));
}

TEST_F(TutorialServiceTest, SkippedStepsAreDoneWithoutEventOrAnnouncement) {
    // How the step is skipped: the remote switch, a skip of the whole tutorial, a skip of the step.
    const std::vector<std::pair<const char*, std::function<void(TutorialService&)>>> cases = {
        {"remote skipTutorial", [](TutorialService&) {}},
        {"SkipTutorial", [](TutorialService& s) { s.SkipTutorial(); }},
        {"SkipTutorialStep", [](TutorialService& s) { s.SkipTutorialStep(STEP); }},
        {"SkipTutorialStep of a list",
         [](TutorialService& s) { s.SkipTutorialStep(std::vector<TutorialStep>{STEP}); }},
    };
    for (const auto& [name, skip] : cases) {
        SCOPED_TRACE(name);
        // Without clearing the saves, the mark left by the previous case would make this one pass
        // whatever its skip does. The events and announcements are not cleared, as they must stay
        // empty through all the cases.
        saving->packages.clear();
        remote->values.clear();
        // The remote switch has to be set before Start, because Bootstrap reads it; the other
        // cases act on the started service.
        if (std::string(name) == "remote skipTutorial") {
            remote->values["skipTutorial"] = "true";
        }
        auto service = Start();
        skip(*service);
        // In the first two cases this question itself writes the mark, so the stored value is
        // checked only after it. The SkipTutorialStep cases have written it already.
        EXPECT_TRUE(service->IsStepCompleted(STEP)) << "asking marks it while skipping";
        EXPECT_EQ(Stored().at("BathPropertyOpenLocation"), true);
        // Completing a skipped step counts as a repeat, so even the loud form reports and
        // announces nothing.
        service->SetStepCompleted(STEP, false);
        EXPECT_TRUE(analytics->Events.empty());
        EXPECT_TRUE(announced.empty());
    }
}

TEST_F(TutorialServiceTest, TheRemoteSwitchesReadFalseWhenMissingOrNotBooleans) {
    // Each row pairs the remote values with the expected UnforcedTutorial. Skipping is expected
    // off in all three: the key is missing, "false", or "maybe", which is not a boolean.
    const std::vector<std::pair<std::map<std::string, std::string>, bool>> cases = {
        {{}, false},
        {{{"unforcedTutorial", "true"}, {"skipTutorial", "false"}}, true},
        {{{"unforcedTutorial", "maybe"}, {"skipTutorial", "maybe"}}, false},
    };
    for (const auto& [values, unforced] : cases) {
        remote->values = values;
        // Each row starts from empty saves, so the step reads as not done unless the remote values
        // wrongly turn skipping on.
        saving->packages.clear();
        auto service = Start();
        EXPECT_EQ(service->UnforcedTutorial(), unforced);
        EXPECT_FALSE(service->IsSkipping());
        EXPECT_FALSE(service->IsStepCompleted(STEP));
    }
}

}  // namespace
}  // namespace game::TutorialSystem
