#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/Services/Ads/IAdsAdapter.h"
#include "game/Core/Services/Analytics/AnalyticsService.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Data/ISubscriptionService.h"

namespace game::Core::Services::Ads::Testing {

class FakeRemoteConfig final : public RemoteConfig::IRemoteConfigService {
public:
    // Raw text for each key; a test fills it before the code under test reads its configuration.
    std::map<std::string, std::string> Values;
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

protected:
    RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        auto it = Values.find(std::string(key));
        // A missing key gives a default-built variant instead of an error, and HasValue tells the
        // two cases apart.
        return it == Values.end() ? RemoteConfig::ParameterVariant()
                                  : RemoteConfig::ParameterVariant(it->second);
    }
    bool HasValue(std::string_view key) override { return Values.contains(std::string(key)); }
};

// Records the events and logs them as the analytics service does.
class FakeAnalytics final : public Analytics::IAnalyticsService {
public:
    // Grows in step with `Parameters`: entry i of both lists comes from the same TrackEvent call.
    std::vector<std::pair<std::string, std::string>> Events;
    std::vector<Analytics::EventParameters> Parameters;

    engine::Task<void> Bootstrap(bool) override { return engine::Task<void>::Completed(); }
    void TrackEvent(const std::string& category, const std::string& action,
                    std::optional<Analytics::EventParameters> parameters,
                    std::optional<Analytics::EventParameters> options) override {
        engine::Log::Info(Analytics::AnalyticsService::FormatEventLog(category, action, parameters, options));
        Events.emplace_back(category, action);
        // An event without parameters still adds an empty set, or the two lists would lose their
        // common index. The options reach only the log line.
        Parameters.push_back(parameters.value_or(Analytics::EventParameters{}));
    }
    void SetUserProperty(const std::string&, const engine::JsonValue&) override {}
    void SetUserId(const std::string&) override {}
    engine::Task<std::string> GetFirebaseAppInstanceID() override {
        return engine::Task<std::string>::FromResult(std::string());
    }
    void SetAppsFlyerCampaign(const game::Analytics::AppsFlyerModule::AppsFlyerCampaignData&) override {}

    // Counts exact matches of both category and action.
    int Count(const std::string& category, const std::string& action) const {
        int n = 0;
        for (const auto& e : Events) {
            n += e.first == category && e.second == action ? 1 : 0;
        }
        return n;
    }
};

class FakeSubscription final : public OffersSystem::ISubscriptionService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& SubscriptionStateObservable() const override {
        // Callers get a read-only view, while a test changes `State` itself to play a subscription
        // starting or ending.
        return State.AsReadOnly();
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsOpenedSubscriptionPopUp() const override {
        return PopUp.AsReadOnly();
    }
    void Activate() override { State.SetValue(true); }
    void SetOpenSubscriptionPopUp(bool status) override { PopUp.SetValue(status); }
    int CurrentPackIndex() const override { return 0; }
    void SetCurrentPackIndex(int) override {}
    engine::ReactiveProperty<bool> State{false};
    engine::ReactiveProperty<bool> PopUp{false};
};

// Answers shows as told; counts what it was asked.
class FakeAdapter final : public IAdsAdapter {
public:
    // One switch for both kinds of advert: it decides availability as well as the result of a
    // show, so here an advert is never available and then refused.
    bool Answer = true;
    int Interstitials = 0;
    int RewardedShows = 0;
    int BannerShows = 0;
    int BannerHides = 0;
    float BannerHeight = 50;

    engine::Task<void> Initialize() override { return engine::Task<void>::Completed(); }
    engine::Task<bool> TryShowInterstitial() override {
        // Counted before the answer is given, so refused shows are included; a count of 0 proves
        // that the adapter was not asked at all.
        ++Interstitials;
        return engine::Task<bool>::FromResult(Answer);
    }
    bool IsInterstitialAvailable() const override { return Answer; }
    engine::Task<bool> TryShowRewarded() override {
        ++RewardedShows;
        return engine::Task<bool>::FromResult(Answer);
    }
    bool IsRewardedAvailable() const override { return Answer; }
    void ShowBanner() override { ++BannerShows; }
    void HideBanner() override { ++BannerHides; }
    // The layout and the adaptive height share `BannerHeight`, so changing that one field keeps
    // both in agreement.
    engine::Rect GetBannerLayout() const override { return engine::Rect(0, 0, 320, BannerHeight); }
    float GetAdaptiveBannerHeight() const override { return BannerHeight; }
    void ShowDebugMenu() override {}
    bool HasUserConsent() const override { return true; }
};

}  // namespace game::Core::Services::Ads::Testing
