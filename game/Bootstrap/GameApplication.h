#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Assets;
class ContainerLoop;
class DiContainer;
class GameObject;
class Preferences;
class Runtime;
class Template;
}  // namespace engine

namespace vendors::debugconsole {
class DebugConsole;
}
namespace vendors::analytics {
class AppAnalyticsSdk;
}
namespace vendors::attribution {
class AttributionSdk;
}
namespace vendors::device {
class DeviceFacts;
}
namespace vendors::billing {
class BillingSimulation;
}
namespace vendors::ads {
class AdMediationSdk;
class HeaderBiddingSdk;
}  // namespace vendors::ads
namespace game::OrbexSdk::Core {
class OrbexRuntime;
}

namespace game::Bootstrap {

struct GameApplicationSettings {
    // Saves, the SDKs' files and the local analytics keys.
    std::filesystem::path DataDir;
    // Empty: ContentRoot::Find().
    std::filesystem::path ContentRoot;
    // Makes the simulated app-analytics, attribution, store and advert SDKs of the run (tests may go
    // without).
    bool SimulatedSdks = true;
    // --debug-menu: the debug menu may open outside development builds.
    bool DebugMenu = false;
    // Every tutorial step counts as done in this run (runs that are not about the tutorial).
    bool SkipTutorial = false;
    // --services-url: not empty, the base address that the connectivity probe ("/status") and every web
    // service of the maker ("/geo" for the lookup) go to instead of the shipped settings (test runs).
    std::string ServicesUrl;
};

// The running game: the preferences store, the asset system, the services SDK's runtime, the debug
// console, the project container with every project-wide service and the project navigators and currency
// services of their templates, and the game scene "Main" with its own container and the game navigators.
// Made on the current engine Runtime before its first frame; the start-up chain begins in the container's
// start. Destroying it ends the run in the order written beside the start-up chain (BootstrapService.h):
// it shuts that Runtime down first if nobody has yet.
class GameApplication {
public:
    explicit GameApplication(GameApplicationSettings settings);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    engine::DiContainer& ProjectContainer() const { return *_projectContainer; }
    engine::Preferences& Preferences() const { return *_preferences; }

private:
    void BuildGameScene();
    // A template instance whose installers go into the container.
    engine::GameObject& PlaceInstalled(const char* key, engine::DiContainer& container);

    GameApplicationSettings _settings;
    engine::Runtime* _runtime = nullptr;
    std::shared_ptr<engine::Preferences> _preferences;
    std::unique_ptr<engine::Assets> _assets;
    std::unique_ptr<vendors::debugconsole::DebugConsole> _debugConsole;
    std::unique_ptr<vendors::device::DeviceFacts> _deviceFacts;
    std::unique_ptr<vendors::analytics::AppAnalyticsSdk> _appAnalyticsSdk;
    std::unique_ptr<vendors::attribution::AttributionSdk> _attributionSdk;
    // Before the container: the services that use them go first.
    std::unique_ptr<vendors::billing::BillingSimulation> _billing;
    std::unique_ptr<vendors::ads::AdMediationSdk> _adMediation;
    std::unique_ptr<vendors::ads::HeaderBiddingSdk> _headerBidding;
    std::unique_ptr<OrbexSdk::Core::OrbexRuntime> _orbexRuntime;
    std::vector<std::shared_ptr<engine::Template>> _templates;
    std::shared_ptr<engine::DiContainer> _projectContainer;
    std::unique_ptr<engine::ContainerLoop> _containerLoop;
};

}  // namespace game::Bootstrap
