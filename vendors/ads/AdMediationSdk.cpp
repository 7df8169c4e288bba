/*
 * Simulates an ad-mediation SDK with timers: the public methods pass to Impl, which keeps a state
 * record for each unit and format and one record for the full-screen advert on screen. A load or
 * show changes that state, then Later queues the outcome chosen by the settings, with its events.
 * Loads work only once the delay of InitializeSdk is over, and a full-screen show uses up the
 * loaded advert, so the next show needs a new load. A banner's panel instead follows from created,
 * visible and ready together, whichever comes last. The destructor cancels the queued work.
 */
#include "vendors/ads/AdMediationSdk.h"

#include <functional>
#include <optional>

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/http/SecretMask.h"
#include "vendors/ads/BannerFrame.h"
#include "vendors/ads/BannerPanel.h"
#include "vendors/ads/FullscreenAdPanel.h"
#include "vendors/overlay/OverlayPanel.h"

namespace vendors::ads {

namespace {

AdMediationSdk* g_current = nullptr;

constexpr float PHONE_BANNER_DP = 50;
constexpr float TABLET_BANNER_DP = 90;
constexpr float PHONE_BANNER_WIDTH_DP = 320;
constexpr float TABLET_BANNER_WIDTH_DP = 728;

// The parameters are taken by value because the coroutine outlives the call: its frame must hold
// the token and the action until the delay ends.
engine::Task<> After(float seconds, engine::CancellationToken token, std::function<void()> action) {
    co_await engine::DelayUnscaled(seconds, token);
    action();
}

// The values index Impl::Units, which has three slots, so a new format needs a larger array as
// well as new cases in the switches.
enum class Format { Interstitial, Rewarded, Banner };

const char* FormatLabel(Format f) {
    switch (f) {
        case Format::Interstitial:
            return "INTER";
        case Format::Rewarded:
            return "REWARDED";
        case Format::Banner:
            return "BANNER";
    }
    return "";
}

// State of one unit in one format. A load may start while Loading and Ready are both false; a show
// clears Ready for the full-screen formats, while a banner once loaded keeps it.
struct Unit {
    bool Loading = false;
    bool Ready = false;
    std::map<std::string, std::any> LocalExtras;
    std::map<std::string, std::string> Extras;
    // banners
    bool Created = false;
    bool Visible = false;
    bool RevenuePaid = false;
    BannerPosition Position = BannerPosition::TopCenter;
    engine::Color Background{0, 0, 0, 0};
    std::unique_ptr<BannerPanel> Panel;  // while shown, when there is a runtime to show it in
};

const std::map<std::string, std::any> NO_LOCAL_EXTRAS;
const std::map<std::string, std::string> NO_EXTRAS;

}  // namespace

class AdMediationSdk::Impl {
public:
    AdMediationSdk& Sdk;
    AdsSimulationSettings Settings;
    engine::CancellationTokenSource Cancel;
    bool Initializing = false;
    bool Initialized = false;
    // Entries are added and never erased, and std::map keeps references valid on insertion, so a
    // Unit& survives handlers that touch other units.
    std::map<std::string, Unit> Units[3];

    // One record serves both full-screen formats, so an interstitial on screen blocks a rewarded
    // advert too.
    struct Showing {
        bool Active = false;
        Format Kind = Format::Interstitial;
        std::string UnitId;
        AdInfo Info;
        // Goes up at each show and at each finish, so a queued callback can tell that its show is
        // over. The first show gets 1, its end makes 2 and the next show gets 3, so timers holding
        // 1 do nothing.
        int Generation = 0;
    } Show;
    std::unique_ptr<FullscreenAdPanel> Panel;

    Impl(AdMediationSdk& sdk, AdsSimulationSettings settings) : Sdk(sdk), Settings(std::move(settings)) {}

    void Later(float seconds, std::function<void()> action) {
        After(seconds, Cancel.Token(), std::move(action)).Forget();
    }

    // Creates the unit on first use, so parameters can be set before a load. Find returns null
    // instead and leaves the map as it was, which the queries rely on.
    Unit& Get(Format f, const std::string& unit) { return Units[static_cast<int>(f)][unit]; }
    Unit* Find(Format f, const std::string& unit) {
        auto& map = Units[static_cast<int>(f)];
        auto it = map.find(unit);
        return it == map.end() ? nullptr : &it->second;
    }
    const Unit* Find(Format f, const std::string& unit) const {
        const auto& map = Units[static_cast<int>(f)];
        auto it = map.find(unit);
        return it == map.end() ? nullptr : &it->second;
    }

    // Returns a reference into the live settings, so a change made through Settings() counts for
    // whatever reads it next.
    const AdUnitBehaviour& Behaviour(Format f) const {
        switch (f) {
            case Format::Interstitial:
                return Settings.Interstitial;
            case Format::Rewarded:
                return Settings.Rewarded;
            case Format::Banner:
                return Settings.Banner;
        }
        return Settings.Interstitial;
    }

    AdInfo Info(Format f, const std::string& unit, const std::string& placement = {}) const {
        AdInfo info;
        info.AdUnitIdentifier = unit;
        info.AdFormat = FormatLabel(f);
        info.NetworkName = Settings.NetworkName;
        info.NetworkPlacement = unit + "-placement";
        info.Placement = placement;
        info.Revenue = Settings.Revenue;
        return info;
    }

    // Every format but Rewarded ends at Interstitial, so callers must deal with banners first.
    FullscreenCallbacks& Callbacks(Format f) {
        return f == Format::Rewarded ? Sdk.Rewarded : Sdk.Interstitial;
    }

    // Starts a load unless one is running or an advert is waiting. The outcome is chosen when the
    // delay ends, so settings changed meanwhile still count.
    void Load(Format f, const std::string& unit) {
        if (!Initialized) {
            engine::Log::Warning("Ad mediation: load of {0} before the SDK was initialised", unit);
            // No unit state changes here, so a load after initialisation starts normally.
            Later(0, [this, f, unit] {
                LoadFailed(f, unit, {ErrorCode::Unspecified, "SDK not initialised"});
            });
            return;
        }
        Unit& u = Get(f, unit);
        if (u.Loading || u.Ready) {
            return;
        }
        u.Loading = true;
        Later(Settings.LoadDelaySeconds, [this, f, unit] {
            // Loading is cleared first for both outcomes; otherwise a unit that failed could never
            // be loaded again.
            Unit& state = Get(f, unit);
            state.Loading = false;
            const auto& behaviour = Behaviour(f);
            if (behaviour.Load == LoadOutcome::Fail) {
                LoadFailed(f, unit, {behaviour.LoadError, behaviour.LoadErrorMessage});
                return;
            }
            state.Ready = true;
            state.RevenuePaid = false;
            const AdInfo info = Info(f, unit);
            if (f == Format::Banner) {
                Sdk.Banner.OnAdLoadedEvent.Raise(unit, info);
                // Covers a ShowBanner that came before the load finished. Visible is read after
                // the event: if a handler there called ShowBanner, the revenue is already paid and
                // PayBanner returns at once.
                if (state.Visible) {
                    PayBanner(unit, state);
                }
                RefreshBannerPanel(unit, state, false);
            } else {
                Callbacks(f).OnAdLoadedEvent.Raise(unit, info);
            }
        });
    }

    void LoadFailed(Format f, const std::string& unit, const ErrorInfo& error) {
        if (f == Format::Banner) {
            Sdk.Banner.OnAdLoadFailedEvent.Raise(unit, error);
        } else {
            Callbacks(f).OnAdLoadFailedEvent.Raise(unit, error);
        }
    }

    void PayBanner(const std::string& unit, Unit& state) {
        if (state.RevenuePaid) {
            return;
        }
        // Set before raising, so a handler that calls ShowBanner again cannot make the revenue
        // count twice.
        state.RevenuePaid = true;
        const AdInfo info = Info(Format::Banner, unit);
        Sdk.Banner.OnAdRevenuePaidEvent.Raise(unit, info);
        if (Settings.Banner.Clicked) {
            Sdk.Banner.OnAdClickedEvent.Raise(unit, info);
        }
    }

    // Works out the place from the current state on each call. A phone banner at density 3 is 320
    // * 3 = 960 by 50 * 3 = 150 pixels, and TopCenter gives the anchors 0.5 and 1, the vertical
    // one counting from the bottom.
    BannerFrame Frame(const Unit& u) const {
        const float density = engine::Screen::ScaledDensity();
        const auto adaptive = u.Extras.find("adaptive_banner");
        BannerFrame frame;
        // Only the exact text true turns this on; a missing key or another spelling leaves it off.
        frame.FullWidth = adaptive != u.Extras.end() && adaptive->second == "true";
        frame.Width = (Settings.IsTablet ? TABLET_BANNER_WIDTH_DP : PHONE_BANNER_WIDTH_DP) * density;
        frame.Height = Sdk.GetAdaptiveBannerHeight() * density;
        switch (u.Position) {
            case BannerPosition::TopLeft:
            case BannerPosition::CenterLeft:
            case BannerPosition::BottomLeft:
                frame.AnchorX = 0;
                break;
            case BannerPosition::TopRight:
            case BannerPosition::CenterRight:
            case BannerPosition::BottomRight:
                frame.AnchorX = 1;
                break;
            default:
                frame.AnchorX = 0.5f;
                break;
        }
        switch (u.Position) {
            case BannerPosition::Centered:
            case BannerPosition::CenterLeft:
            case BannerPosition::CenterRight:
                frame.AnchorY = 0.5f;
                break;
            case BannerPosition::BottomLeft:
            case BannerPosition::BottomCenter:
            case BannerPosition::BottomRight:
                frame.AnchorY = 0;
                break;
            default:
                frame.AnchorY = 1;
                break;
        }
        return frame;
    }

    // Puts the banner's panel on screen while it shows (anew when `rebuild`), and takes it away otherwise.
    void RefreshBannerPanel(const std::string& unit, Unit& u, bool rebuild) {
        const bool showing = u.Created && u.Visible && u.Ready;
        // The frame is handed over only when a panel is built, so a change of position or extras
        // must discard the old one first. Without rebuild an existing panel stays.
        if (!showing || rebuild) {
            u.Panel.reset();
        }
        // Without a runtime the panel stays null, yet the banner still counts as showing.
        if (showing && !u.Panel && overlay::OverlayPanel::CanShow()) {
            u.Panel = std::make_unique<BannerPanel>(unit, Frame(u), u.Background, Settings.NetworkName);
        }
    }

    void ShowFullscreen(Format f, const std::string& unit, const std::string& placement) {
        const AdInfo info = Info(f, unit, placement);
        const auto fail = [this, f, unit, info](ErrorCode code, std::string message) {
            Later(0, [this, f, unit, info, code, message] {
                Callbacks(f).OnAdDisplayFailedEvent.Raise(unit, ErrorInfo{code, message}, info);
            });
        };
        Unit& u = Get(f, unit);
        // Checked before Ready is cleared, so a refused show keeps its advert for later.
        if (Show.Active) {
            fail(ErrorCode::FullscreenAdAlreadyShowing, "Another advert is showing");
            return;
        }
        if (!u.Ready) {
            fail(ErrorCode::FullscreenAdNotReady, "No advert is ready");
            return;
        }
        u.Ready = false;  // an advert shows once
        const auto& behaviour = Behaviour(f);
        // Ready is already cleared here, so a display failure costs the advert and needs a new
        // load.
        if (behaviour.Show == ShowOutcome::DisplayFail) {
            fail(behaviour.DisplayError, behaviour.DisplayErrorMessage);
            return;
        }
        Show.Active = true;
        Show.Kind = f;
        Show.UnitId = unit;
        Show.Info = info;
        const int generation = ++Show.Generation;
        if (overlay::OverlayPanel::CanShow()) {
            std::optional<Reward> reward;
            if (f == Format::Rewarded) {
                reward = Reward{Settings.RewardLabel, Settings.RewardAmount};
            }
            Panel = std::make_unique<FullscreenAdPanel>(info, reward, [this] { Finish(false); });
        }
        engine::Log::Info("Ad mediation: showing {0} {1} ({2})", FormatLabel(f), unit,
                          placement.empty() ? std::string("no placement") : placement);
        // An advert closed before this runs raises neither event, only OnAdHiddenEvent.
        Later(0, [this, f, unit, info, generation] {
            if (Show.Generation != generation) {
                return;
            }
            auto& callbacks = Callbacks(f);
            callbacks.OnAdDisplayedEvent.Raise(unit, info);
            callbacks.OnAdRevenuePaidEvent.Raise(unit, info);
        });
        const float duration = Settings.ShowDurationSeconds;
        if (behaviour.Clicked) {
            // With a duration of 2 seconds the click comes after 1, provided the advert is still
            // on screen.
            Later(duration / 2, [this, f, unit, info, generation] {
                if (Show.Generation == generation && Show.Active) {
                    Callbacks(f).OnAdClickedEvent.Raise(unit, info);
                }
            });
        }
        const bool early = behaviour.Show == ShowOutcome::CloseEarly;
        // CloseEarly ends at half time and counts as not watched: with 2 seconds, the advert
        // closes after 1 without a reward.
        Later(early ? duration / 2 : duration, [this, generation, early] {
            if (Show.Generation == generation && Show.Active) {
                Finish(!early);
            }
        });
    }

    // Ends the advert on screen; a rewarded one grants its reward only when watched to the end.
    void Finish(bool watched) {
        // The timer and the close button can both ask for the end; the second call finds nothing
        // active, so OnAdHiddenEvent comes once per show.
        if (!Show.Active) {
            return;
        }
        // Cleared before the events, so handlers already see no advert showing, and the new
        // generation silences the remaining timers.
        Show.Active = false;
        ++Show.Generation;
        Panel.reset();  // before the callbacks, which may show the next advert
        auto& callbacks = Callbacks(Show.Kind);
        // A reward comes before OnAdHiddenEvent, so a listener can settle the outcome when the
        // advert is hidden.
        if (Show.Kind == Format::Rewarded && watched) {
            callbacks.OnAdReceivedRewardEvent.Raise(
                Show.UnitId, Reward{Settings.RewardLabel, Settings.RewardAmount}, Show.Info);
        }
        callbacks.OnAdHiddenEvent.Raise(Show.UnitId, Show.Info);
    }
};

// The former current instance is read before the body replaces it, so that the destructor can put
// it back.
AdMediationSdk::AdMediationSdk(AdsSimulationSettings settings)
    : _impl(std::make_unique<Impl>(*this, std::move(settings))), _previous(g_current) {
    g_current = this;
}

AdMediationSdk::~AdMediationSdk() {
    // Queued actions hold raw pointers to Impl, so they are cancelled while it still exists.
    _impl->Cancel.Cancel();
    if (g_current == this) {
        g_current = _previous;
    }
}

AdMediationSdk* AdMediationSdk::Current() {
    return g_current;
}

AdsSimulationSettings& AdMediationSdk::Settings() {
    return _impl->Settings;
}

// The key is only logged in masked form and not kept; initialisation does not depend on it.
void AdMediationSdk::SetSdkKey(const std::string& key) {
    engine::Log::Info("Ad mediation: SDK key {0}", engine::MaskSecret(key));
}

void AdMediationSdk::InitializeSdk() {
    if (_impl->Initialized || _impl->Initializing) {
        return;
    }
    _impl->Initializing = true;
    _impl->Later(_impl->Settings.InitializeDelaySeconds, [impl = _impl.get(), this] {
        // The flags change before the event, so a handler can start loading right away.
        impl->Initializing = false;
        impl->Initialized = true;
        engine::Log::Info("Ad mediation: SDK initialised");
        OnSdkInitializedEvent.Raise(SdkConfiguration{true, impl->Settings.CountryCode});
    });
}

bool AdMediationSdk::IsInitialized() const {
    return _impl->Initialized;
}

bool AdMediationSdk::IsTablet() const {
    return _impl->Settings.IsTablet;
}

float AdMediationSdk::GetAdaptiveBannerHeight(float) const {
    return _impl->Settings.IsTablet ? TABLET_BANNER_DP : PHONE_BANNER_DP;
}

void AdMediationSdk::ShowMediationDebugger() {
    engine::Log::Info("Ad mediation: debugger (initialised: {0}, network: {1})", _impl->Initialized,
                      _impl->Settings.NetworkName);
}

bool AdMediationSdk::HasUserConsent() const {
    return _impl->Settings.HasUserConsent;
}

void AdMediationSdk::LoadInterstitial(const std::string& unit) {
    _impl->Load(Format::Interstitial, unit);
}

bool AdMediationSdk::IsInterstitialReady(const std::string& unit) const {
    const Unit* u = _impl->Find(Format::Interstitial, unit);
    return u && u->Ready;
}

void AdMediationSdk::ShowInterstitial(const std::string& unit, const std::string& placement) {
    _impl->ShowFullscreen(Format::Interstitial, unit, placement);
}

void AdMediationSdk::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                        std::any value) {
    _impl->Get(Format::Interstitial, unit).LocalExtras[key] = std::move(value);
}

void AdMediationSdk::LoadRewardedAd(const std::string& unit) {
    _impl->Load(Format::Rewarded, unit);
}

bool AdMediationSdk::IsRewardedAdReady(const std::string& unit) const {
    const Unit* u = _impl->Find(Format::Rewarded, unit);
    return u && u->Ready;
}

void AdMediationSdk::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    _impl->ShowFullscreen(Format::Rewarded, unit, placement);
}

void AdMediationSdk::SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                      std::any value) {
    _impl->Get(Format::Rewarded, unit).LocalExtras[key] = std::move(value);
}

// Calling it again moves the banner: the panel is rebuilt, while the load is skipped if one is
// running or done.
void AdMediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    Unit& u = _impl->Get(Format::Banner, unit);
    u.Created = true;
    u.Position = position;
    _impl->RefreshBannerPanel(unit, u, true);
    _impl->Load(Format::Banner, unit);
}

void AdMediationSdk::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                             const std::string& value) {
    Unit& u = _impl->Get(Format::Banner, unit);
    u.Extras[key] = value;
    _impl->RefreshBannerPanel(unit, u, true);
}

void AdMediationSdk::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                                  std::any value) {
    _impl->Get(Format::Banner, unit).LocalExtras[key] = std::move(value);
}

// The colour is kept even without a panel and is used when one is built; a live panel is
// recoloured, not rebuilt.
void AdMediationSdk::SetBannerBackgroundColor(const std::string& unit, const engine::Color& color) {
    Unit& u = _impl->Get(Format::Banner, unit);
    u.Background = color;
    if (u.Panel) {
        u.Panel->SetBackground(color);
    }
}

// May come before the load ends: the wish is kept in Visible and the end of the load does the
// rest. If the banner is ready, the revenue and click events are raised inside this call.
void AdMediationSdk::ShowBanner(const std::string& unit) {
    Unit& u = _impl->Get(Format::Banner, unit);
    if (!u.Created) {
        engine::Log::Warning("Ad mediation: ShowBanner of {0}, which was never created", unit);
        return;
    }
    u.Visible = true;
    if (u.Ready) {
        _impl->PayBanner(unit, u);
    }
    _impl->RefreshBannerPanel(unit, u, false);
}

// Ready and RevenuePaid stay as they are, so the next ShowBanner needs no load and pays nothing
// more.
void AdMediationSdk::HideBanner(const std::string& unit) {
    if (Unit* u = _impl->Find(Format::Banner, unit)) {
        u->Visible = false;
        _impl->RefreshBannerPanel(unit, *u, false);
    }
}

engine::Rect AdMediationSdk::GetBannerLayout(const std::string& unit) const {
    const Unit* u = _impl->Find(Format::Banner, unit);
    if (!u || !u->Created) {
        return {};
    }
    return _impl->Frame(*u).ScreenRect(static_cast<float>(engine::Screen::Width()),
                                       static_cast<float>(engine::Screen::Height()));
}

bool AdMediationSdk::IsBannerShowing(const std::string& unit) const {
    const Unit* u = _impl->Find(Format::Banner, unit);
    // Created needs no check, since Visible is set only after ShowBanner has tested it.
    return u && u->Visible && u->Ready;
}

bool AdMediationSdk::IsShowingFullscreenAd() const {
    return _impl->Show.Active;
}

// Does nothing when no advert is on; otherwise the events are raised before it returns.
void AdMediationSdk::CloseFullscreenAd() {
    _impl->Finish(false);
}

// The formats are searched in a fixed order and the first that knows the unit answers, even with
// an empty map.
const std::map<std::string, std::any>& AdMediationSdk::LocalExtraParameters(const std::string& unit) const {
    for (auto f : {Format::Interstitial, Format::Rewarded, Format::Banner}) {
        if (const Unit* u = _impl->Find(f, unit)) {
            return u->LocalExtras;
        }
    }
    return NO_LOCAL_EXTRAS;
}

const std::map<std::string, std::string>& AdMediationSdk::ExtraParameters(const std::string& unit) const {
    const Unit* u = _impl->Find(Format::Banner, unit);
    return u ? u->Extras : NO_EXTRAS;
}

engine::Color AdMediationSdk::BannerBackgroundColor(const std::string& unit) const {
    const Unit* u = _impl->Find(Format::Banner, unit);
    return u ? u->Background : engine::Color{0, 0, 0, 0};
}

}  // namespace vendors::ads
