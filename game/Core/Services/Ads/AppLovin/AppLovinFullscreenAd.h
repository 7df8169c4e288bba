#pragma once

#include <optional>
#include <string>
#include <vector>

#include <functional>
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/CancellationToken.h"
#include "game/Core/Services/Ads/AppLovin/BaseAppLovinAd.h"

namespace game::Core::Services::Ads {

// An interstitial or rewarded advert: loads with a header bid on its first load, retries every failed
// load after min(failures², 60) seconds, loads again after every show, and answers each show once. A
// show asked for while one is on screen answers false at once (the first keeps its answer). A show still
// on screen when the lifetime ends answers false then, and one asked for after it answers false at once:
// no routine is left waiting for an answer that no one will give.
class AppLovinFullscreenAd : public BaseAppLovinAd {
public:
    static constexpr float MAX_RETRY_DELAY_SECONDS = 60.0f;

    ~AppLovinFullscreenAd() override;

    void Load(const std::string& unitId, const std::string& amazonUnitId);
    engine::Task<bool> TryShow(const std::string& unitId);
    bool IsReady(const std::string& unitId) const;
    int LoadErrorsCount() const { return _loadErrorsCount; }

    // The wait before the next load after `failures` failed loads in a row.
    static float RetryDelaySeconds(int failures);

protected:
    struct Texts {
        const char* name;  // "inter" or "rewarded" in the log lines
        const char* loadedAction;
        const char* loadFailedAction;
        const char* showAction;
        const char* hiddenAction;
    };

    AppLovinFullscreenAd(std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                         vendors::ads::AdMediationSdk& sdk, engine::CancellationToken lifetime, Texts texts);

    vendors::ads::AdMediationSdk::FullscreenCallbacks& Callbacks(vendors::ads::AdMediationSdk& sdk) const;
    // Registers the SDK callbacks; called by the derived class's constructor.
    void Register();
    virtual void OnHidden();
    virtual bool Result() const { return true; }
    void Complete(bool shown);

    // Removes one SDK callback of this advert, while the SDK lives.
    std::vector<std::function<void(vendors::ads::AdMediationSdk&)>> _unregister;

private:
    engine::Task<> LoadStart();
    void StartLoading();
    void SetLocalExtra(const std::string& key, std::any value) const;

    Texts _texts;
    engine::CancellationToken _lifetime;
    engine::CancellationRegistration _lifetimeEnd;
    std::string _unitId;
    std::string _amazonAdUnitId;
    int _loadErrorsCount = 0;
    bool _isFistLoad = true;
    std::optional<engine::TaskCompletionSource<bool>> _showCompletion;
};

class AppLovinInterstitial final : public AppLovinFullscreenAd {
public:
    AppLovinInterstitial(std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                         vendors::ads::AdMediationSdk& sdk, engine::CancellationToken lifetime);
    AdFormat Format() const override { return AdFormat::Interstitial; }
};

// Answers true only when the SDK reported the reward before the advert was closed.
class AppLovinRewarded final : public AppLovinFullscreenAd {
public:
    AppLovinRewarded(std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                     vendors::ads::AdMediationSdk& sdk, engine::CancellationToken lifetime);
    AdFormat Format() const override { return AdFormat::Rewarded; }

protected:
    void OnHidden() override;
    bool Result() const override { return _isRewarded; }

private:
    bool _isRewarded = false;
};

}  // namespace game::Core::Services::Ads
