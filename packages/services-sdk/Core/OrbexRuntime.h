#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/http/IHttpClient.h"
#include "engine/prefs/Preferences.h"
#include "packages/services-sdk/Core/OrbexSettings.h"

namespace game::OrbexSdk::Core {

namespace DeviceProperties {
class DeviceProps;
}
namespace UserProperties {
class UserProps;
}

// What the services SDK runs on in this process, and the state of its facade (Orbex). One is current at
// a time: the app makes one at start and keeps it for the run; tests make their own. Constructing one
// makes it current, destroying it restores the previous one. Main thread only.
//
// - preferences: the platform store; the SDK writes its "@ORBEX_SDK/" keys there and never flushes it.
// - settings: the service addresses.
// - http: the client every SDK request goes through; null makes one of its own (polled by the current
//   engine Runtime's frame loop when one exists at construction).
// - dataFolder: where the device-id files live; empty uses Application::PersistentDataPath().
class OrbexRuntime {
public:
    explicit OrbexRuntime(engine::Preferences& preferences, OrbexSettings settings = {},
                          std::shared_ptr<engine::IHttpClient> http = nullptr,
                          std::filesystem::path dataFolder = {});
    ~OrbexRuntime();
    OrbexRuntime(const OrbexRuntime&) = delete;
    OrbexRuntime& operator=(const OrbexRuntime&) = delete;

    // Throws std::logic_error when there is none.
    static OrbexRuntime& Current();
    static OrbexRuntime* TryCurrent() noexcept;

    engine::Preferences& Preferences() const { return *_preferences; }
    const OrbexSettings& Settings() const { return _settings; }
    const std::shared_ptr<engine::IHttpClient>& Http() const { return _http; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    // The facade's state (see Orbex).
    struct FacadeState;
    const std::shared_ptr<FacadeState>& Facade() const { return _facade; }

    // Delayed saves of the SDK (debounced writes to the preferences store) register here; flush gives true
    // when it wrote something. FlushPendingSaves runs every save still waiting now, so that what was
    // changed last (the events of a focus loss or a quit) is in the store before the app saves it.
    // Gives the number of saves that ran.
    void AddPendingSave(std::function<bool()> flush);
    int FlushPendingSaves();

    // When the application quits, the answers of the requests still under way on the SDK's own client are
    // awaited for up to QUIT_WAIT_SECONDS (real time) and handled, then every delayed save runs: an upload
    // the collector took leaves its queue instead of being sent again by the next session.
    static constexpr double QUIT_WAIT_SECONDS = 2.0;

    // The state of one SDK part (event tracker, purchase tracker, remote configuration) in this runtime.
    // Background work and delayed saves hold it and stop once Alive() is false (its lifetime ended): the
    // runtime is gone, and the store and client it stood for must not be touched any more.
    class PartState {
    public:
        virtual ~PartState() = default;
        bool Alive() const { return !_lifetime.Ended(); }

    private:
        friend class OrbexRuntime;
        engine::Lifetime _lifetime;
    };

    // The part state of type T (derived from PartState), made on first use.
    template <class T>
    std::shared_ptr<T> Part() {
        for (const auto& [type, state] : _parts) {
            if (type == std::type_index(typeid(T))) {
                return std::static_pointer_cast<T>(state);
            }
        }
        auto state = std::make_shared<T>();
        _parts.emplace_back(std::type_index(typeid(T)), state);
        return state;
    }

private:
    engine::Preferences* _preferences;
    OrbexSettings _settings;
    std::shared_ptr<engine::IHttpClient> _http;
    std::filesystem::path _dataFolder;
    std::shared_ptr<FacadeState> _facade;
    std::vector<std::pair<std::type_index, std::shared_ptr<PartState>>> _parts;
    std::vector<std::function<bool()>> _pendingSaves;
    OrbexRuntime* _previous = nullptr;
    // Read by the quit listener, which may outlive the runtime.
    std::shared_ptr<OrbexRuntime*> _self = std::make_shared<OrbexRuntime*>(this);

    void FinishAtQuit();
};

}  // namespace game::OrbexSdk::Core
