#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "vendors/ads/AdInfo.h"
#include "vendors/ads/AdsSimulationSettings.h"
#include "vendors/ads/BannerPosition.h"
#include "vendors/ads/ErrorInfo.h"
#include "vendors/ads/Reward.h"
#include "vendors/ads/SdkConfiguration.h"

namespace vendors::ads {

// The ad-mediation SDK, simulated: interstitial, rewarded and banner units. One is current at a time
// (constructing one makes it current; destroying it restores the previous one). Every callback comes on
// the main thread, from the frame loop's tasks, after the delays of the settings (unscaled game time).
// A full-screen advert shows for ShowDurationSeconds, then closes by itself. While a runtime is current,
// a showing advert covers the game with its panel (FullscreenAdPanel, whose close button does
// CloseFullscreenAd) and a showing banner puts up its strip (BannerPanel); headless they exist alike.
class AdMediationSdk {
public:
    // Callbacks of the full-screen formats; OnAdReceivedRewardEvent is raised for rewarded adverts only.
    struct FullscreenCallbacks {
        engine::Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
        engine::Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
        engine::Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
        engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
        engine::Event<const std::string&, const AdInfo&> OnAdClickedEvent;
        engine::Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
        engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
        engine::Event<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
    };
    struct BannerCallbacks {
        engine::Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
        engine::Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
        engine::Event<const std::string&, const AdInfo&> OnAdClickedEvent;
        engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    };

    explicit AdMediationSdk(AdsSimulationSettings settings = {});
    ~AdMediationSdk();
    AdMediationSdk(const AdMediationSdk&) = delete;
    AdMediationSdk& operator=(const AdMediationSdk&) = delete;

    static AdMediationSdk* Current();
    AdsSimulationSettings& Settings();

    // ---- the SDK
    void SetSdkKey(const std::string& key);
    void InitializeSdk();
    bool IsInitialized() const;
    engine::Event<const SdkConfiguration&> OnSdkInitializedEvent;
    bool IsTablet() const;
    // Height in density-independent pixels of an adaptive banner as wide as `width` pixels (< 0: the screen).
    float GetAdaptiveBannerHeight(float width = -1) const;
    void ShowMediationDebugger();
    bool HasUserConsent() const;

    // ---- interstitials
    FullscreenCallbacks Interstitial;
    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit, const std::string& placement = {});
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key, std::any value);

    // ---- rewarded adverts
    FullscreenCallbacks Rewarded;
    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit, const std::string& placement = {});
    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key, std::any value);

    // ---- banners
    BannerCallbacks Banner;
    // Creates the banner and starts loading it; it stays hidden until ShowBanner.
    void CreateBanner(const std::string& unit, BannerPosition position);
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, std::any value);
    void SetBannerBackgroundColor(const std::string& unit, const engine::Color& color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    // The banner's rectangle in screen pixels (origin top-left); empty when there is no such banner.
    engine::Rect GetBannerLayout(const std::string& unit) const;

    // ---- what the simulation saw (for tests and the debugger)
    bool IsBannerShowing(const std::string& unit) const;
    bool IsShowingFullscreenAd() const;
    // Ends the full-screen advert now, as the player's close button does.
    void CloseFullscreenAd();
    const std::map<std::string, std::any>& LocalExtraParameters(const std::string& unit) const;
    const std::map<std::string, std::string>& ExtraParameters(const std::string& unit) const;
    engine::Color BannerBackgroundColor(const std::string& unit) const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
    AdMediationSdk* _previous = nullptr;
};

}  // namespace vendors::ads
