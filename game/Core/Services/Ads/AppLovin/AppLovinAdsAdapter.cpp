/*
 * Connects the adapter interface to the mediation SDK and owns the interstitial, rewarded and
 * banner objects. Initialize creates them, sets up header bidding, starts the SDK and waits for
 * its start event before anything loads. The other calls forward to these objects with the unit
 * ids stored by Initialize, and give false, empty or zero answers while the objects or the SDK are
 * absent.
 */
#include "game/Core/Services/Ads/AppLovin/AppLovinAdsAdapter.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "vendors/ads/HeaderBiddingSdk.h"

namespace game::Core::Services::Ads {

using vendors::ads::AdMediationSdk;

AppLovinAdsAdapter::~AppLovinAdsAdapter() {
    // The adverts unregister from the SDK while it still lives.
    _interstitial.reset();
    _rewarded.reset();
    _banner.reset();
    // The handle is valid only if Initialize got as far as subscribing.
    if (AdMediationSdk* sdk = Sdk(); sdk && _initialized.IsValid()) {
        sdk->OnSdkInitializedEvent.Remove(_initialized);
    }
}

// The stored pointer counts only while it is still the current SDK. After the SDK has gone or been
// replaced this gives null, so go through it instead of using _sdk directly once time may have
// passed.
AdMediationSdk* AppLovinAdsAdapter::Sdk() const {
    return _sdk && AdMediationSdk::Current() == _sdk ? _sdk : nullptr;
}

engine::Task<void> AppLovinAdsAdapter::Initialize() {
    engine::Log::Info("ApplovinAdsAdapter: initializing start");
    auto config = Get<Configs::AdsConfig>();
    _adsUnit = config->AndroidUnitsIds();
    _amazonAdsUnit = config->AndroidAmazonUnitsIds();
    _sdk = AdMediationSdk::Current();
    if (!_sdk) {
        engine::Log::Warning("ApplovinAdsAdapter: no mediation SDK on this device; no adverts");
        co_return;
    }
    const engine::CancellationToken lifetime = Get<engine::Lifetime>()->Token();
    auto analytics = Get<Analytics::IAnalyticsService>();
    _interstitial = std::make_unique<AppLovinInterstitial>(analytics, *_sdk, lifetime);
    _rewarded = std::make_unique<AppLovinRewarded>(analytics, *_sdk, lifetime);
    _banner = std::make_unique<AppLovinBanner>(analytics, *_sdk, lifetime);

    engine::TaskCompletionSource<void> started;
    // Subscribed before InitializeSdk, so a start reported from inside that call is not missed.
    // This handler and the lifetime callback below both try to finish the same wait; the Try forms
    // let the later one do nothing.
    _initialized = _sdk->OnSdkInitializedEvent.Add(
        [started](const vendors::ads::SdkConfiguration&) mutable { started.TrySetResult(); });

    // Header bidding is optional: a missing SDK is thrown so that it takes the same path as a
    // failed start, which is logged, and the mediation then starts without bids.
    try {
        vendors::ads::HeaderBiddingSdk* bidding = vendors::ads::HeaderBiddingSdk::Current();
        if (!bidding) {
            throw std::runtime_error("no header-bidding SDK");
        }
        bidding->Initialize(config->AmazonSdkKeyAndroid());
        bidding->SetAdNetworkInfo(vendors::ads::AdNetworkInfo{vendors::ads::AdNetwork::AdMediation});
        vendors::ads::HeaderBiddingSdk::DebugLog("AmazonAPSManager is initialized");
    } catch (const std::exception& error) {
        vendors::ads::HeaderBiddingSdk::DebugLog(std::string("Error while initialize AmazonAPSManger: ") +
                                                 error.what());
    }

    _sdk->SetSdkKey(config->MAXSdkKey());
    _sdk->InitializeSdk();
    // The SDK may never answer before the game ends: the lifetime ends the wait, so no routine is left behind.
    const engine::CancellationRegistration stopWaiting =
        lifetime.Register([started]() mutable { started.TrySetCanceled(); });
    engine::Task<void> initialized = started.GetTask();
    // NoThrow turns a cancelled wait into a status, so the end of the game leaves here quietly
    // instead of as an exception.
    const engine::WaitStatus status = co_await initialized.NoThrow();
    // The game may have ended or the SDK gone during the wait. The status and the token are locals
    // and are tested before Sdk(), which reads members of this object.
    if (status != engine::WaitStatus::Completed || lifetime.IsCancellationRequested() || !Sdk()) {
        co_return;
    }
    _interstitial->Load(_adsUnit.interstitialId, _amazonAdsUnit.interstitialId);
    _rewarded->Load(_adsUnit.rewardedId, _amazonAdsUnit.rewardedId);
    _banner->PreparePlacement(_adsUnit, _amazonAdsUnit);
    engine::Log::Info("ApplovinAdsAdapter: initializing completed");
}

engine::Task<bool> AppLovinAdsAdapter::TryShowInterstitial() {
    if (!_interstitial || !Sdk()) {
        return engine::Task<bool>::FromResult(false);
    }
    return _interstitial->TryShow(_adsUnit.interstitialId);
}

bool AppLovinAdsAdapter::IsInterstitialAvailable() const {
    // IsReady looks up the SDK itself, so only the null pointer from before Initialize needs a
    // test here.
    return _interstitial && _interstitial->IsReady(_adsUnit.interstitialId);
}

engine::Task<bool> AppLovinAdsAdapter::TryShowRewarded() {
    if (!_rewarded || !Sdk()) {
        return engine::Task<bool>::FromResult(false);
    }
    return _rewarded->TryShow(_adsUnit.rewardedId);
}

bool AppLovinAdsAdapter::IsRewardedAvailable() const {
    return _rewarded && _rewarded->IsReady(_adsUnit.rewardedId);
}

// A call made before Initialize has created the banner is dropped, not remembered for later.
void AppLovinAdsAdapter::ShowBanner() {
    if (_banner) {
        _banner->Show();
    }
}

void AppLovinAdsAdapter::HideBanner() {
    if (_banner) {
        _banner->Hide();
    }
}

engine::Rect AppLovinAdsAdapter::GetBannerLayout() const {
    return _banner ? _banner->Layout() : engine::Rect();
}

float AppLovinAdsAdapter::GetAdaptiveBannerHeight() const {
    AdMediationSdk* sdk = Sdk();
    return sdk ? sdk->GetAdaptiveBannerHeight() : 0.0f;
}

void AppLovinAdsAdapter::ShowDebugMenu() {
    if (AdMediationSdk* sdk = Sdk()) {
        sdk->ShowMediationDebugger();
    }
}

bool AppLovinAdsAdapter::HasUserConsent() const {
    AdMediationSdk* sdk = Sdk();
    return sdk && sdk->HasUserConsent();
}

}  // namespace game::Core::Services::Ads
