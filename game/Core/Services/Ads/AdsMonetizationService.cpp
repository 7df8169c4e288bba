/*
 * Puts rules in front of the advert service: refused placements, counted banner requests and a
 * temporary no-ads window. Bootstrap loads the refused list, shows the banner and resumes a window
 * stored by an earlier run. The window lives in two places, an end time in preferences and a
 * pending delay in memory, and each new delay replaces the last. `_switchedOffByWindow` links
 * them: only when it is still set does the end of the delay switch adverts on.
 */
#include "game/Core/Services/Ads/AdsMonetizationService.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/async/Wait.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"

namespace game::Core::Services::Ads {

// The pending ReEnable uses this object after its wait; once cancelled, it returns before touching
// a member.
AdsMonetizationService::~AdsMonetizationService() {
    if (_adsEnablingCancellationTokenSource) {
        _adsEnablingCancellationTokenSource->Cancel();
    }
}

void AdsMonetizationService::Bootstrap() {
    _cappedPlacements.clear();
    try {
        const std::string text =
            Get<RemoteConfig::IRemoteConfigService>()->Get(RemoteConfig::RemoteKeys::RestrictedAdsPlacements);
        _cappedPlacements = engine::JsonCodec::Decode<std::vector<std::string>>(text);
    } catch (const std::exception& error) {
        engine::Log::Warning(
            "AdsMonetization: \"restrictedAdsPlacements\" does not decode ({0}); nothing is capped",
            error.what());
        _cappedPlacements.clear();
    }
    ShowBanner();
    const double remaining = (GetWindowEnd() - engine::Clock::UtcNow()).TotalMilliseconds();
    if (remaining > 0) {
        auto ads = Get<IAdsService>();
        // If adverts are already off, the flag stays clear and the end of the window will leave
        // them off. The call goes to the advert service directly, because this class's own
        // SetAdsEnabled would clear the flag.
        if (ads->IsAdsEnabled()) {
            ads->SetAdsEnabled(false);
            _switchedOffByWindow = true;
        }
        EnableAdsAfterDelay(std::floor(remaining));
    }
}

std::optional<engine::DateTime> AdsMonetizationService::StoredWindowEnd() const {
    const std::string text = Get<engine::Preferences>()->GetString(TEMP_TIME);
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t ms = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    // The whole text must be one number, so "12abc" is refused although it starts with digits. The
    // range is checked before the conversion to a date.
    if (error != std::errc() || end != text.data() + text.size() ||
        ms < engine::DateTime::MinUnixMilliseconds || ms > engine::DateTime::MaxUnixMilliseconds) {
        // Long text is cut for the log: 30 characters appear as the first 24 and "...".
        engine::Log::Warning(
            "AdsMonetization: the stored end of the no-ads window is unreadable ({0}); no window",
            text.size() > 24 ? text.substr(0, 24) + "..." : text);
        return std::nullopt;
    }
    return engine::DateTime::FromUnixMilliseconds(ms);
}

engine::DateTime AdsMonetizationService::GetWindowEnd() const {
    // With no readable end the window counts as ending now, so it adds nothing to a new one.
    return StoredWindowEnd().value_or(engine::Clock::UtcNow());
}

void AdsMonetizationService::DisableAdsTemp(double hours) {
    auto ads = Get<IAdsService>();
    // A second window finds adverts already off and leaves the flag as it was, so it still
    // remembers that the first one switched them off.
    if (ads->IsAdsEnabled()) {
        ads->SetAdsEnabled(false);
        _switchedOffByWindow = true;
    }
    const engine::DateTime now = engine::Clock::UtcNow();
    // Windows add up, but an end in the past counts from now. At 12:00 with a stored end of 14:00,
    // two more hours give 16:00 and a delay of four hours.
    engine::DateTime end = std::max(GetWindowEnd(), now);
    end = end + engine::TimeSpan::FromHours(hours);
    Get<engine::Preferences>()->SetString(TEMP_TIME, std::to_string(end.ToUnixMilliseconds()));
    EnableAdsAfterDelay(std::trunc((end - now).TotalMilliseconds()));
}

void AdsMonetizationService::EnableAdsAfterDelay(double milliseconds) {
    // Cancels the earlier delay first, or it would switch adverts on at the old, shorter end.
    if (_adsEnablingCancellationTokenSource) {
        _adsEnablingCancellationTokenSource->Cancel();
        _adsEnablingCancellationTokenSource->Dispose();
    }
    // Linked to the lifetime's token, so the delay ends with that lifetime as well as through this
    // source.
    _adsEnablingCancellationTokenSource =
        engine::CancellationTokenSource::CreateLinked({Get<engine::Lifetime>()->Token()});
    ReEnable(milliseconds, _adsEnablingCancellationTokenSource->Token()).Forget();
}

engine::Task<> AdsMonetizationService::ReEnable(double milliseconds, engine::CancellationToken token) {
    const float seconds = static_cast<float>(std::max(0.0, milliseconds) / 1000.0);
    // NoThrow turns a cancellation into a status, so a replaced delay ends quietly here.
    const engine::WaitStatus status = co_await engine::DelayUnscaled(seconds, token).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    if (_switchedOffByWindow) {
        _switchedOffByWindow = false;
        Get<IAdsService>()->SetAdsEnabled(true);
        engine::Log::Info("AdsMonetization: the no-ads window has ended");
    }
}

bool AdsMonetizationService::IsAdsEnabled() const {
    return Get<IAdsService>()->IsAdsEnabled();
}

bool AdsMonetizationService::IsBannerActive() const {
    return Get<IAdsService>()->IsBannerActive().Value();
}

void AdsMonetizationService::SetAdsEnabled(bool isEnabled) {
    // A caller's choice (a bought no-ads) is not the window's to undo.
    _switchedOffByWindow = false;
    Get<IAdsService>()->SetAdsEnabled(isEnabled);
}

// Hides are counted so that several callers can each hold the banner down. After two hides the
// first show only lowers the count to 1, and the second reaches 0 and shows it.
void AdsMonetizationService::HideBanner() {
    Get<IAdsService>()->HideBanner();
    ++_bannerHideRequests;
}

void AdsMonetizationService::ShowBanner() {
    // A show without a matching hide leaves the count at 0, so it cannot cancel out a later hide.
    if (_bannerHideRequests > 0) {
        --_bannerHideRequests;
    }
    if (_bannerHideRequests == 0) {
        Get<IAdsService>()->ShowBanner();
    }
}

bool AdsMonetizationService::IsPlacementAvailable(std::string_view placement) const {
    return std::find(_cappedPlacements.begin(), _cappedPlacements.end(), placement) ==
           _cappedPlacements.end();
}

engine::Task<bool> AdsMonetizationService::TryShowInterstitial(std::string_view placement) {
    // A refused placement stops here: the advert service is not asked and no event is sent.
    if (!IsPlacementAvailable(placement)) {
        co_return false;
    }
    // Copied before the wait, since the view's characters may be gone by the time the advert has
    // finished.
    const std::string name(placement);
    auto ads = Get<IAdsService>();
    const bool shown = co_await ads->TryShowInterstitial();
    if (!shown) {
        co_return false;
    }
    Get<Analytics::IAnalyticsService>()->TrackEvent("inter_with_placement", "shown",
                                                    Analytics::EventParameters{{"placement", name}});
    co_return true;
}

// Follows the same steps as the interstitial with a placement, but reports under its own event
// category.
engine::Task<bool> AdsMonetizationService::TryShowRewarded(std::string_view placement) {
    if (!IsPlacementAvailable(placement)) {
        co_return false;
    }
    const std::string name(placement);
    auto ads = Get<IAdsService>();
    const bool shown = co_await ads->TryShowRewarded();
    if (!shown) {
        co_return false;
    }
    Get<Analytics::IAnalyticsService>()->TrackEvent("reward_with_placement", "shown",
                                                    Analytics::EventParameters{{"placement", name}});
    co_return true;
}

engine::Task<bool> AdsMonetizationService::TryShowInterstitial() {
    return Get<IAdsService>()->TryShowInterstitial();
}

engine::Task<bool> AdsMonetizationService::TryShowRewarded() {
    return Get<IAdsService>()->TryShowRewarded();
}

}  // namespace game::Core::Services::Ads
