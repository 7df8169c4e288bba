/*
 * Tests the rating service with remote values held in a map, settings decoded from JSON and a
 * simulated review manager. Make builds and initializes a service for each case. The first test
 * follows the show moment, the try count and completion; the second steps a scheduler by hand so
 * the review flow can finish, then reads the log to see whether the store page opened.
 */
#include "game/Monetisation/OffersSystem/RateUsService.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/async/TaskScheduler.h"
#include "engine/core/LogCapture.h"
#include "engine/json/JsonCodec.h"

namespace game::OffersSystem {
namespace {

using Core::Services::RemoteConfig::ParameterVariant;

// Remote config backed by Values. A key that is not in the map gives an empty variant, and
// HasValue reports it as absent.
class FakeRemoteConfig final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    std::map<std::string, std::string> Values;
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

protected:
    ParameterVariant GetValue(std::string_view key) override {
        auto it = Values.find(std::string(key));
        return it == Values.end() ? ParameterVariant() : ParameterVariant(it->second);
    }
    bool HasValue(std::string_view key) override { return Values.contains(std::string(key)); }
};

// Builds an initialized service. A null review manager stands for a platform without one, and
// completed decides whether the saved data already has the rating done.
std::shared_ptr<RateUsService> Make(const std::string& moment,
                                    std::shared_ptr<vendors::review::ReviewManager> review,
                                    bool completed = false) {
    auto remote = std::make_shared<FakeRemoteConfig>();
    remote->Values["rate_us_show_moment"] = moment;
    auto saved = std::make_shared<Configs::RateUsConfig>(engine::JsonCodec::Decode<Configs::RateUsConfig>(
        completed ? R"({"_rateUsSaveData": {"IsRateCompleted": true}})" : "{}"));
    // Only round 2 is listed, so the prompt is due on exactly the second counted try. RateUsEnable
    // is left out, which means the tests rely on its default being on.
    auto settings = std::make_shared<
        Configs::RateUsSettings>(engine::JsonCodec::Decode<Configs::RateUsSettings>(
        R"({"_rateUsSettingsData": {"CompletedRounds": [2], "MinRating": 4, "MaxImpressionsPerSession": 1}})"));
    auto service = engine::MakeWith<RateUsService>(remote, saved, settings, std::move(review));
    // Needed before returning: until then the service ignores both the remote moment and the saved
    // completion.
    service->Initialize();
    return service;
}

TEST(RateUsServiceTest, ShowMomentAndWhenThePromptWouldShow) {
    using Configs::RateUsShowType;
    // Covers an exact name, a name in another letter case, the default's own name, an unknown name
    // and an empty one; the last two must fall back to BeforeWinScreen.
    for (const auto& [text, moment] : std::vector<std::pair<std::string, RateUsShowType>>{
             {"AfterWinScreen", RateUsShowType::AfterWinScreen},
             {"afterwinscreen", RateUsShowType::AfterWinScreen},
             {"BeforeWinScreen", RateUsShowType::BeforeWinScreen},
             {"later", RateUsShowType::BeforeWinScreen},
             {"", RateUsShowType::BeforeWinScreen}}) {
        EXPECT_EQ(Make(text, nullptr)->ShowMoment(), moment) << text;
    }

    auto service = Make("AfterWinScreen", nullptr);
    service->ShowRateUsPopup(RateUsShowType::BeforeWinScreen);  // not the moment: not counted
    service->ShowRateUsPopup(RateUsShowType::AfterWinScreen);
    // Only one of the two calls counted, so the try count is 1 and round 2 has not come yet.
    EXPECT_FALSE(service->IsRateUsWillShow());
    service->ShowRateUsPopup(RateUsShowType::AfterWinScreen);
    EXPECT_TRUE(service->IsRateUsWillShow()) << "the second try is a listed round";
    // MinRating is 4 and the bound is inclusive: 4 stars pass and 3 don't.
    EXPECT_TRUE(service->CheckStartCount(4));
    EXPECT_FALSE(service->CheckStartCount(3));

    int seen = 0;
    auto subscription = service->IsRateCompleted().AsObservable().Subscribe([&](bool) { ++seen; });
    service->CompleteRateUs();
    service->CompleteRateUs();
    // One notification comes from subscribing, with the current value, and one from each
    // completion, though the second doesn't change the value: 1 + 2 = 3.
    EXPECT_EQ(seen, 3) << "completion notifies every time";
    // The count is still 2, a listed round, so it is completion that now holds the prompt back.
    EXPECT_FALSE(service->IsRateUsWillShow());
    EXPECT_TRUE(Make("", nullptr, true)->IsRateCompleted().Value()) << "starts as saved";
}

TEST(RateUsServiceTest, AFailedReviewFlowOpensTheStorePage) {
    engine::TaskScheduler scheduler;
    engine::TaskScheduler::Scope scope(scheduler);
    // The rows are a flow that works, a failed request and a failed launch. The two failures reach
    // the store page through different branches of RequestReview.
    for (const auto& [request, launch, opensPage] :
         std::vector<std::tuple<vendors::review::ReviewErrorCode, vendors::review::ReviewErrorCode, bool>>{
             {vendors::review::ReviewErrorCode::NoError, vendors::review::ReviewErrorCode::NoError, false},
             {vendors::review::ReviewErrorCode::ErrorRequestingFlow,
              vendors::review::ReviewErrorCode::NoError, true},
             {vendors::review::ReviewErrorCode::NoError, vendors::review::ReviewErrorCode::ErrorLaunchingFlow,
              true}}) {
        // A fresh capture for each row, so a page opened in one case can't satisfy the check of
        // the next.
        engine::LogCapture log;
        vendors::review::ReviewSimulationSettings settings;
        settings.RequestError = request;
        settings.LaunchError = launch;
        auto review = std::make_shared<vendors::review::ReviewManager>(settings);
        // The service itself is a temporary and may be gone after this line; the flow runs on with
        // its own locals.
        engine::Task<> flow = Make("", review)->RequestReview();
        // Twenty frames of 0.1 give the simulated flow 2 seconds of scheduler time to complete.
        for (int i = 0; i < 20; ++i) {
            scheduler.RunFrame(0.1f);
        }
        // A failed request or launch is handled inside the flow, so the task must succeed in all
        // three rows.
        EXPECT_TRUE(flow.IsCompletedSuccessfully());
        EXPECT_EQ(log.Contains("Review: opening the store page"), opensPage)
            << ToString(request) << ToString(launch);
    }
}

}  // namespace
}  // namespace game::OffersSystem
