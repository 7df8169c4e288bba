/*
 * Holds the load, show and report cycle that interstitial and rewarded adverts share, with Format
 * choosing the SDK calls and the callback set. Load asks for a header bid the first time and then
 * has the mediation load; a failed load, a failed display and a dismissal each load again, to keep
 * an advert at hand. TryShow returns a task that Complete finishes when the advert is hidden,
 * fails to display or the lifetime ends.
 */
#include "game/Core/Services/Ads/AppLovin/AppLovinFullscreenAd.h"

#include <algorithm>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "vendors/ads/VideoAdRequest.h"

namespace game::Core::Services::Ads {

using vendors::ads::AdInfo;
using vendors::ads::AdMediationSdk;
using vendors::ads::ErrorInfo;

namespace {

constexpr const char* PREFIX = "ApplovinAdsAdapter: ";

// Adds the handler to the event chosen by the member pointer and returns the matching removal. The
// removal remembers which callback set was used, not a reference to it, and finds the event again
// in the SDK it is given, so it holds nothing that could dangle.
template <class E, class F>
std::function<void(AdMediationSdk&)> Subscribe(AdMediationSdk& sdk,
                                               E AdMediationSdk::FullscreenCallbacks::*event,
                                               AdMediationSdk::FullscreenCallbacks& callbacks, F&& handler) {
    const engine::EventHandle handle = (callbacks.*event).Add(std::forward<F>(handler));
    // The set is recognised by its address; anything other than the rewarded set is taken as the
    // interstitial one.
    const bool rewarded = &callbacks == &sdk.Rewarded;
    return [event, handle, rewarded](AdMediationSdk& owner) {
        ((rewarded ? owner.Rewarded : owner.Interstitial).*event).Remove(handle);
    };
}

}  // namespace

AppLovinFullscreenAd::AppLovinFullscreenAd(std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                                           AdMediationSdk& sdk, engine::CancellationToken lifetime,
                                           Texts texts)
    : BaseAppLovinAd(std::move(analyticsService), sdk), _texts(texts), _lifetime(std::move(lifetime)) {
    // If the game ends during a show, the waiting caller gets false instead of waiting for a
    // hidden event that may not come.
    _lifetimeEnd = _lifetime.Register([this] { Complete(false); });
}

AppLovinFullscreenAd::~AppLovinFullscreenAd() {
    // Disposed first, so the lifetime callback cannot reach an object that is being taken apart.
    _lifetimeEnd.Dispose();
    if (AdMediationSdk* sdk = Sdk()) {
        for (auto& unregister : _unregister) {
            unregister(*sdk);
        }
    }
}

AdMediationSdk::FullscreenCallbacks& AppLovinFullscreenAd::Callbacks(AdMediationSdk& sdk) const {
    return Format() == AdFormat::Rewarded ? sdk.Rewarded : sdk.Interstitial;
}

// Grows with the square of the failures up to the cap: before the cap applies, 1, 2 and 3 failures
// give 1, 4 and 9 seconds. The factors are converted to float before multiplying, so a large count
// does not overflow int.
float AppLovinFullscreenAd::RetryDelaySeconds(int failures) {
    if (failures <= 0) {
        return 0;
    }
    return std::min(static_cast<float>(failures) * static_cast<float>(failures), MAX_RETRY_DELAY_SECONDS);
}

// Called by the derived constructors and not by the base one: Format is virtual, and while the
// base is being built the derived answer is not available yet. Each handler ignores units other
// than _unitId, and each subscription leaves its removal in _unregister for the destructor.
void AppLovinFullscreenAd::Register() {
    AdMediationSdk* sdk = Sdk();
    if (!sdk) {
        return;
    }
    auto& callbacks = Callbacks(*sdk);
    using C = AdMediationSdk::FullscreenCallbacks;
    _unregister.push_back(
        Subscribe(*sdk, &C::OnAdLoadedEvent, callbacks, [this](const std::string& unit, const AdInfo&) {
            if (unit != _unitId) {
                return;
            }
            Send(_texts.loadedAction);
            engine::Log::Info("{0}{1} loading completed", PREFIX, _texts.name);
            // A success ends the back-off, so the next failure waits for the shortest delay again.
            _loadErrorsCount = 0;
        }));
    _unregister.push_back(Subscribe(*sdk, &C::OnAdLoadFailedEvent, callbacks,
                                    [this](const std::string& unit, const ErrorInfo& error) {
                                        if (unit != _unitId) {
                                            return;
                                        }
                                        Send(_texts.loadFailedAction);
                                        engine::Log::Info("{0}{1} loading failed with code {2}: {3}", PREFIX,
                                                          _texts.name, ToString(error.Code), error.Message);
                                        // Raised before Load, because LoadStart takes its delay
                                        // from this count: the first failure makes it 1, and the
                                        // retry waits by that instead of starting at once.
                                        ++_loadErrorsCount;
                                        Load(_unitId, _amazonAdUnitId);
                                    }));
    _unregister.push_back(Subscribe(*sdk, &C::OnAdDisplayFailedEvent, callbacks,
                                    [this](const std::string& unit, const ErrorInfo& error, const AdInfo&) {
                                        if (unit != _unitId) {
                                            return;
                                        }
                                        engine::Log::Info("{0}{1} failed to display with code {2}: {3}",
                                                          PREFIX, _texts.name, ToString(error.Code),
                                                          error.Message);
                                        // The caller waiting in TryShow gets false first; then a
                                        // replacement is loaded, since this advert was not used.
                                        Complete(false);
                                        Load(_unitId, _amazonAdUnitId);
                                    }));
    _unregister.push_back(
        Subscribe(*sdk, &C::OnAdClickedEvent, callbacks, [this](const std::string& unit, const AdInfo&) {
            if (unit != _unitId) {
                return;
            }
            engine::Log::Info("{0}{1} clicked", PREFIX, _texts.name);
            Send(std::string(_texts.name) + "_clicked");
        }));
    _unregister.push_back(
        Subscribe(*sdk, &C::OnAdHiddenEvent, callbacks, [this](const std::string& unit, const AdInfo&) {
            if (unit != _unitId) {
                return;
            }
            engine::Log::Info("{0}{1} dismissed", PREFIX, _texts.name);
            Send(_texts.hiddenAction);
            // Virtual, so the rewarded advert can answer by its reward. It finishes the current
            // show before the next load begins.
            OnHidden();
            Load(_unitId, _amazonAdUnitId);
        }));
    _unregister.push_back(Subscribe(*sdk, &C::OnAdRevenuePaidEvent, callbacks,
                                    [this](const std::string& unit, const AdInfo& info) {
                                        if (unit == _unitId) {
                                            ReportRevenue(unit, info);
                                        }
                                    }));
    // Only the rewarded advert reports its display through this event.
    if (Format() == AdFormat::Rewarded) {
        _unregister.push_back(Subscribe(*sdk, &C::OnAdDisplayedEvent, callbacks,
                                        [this](const std::string& unit, const AdInfo&) {
                                            if (unit != _unitId) {
                                                return;
                                            }
                                            engine::Log::Info("{0}rewarded displayed", PREFIX);
                                            Send("rewarded_shown");
                                        }));
    }
}

void AppLovinFullscreenAd::OnHidden() {
    Complete(Result());
}

// Ends the current show, if there is one. Several events can try to end the same show, such as a
// hidden advert and the end of the lifetime; the first one gives the answer and the others find
// nothing to complete.
void AppLovinFullscreenAd::Complete(bool shown) {
    if (!_showCompletion) {
        return;
    }
    // The source is moved out of the member before the result is set. Setting it may resume the
    // caller at once, and a new TryShow from there must not find the old show still in progress.
    engine::TaskCompletionSource<bool> completion = *_showCompletion;
    _showCompletion.reset();
    completion.TrySetResult(shown);
}

// The SDK has separate calls for each kind of advert. The value is set for the stored _unitId, so
// Load has to store that id before it asks for a bid.
void AppLovinFullscreenAd::SetLocalExtra(const std::string& key, std::any value) const {
    AdMediationSdk* sdk = Sdk();
    if (!sdk) {
        return;
    }
    if (Format() == AdFormat::Rewarded) {
        sdk->SetRewardedAdLocalExtraParameter(_unitId, key, std::move(value));
    } else {
        sdk->SetInterstitialLocalExtraParameter(_unitId, key, std::move(value));
    }
}

// Only the first load asks for a header bid; later ones, retries included, go straight to the
// mediation. The bidding id is therefore taken from the first call, and the argument is ignored
// afterwards.
void AppLovinFullscreenAd::Load(const std::string& unitId, const std::string& amazonUnitId) {
    _unitId = unitId;
    if (_isFistLoad) {
        _amazonAdUnitId = amazonUnitId;
        // Cleared before the request, so even a request that throws is not tried again on the next
        // load.
        _isFistLoad = false;
        try {
            // The callbacks test their own copy of the token before touching this, because the bid
            // may be answered after the lifetime has ended.
            const engine::CancellationToken lifetime = _lifetime;
            vendors::ads::VideoAdRequest(320, 480, _amazonAdUnitId)
                .Load(
                    [this, lifetime](const vendors::ads::BidResponse& response) {
                        if (!lifetime.IsCancellationRequested()) {
                            SetLocalExtra("amazon_ad_response", response);
                            StartLoading();
                        }
                    },
                    [this, lifetime](const vendors::ads::BidError& error) {
                        if (!lifetime.IsCancellationRequested()) {
                            SetLocalExtra("amazon_ad_error", error);
                            // A refused bid still leads to a load; the error is passed along as a
                            // parameter.
                            StartLoading();
                        }
                    });
            // Loading now starts from one of the callbacks. Falling through would start it a
            // second time, without the bid.
            return;
        } catch (const std::exception&) {
            // No bid: the mediation loads on its own.
        }
    }
    StartLoading();
}

// Nobody awaits the load; its outcome arrives through the loaded and load-failed events.
void AppLovinFullscreenAd::StartLoading() {
    LoadStart().Forget();
}

engine::Task<> AppLovinFullscreenAd::LoadStart() {
    const engine::CancellationToken lifetime = _lifetime;
    engine::Log::Info("{0}inter loading start", PREFIX);
    Send("inter_load_start");
    // With no failures counted the load goes ahead without a delay.
    if (_loadErrorsCount > 0) {
        const engine::WaitStatus status =
            co_await engine::DelayUnscaled(RetryDelaySeconds(_loadErrorsCount), lifetime).NoThrow();
        // Cancelled means the lifetime is over, so the routine leaves without touching any member
        // again.
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
    }
    // Looked up after the delay and not before, since the SDK may have gone in the meantime.
    AdMediationSdk* sdk = Sdk();
    if (!sdk) {
        co_return;
    }
    if (Format() == AdFormat::Rewarded) {
        sdk->LoadRewardedAd(_unitId);
    } else {
        sdk->LoadInterstitial(_unitId);
    }
}

bool AppLovinFullscreenAd::IsReady(const std::string& unitId) const {
    AdMediationSdk* sdk = Sdk();
    if (!sdk) {
        return false;
    }
    return Format() == AdFormat::Rewarded ? sdk->IsRewardedAdReady(unitId) : sdk->IsInterstitialReady(unitId);
}

engine::Task<bool> AppLovinFullscreenAd::TryShow(const std::string& unitId) {
    if (_showCompletion) {
        // A second tap while the advert shows: the first show keeps its answer.
        engine::Log::Info("{0}{1} is already showing", PREFIX, _texts.name);
        return engine::Task<bool>::FromResult(false);
    }
    // IsReady is false when there is no SDK, so passing this test also means that the pointer
    // fetched below is not null.
    if (_lifetime.IsCancellationRequested() || !IsReady(unitId)) {
        return engine::Task<bool>::FromResult(false);
    }
    _showCompletion.emplace();
    // The task is taken before the SDK is told to show. If the SDK reports a failure from inside
    // that call, Complete clears _showCompletion, and there would be nothing left to take the task
    // from.
    engine::Task<bool> task = _showCompletion->GetTask();
    Send(_texts.showAction);
    AdMediationSdk* sdk = Sdk();
    if (Format() == AdFormat::Rewarded) {
        sdk->ShowRewardedAd(unitId);
    } else {
        sdk->ShowInterstitial(unitId);
    }
    return task;
}

AppLovinInterstitial::AppLovinInterstitial(std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                                           AdMediationSdk& sdk, engine::CancellationToken lifetime)
    : AppLovinFullscreenAd(
          std::move(analyticsService), sdk, std::move(lifetime),
          Texts{"inter", "inter_load_success", "inter_load_fail", "inter_show", "inter_shown"}) {
    Register();
}

AppLovinRewarded::AppLovinRewarded(std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                                   AdMediationSdk& sdk, engine::CancellationToken lifetime)
    : AppLovinFullscreenAd(std::move(analyticsService), sdk, std::move(lifetime),
                           Texts{"rewarded", "rewarded_load_success", "rewarded_load_fail", "rewarded_show",
                                 "rewarded_closed"}) {
    Register();
    // The reward only sets a flag here; the caller gets its answer when the advert is hidden. This
    // event is subscribed apart from Register because interstitials have no use for it.
    const engine::EventHandle handle = sdk.Rewarded.OnAdReceivedRewardEvent.Add(
        [this](const std::string&, const vendors::ads::Reward& reward, const AdInfo&) {
            engine::Log::Info("ApplovinAdsAdapter: reward received {0}", reward.ToString());
            _isRewarded = true;
        });
    _unregister.push_back(
        [handle](AdMediationSdk& owner) { owner.Rewarded.OnAdReceivedRewardEvent.Remove(handle); });
}

// Answers true only if a reward came before the advert was hidden. The flag is cleared before
// Complete, which may resume the caller, so a reward earned in one advert does not count for the
// next: a full view gives true, and closing the following advert early gives false.
void AppLovinRewarded::OnHidden() {
    const bool rewarded = _isRewarded;
    _isRewarded = false;
    Complete(rewarded);
}

}  // namespace game::Core::Services::Ads
