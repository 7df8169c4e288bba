/*
 * Answers questions about the simulated device from three sources: the settings, the running
 * application, and ids kept in a state file. The ids are loaded or made during construction, while
 * the display metrics are read at the first request and then cached. State lives in a shared Impl,
 * so an advertising id request still waiting can finish after its DeviceFacts is gone. A static
 * pointer tracks the current object, and each object remembers the one it replaced.
 */
#include "vendors/device/DeviceFacts.h"

#include <SDL.h>

#include <cmath>
#include <optional>
#include <random>

#include "engine/async/Wait.h"
#include "engine/core/Application.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Text.h"
#include "engine/json/JsonValue.h"
#include "vendors/device/DeviceError.h"
#include "vendors/simulation/SimulationFiles.h"

namespace vendors::device {

namespace {

DeviceFacts* g_current = nullptr;

// Returns count random lowercase hex digits, four random bits apiece; 32 of them make a 128-bit
// id.
std::string RandomHex(int count) {
    static constexpr const char* HEX = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += HEX[nibble(device)];
    }
    return out;
}

}  // namespace

// Held by shared_ptr and also kept by each running request, so it may outlive the DeviceFacts that
// made it.
class DeviceFacts::Impl {
public:
    DeviceSimulationSettings Settings;
    simulation::SimulationFiles Files;
    engine::CancellationTokenSource Cancel;
    std::string DeviceId;
    std::string AdvertisingId;
    // Empty until the first read. Mutable because the const getter fills it.
    mutable std::optional<DisplayMetrics> Metrics;

    Impl(DeviceSimulationSettings settings, std::string folder)
        : Settings(std::move(settings)),
          Files(std::move(folder), "Device simulation", "device-simulation.json") {
        Load();
    }

    void Load() {
        if (const auto state = Files.ReadState("making new ids")) {
            // An id that is missing or not a string is left empty, which the check below treats as
            // not stored.
            if (const auto* id = state->Find("device_id"); id && id->IsString()) {
                DeviceId = id->AsString();
            }
            if (const auto* id = state->Find("advertising_id"); id && id->IsString()) {
                AdvertisingId = id->AsString();
            }
        }
        // The two ids are made and stored as a pair: if either one is absent, both are replaced.
        if (DeviceId.empty() || AdvertisingId.empty()) {
            DeviceId = RandomHex(32);
            const std::string h = RandomHex(32);
            // Groups of 8, 4, 4, 4 and 12 digits use up the 32 and, with four dashes, give the
            // usual 36-character UUID layout.
            AdvertisingId = h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" +
                            h.substr(16, 4) + "-" + h.substr(20, 12);
            engine::JsonValue state = engine::JsonValue::MakeObject();
            state["device_id"] = DeviceId;
            state["advertising_id"] = AdvertisingId;
            Files.WriteState(state);
        }
    }

    DisplayMetrics Read() const {
        // Without SDL video or a usable screen width there is nothing to measure, so the
        // configured metrics apply, as in headless tests.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || engine::Screen::Width() <= 0) {
            return Settings.Display;
        }
        float dpi = 0;
        // Written as !(dpi > 0) so that NaN is refused along with zero and negatives. The fallback
        // is the engine's own figure, then 160, which gives a density of 1.
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) {
            dpi = engine::Screen::Dpi() > 0 ? engine::Screen::Dpi() : 160.0f;
        }
        DisplayMetrics m;
        m.widthPixels = engine::Screen::Width();
        m.heightPixels = engine::Screen::Height();
        m.densityDpi = static_cast<int>(std::lround(dpi));
        // Android counts density in units of 160 dpi: 420 dpi gives 420 / 160 = 2.625. The scaled
        // density is the same, so no font scale is applied.
        m.density = dpi / 160.0f;
        m.scaledDensity = m.density;
        m.xdpi = dpi;
        m.ydpi = dpi;
        return m;
    }
};

DeviceFacts::DeviceFacts(DeviceSimulationSettings settings, std::string dataFolder)
    : _impl(std::make_shared<Impl>(
          std::move(settings), dataFolder.empty() ? engine::Application::PersistentDataPath() : dataFolder)),
      _previous(g_current) {
    // Done last, once the members are built, so a constructor that throws leaves the former object
    // current.
    g_current = this;
}

DeviceFacts::~DeviceFacts() {
    // No longer current before the requests under way are cancelled: whoever they resume must not find
    // the facts being destroyed.
    if (g_current == this) {
        g_current = _previous;
    }
    _impl->Cancel.Cancel();
}

DeviceFacts* DeviceFacts::Current() {
    return g_current;
}

DeviceSimulationSettings& DeviceFacts::Settings() {
    return _impl->Settings;
}

std::string DeviceFacts::Manufacturer() const {
    return _impl->Settings.Manufacturer;
}

std::string DeviceFacts::Model() const {
    return _impl->Settings.Model;
}

std::string DeviceFacts::OsRelease() const {
    return _impl->Settings.OsRelease;
}

std::string DeviceFacts::AppVersion() const {
    return engine::Application::Version();
}

std::string DeviceFacts::ApplicationId() const {
    return engine::Application::Identifier();
}

std::string DeviceFacts::DeviceUniqueIdentifier() const {
    return _impl->DeviceId;
}

std::string DeviceFacts::LanguageCode() const {
    return engine::ToLowerAscii(_impl->Settings.LanguageCode);
}

std::string DeviceFacts::CountryCode() const {
    return _impl->Settings.CountryCode;
}

// Later changes to the settings or the screen do not show, because the first result is kept for
// the life of the object.
const DisplayMetrics& DeviceFacts::GetDisplayMetrics() const {
    if (!_impl->Metrics) {
        _impl->Metrics = _impl->Read();
    }
    return *_impl->Metrics;
}

engine::Task<std::string> DeviceFacts::GetAdvertisingIdAsync() {
    // The coroutine keeps its own reference, since this may be destroyed during the wait. After
    // the co_await only impl may be used, never a member through this.
    const std::shared_ptr<Impl> impl = _impl;
    co_await engine::NextFrame(impl->Cancel.Token());
    // Settings are read after the wait, so a change made while the request is pending still
    // counts. A configured failure wins over limited tracking.
    if (impl->Settings.AdvertisingIdFails) {
        throw DeviceError(impl->Settings.AdvertisingIdError);
    }
    co_return impl->Settings.LimitAdTracking ? std::string("00000000-0000-0000-0000-000000000000")
                                             : impl->AdvertisingId;
}

}  // namespace vendors::device
