/*
 * Simulates bidding by waiting out a delay and then answering one of two callbacks according to
 * the settings. Each new instance takes over g_current and remembers the one before it;
 * destruction hands the role back and cancels bids still waiting. Initialize must come before
 * RequestBid, while the settings and the network info can be reached at any time.
 */
#include "vendors/ads/HeaderBiddingSdk.h"

#include <stdexcept>

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Log.h"
#include "engine/http/SecretMask.h"

namespace vendors::ads {

namespace {

HeaderBiddingSdk* g_current = nullptr;

engine::Task<> After(float seconds, engine::CancellationToken token, std::function<void()> action) {
    // The parameters are taken by value so that the coroutine frame owns the action until the wait
    // ends.
    co_await engine::DelayUnscaled(seconds, token);
    action();
}

}  // namespace

class HeaderBiddingSdk::Impl {
public:
    AdsSimulationSettings Settings;
    engine::CancellationTokenSource Cancel;
    bool Initialized = false;
    AdNetworkInfo Network;
    int Bids = 0;

    explicit Impl(AdsSimulationSettings settings) : Settings(std::move(settings)) {}
};

HeaderBiddingSdk::HeaderBiddingSdk(AdsSimulationSettings settings)
    : _impl(std::make_unique<Impl>(std::move(settings))), _previous(g_current) {
    g_current = this;
}

HeaderBiddingSdk::~HeaderBiddingSdk() {
    // Waiting bids hold a raw pointer to Impl, so they are cancelled before Impl is freed.
    _impl->Cancel.Cancel();
    // An instance that is no longer current leaves g_current alone.
    if (g_current == this) {
        g_current = _previous;
    }
}

HeaderBiddingSdk* HeaderBiddingSdk::Current() {
    return g_current;
}

AdsSimulationSettings& HeaderBiddingSdk::Settings() {
    return _impl->Settings;
}

void HeaderBiddingSdk::Initialize(const std::string& appKey) {
    if (appKey.empty()) {
        throw std::invalid_argument("header bidding: the app key is empty");
    }
    _impl->Initialized = true;
    DebugLog("initialised with app key " + engine::MaskSecret(appKey));
}

bool HeaderBiddingSdk::IsInitialized() const {
    return _impl->Initialized;
}

void HeaderBiddingSdk::SetAdNetworkInfo(AdNetworkInfo info) {
    _impl->Network = info;
}

AdNetworkInfo HeaderBiddingSdk::GetAdNetworkInfo() const {
    return _impl->Network;
}

void HeaderBiddingSdk::DebugLog(std::string_view message) {
    engine::Log::Info("[HeaderBidding] {0}", std::string(message));
}

void HeaderBiddingSdk::RequestBid(const std::string& slotId, int width, int height, OnSuccess onSuccess,
                                  OnFailure onFailure) {
    if (!_impl->Initialized) {
        throw std::logic_error("header bidding: request before Initialize");
    }
    // Numbers start at 1 and failed bids use one too: a failure followed by a success answers with
    // "sim_pp_2".
    const int bid = ++_impl->Bids;
    After(_impl->Settings.BidDelaySeconds, _impl->Cancel.Token(),
          [impl = _impl.get(), slotId, width, height, bid, onSuccess = std::move(onSuccess),
           onFailure = std::move(onFailure)] {
              // The outcome is read when the delay ends, so a settings change made during the wait
              // counts; the delay itself was fixed at the request.
              if (impl->Settings.BidSucceeds) {
                  if (onSuccess) {
                      onSuccess(BidResponse{slotId, width, height, "sim_pp_" + std::to_string(bid)});
                  }
              } else if (onFailure) {
                  onFailure(BidError{impl->Settings.BidErrorCode, impl->Settings.BidErrorMessage});
              }
          })
        .Forget();
}

}  // namespace vendors::ads
