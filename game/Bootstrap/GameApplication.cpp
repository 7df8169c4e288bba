#include "game/Bootstrap/GameApplication.h"

#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ContainerLoop.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerComponent.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/json/FieldCopier.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "game/Bootstrap/ContentRoot.h"
#include "game/Bootstrap/DebugCurrencyAdapter.h"
#include "game/Bootstrap/FocusLossOnQuit.h"
#include "game/Bootstrap/IBootstrapService.h"
#include "game/Bootstrap/SceneContext.h"
#include "game/Configs/AdsConfig.h"
#include "game/Configs/AnalyticsConfig.h"
#include "game/Configs/ConfigsInstaller.h"
#include "game/Configs/RemoteConfigDefaults.h"
#include "game/Core/EntryPoint/AppEntryPoint.h"
#include "game/Core/EntryPoint/AppEntryPointInstaller.h"
#include "game/Core/LoadScreen/LoadScreen.h"
#include "game/Core/SceneEnvironment/EventSystemInstaller.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProviderInstaller.h"
#include "game/Core/SceneEnvironment/UICameraBinder.h"
#include "game/Core/SceneEnvironment/UICameraInstaller.h"
#include "game/Debugger/DebugMenuSettings.h"
#include "game/Debugger/DebugOptions.h"
#include "game/Debugger/DebuggerInstaller.h"
#include "game/Debugger/IDebugCurrency.h"
#include "game/Hud/TutorialSystem/ITutorialService.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Utils/CameraShake/Shaker.h"
#include "game/Utils/CameraShake/ShakerConfig.h"
#include "packages/network-status/NetworkStatusChecker.h"
#include "packages/network-status/NetworkStatusSettings.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/OrbexSettings.h"
#include "vendors/ads/AdMediationSdk.h"
#include "vendors/ads/HeaderBiddingSdk.h"
#include "vendors/analytics/AnalyticsSimulationSettings.h"
#include "vendors/analytics/AppAnalyticsSdk.h"
#include "vendors/attribution/AttributionSdk.h"
#include "vendors/attribution/AttributionSimulationSettings.h"
#include "vendors/billing/BillingSimulation.h"
#include "vendors/debugconsole/DebugConsole.h"
#include "vendors/device/DeviceFacts.h"
#include "vendors/device/DeviceSimulationSettings.h"

namespace game::Bootstrap {

namespace {

// A configuration asset when its file exists, else the class defaults.
template <class T>
T OptionalConfig(engine::Assets& assets) {
    std::error_code error;
    const auto file = assets.ContentRoot() / "configs" / (std::string(engine::TypeName<T>()) + ".json");
    if (!std::filesystem::is_regular_file(file, error)) {
        return T{};
    }
    return *assets.LoadConfig<T>();
}

// Gives the scene camera's shaker the values of the configuration asset; a scene without one is left as is.
void ConfigureCameraShaker(engine::Assets& assets) {
    engine::Camera* camera = engine::Camera::Main();
    Utils::CameraShake::Shaker* shaker =
        camera ? camera->GetGameObject().GetComponent<Utils::CameraShake::Shaker>() : nullptr;
    if (!shaker) {
        return;
    }
    shaker->Configure(OptionalConfig<Utils::CameraShake::ShakerConfig>(assets));
}

}  // namespace

GameApplication::GameApplication(GameApplicationSettings settings)
    : _settings(std::move(settings)), _runtime(engine::Runtime::TryCurrent()) {
    // Component and installer classes register themselves beside their classes; two under one name (or
    // two installers of one scope under one rank) stop the start here.
    engine::ComponentRegistry::CheckUniqueNames();
    engine::InstallerRegistry::CheckUniqueRanks();

    // First of all components, so that its quit callback comes before every other one.
    engine::GameObject& focusObject = engine::GameObject::Create("FocusLossOnQuit");
    engine::SceneManager::DontDestroyOnLoad(focusObject);
    focusObject.AddComponent<FocusLossOnQuit>();

    _preferences = std::make_shared<engine::Preferences>(_settings.DataDir);
    _assets = std::make_unique<engine::Assets>(_settings.ContentRoot.empty() ? ContentRoot::Find()
                                                                             : _settings.ContentRoot);

    auto remoteConfigDefaults = _assets->LoadConfig<Configs::RemoteConfigDefaults>();
    auto adsConfig = _assets->LoadConfig<Configs::AdsConfig>();
    // A copy: the local keys must not leak into the shared cached asset.
    auto analyticsConfig =
        std::make_shared<Configs::AnalyticsConfig>(*_assets->LoadConfig<Configs::AnalyticsConfig>());
    analyticsConfig->ApplyLocalOverride(_settings.DataDir);

    auto network = OptionalConfig<Quillo::NetworkStatus::NetworkStatusSettings>(*_assets);
    auto services = OptionalConfig<OrbexSdk::Core::OrbexSettings>(*_assets);
    if (!_settings.ServicesUrl.empty()) {
        const std::string& base = _settings.ServicesUrl;
        network.ConnectivityProbeUrl = base + "/status";
        services.EventCollectorUrl = base;
        services.PurchaseTrackerUrl = base;
        services.RemoteConfigUrl = base;
        services.GeoLookupUrl = base + "/geo";
        engine::Log::Info("Services: the connectivity probe and the web services at {0}", base);
    }
    Quillo::NetworkStatus::NetworkStatusChecker::SetDefaultProbeUrl(network.ConnectivityProbeUrl);
    _deviceFacts = std::make_unique<vendors::device::DeviceFacts>(
        OptionalConfig<vendors::device::DeviceSimulationSettings>(*_assets), _settings.DataDir.string());
    if (_settings.SimulatedSdks) {
        _appAnalyticsSdk = std::make_unique<vendors::analytics::AppAnalyticsSdk>(
            OptionalConfig<vendors::analytics::AnalyticsSimulationSettings>(*_assets),
            _settings.DataDir.string());
        _attributionSdk = std::make_unique<vendors::attribution::AttributionSdk>(
            OptionalConfig<vendors::attribution::AttributionSimulationSettings>(*_assets),
            _settings.DataDir.string());
        _billing = std::make_unique<vendors::billing::BillingSimulation>(
            OptionalConfig<vendors::billing::BillingSimulationSettings>(*_assets),
            _settings.DataDir.string());
        const auto adsSettings = OptionalConfig<vendors::ads::AdsSimulationSettings>(*_assets);
        _adMediation = std::make_unique<vendors::ads::AdMediationSdk>(adsSettings);
        _headerBidding = std::make_unique<vendors::ads::HeaderBiddingSdk>(adsSettings);
    }
    _orbexRuntime = std::make_unique<OrbexSdk::Core::OrbexRuntime>(*_preferences, std::move(services),
                                                                   nullptr, _settings.DataDir);

    _debugConsole = std::make_unique<vendors::debugconsole::DebugConsole>();
    Debugger::DebugOptions::OnApplicationLoad(_debugConsole.get());

    _projectContainer = std::make_shared<engine::DiContainer>();
    engine::DiContainer& project = *_projectContainer;
    project.BindInstance(_preferences);
    // The configuration assets read above (instances: where they are bound does not change the order in
    // which the container makes and initialises its services).
    project.Install<Configs::ConfigsInstaller>(remoteConfigDefaults, adsConfig, analyticsConfig);
    // Every installer registered for the project (ENGINE_REGISTER_INSTALLER beside its class), by rank;
    // then those given the run's settings, the project templates, and the entry point, whose start begins
    // the start-up chain once every project binding exists.
    engine::InstallerRegistry::InstallAll(engine::InstallScope::Project, project);
    project.Install<Debugger::DebuggerInstaller>(
        Debugger::DebugMenuSettings{Debugger::DebugMenuSettings::IsDevelopmentBuild(), _settings.DebugMenu});
    project.Bind<Debugger::IDebugCurrency>().To<DebugCurrencyAdapter>().AsSingle();
    engine::GameObject& projectNavigators = PlaceInstalled("ProjectNavigators", project);
    engine::SceneManager::DontDestroyOnLoad(projectNavigators);
    engine::SceneManager::DontDestroyOnLoad(PlaceInstalled("CurrencyServices", project));
    project.Install<Core::EntryPoint::AppEntryPointInstaller>();

    engine::SceneManager::RegisterScene(Core::EntryPoint::AppEntryPoint::GAME_SCENE,
                                        [this](engine::Scene&) { BuildGameScene(); });

    _containerLoop = std::make_unique<engine::ContainerLoop>(project);
    project.Start();
    if (_settings.SkipTutorial) {
        project.Resolve<TutorialSystem::ITutorialService>()->SkipTutorial();
    }
    project.InjectGameObject(projectNavigators);
}

// The teardown order is the one written beside the start-up chain (BootstrapService.h).
GameApplication::~GameApplication() {
    // 1. The start-up chain stops where it stands (it already has when the application quit).
    if (_projectContainer && !_projectContainer->IsDisposed()) {
        if (auto bootstrap = _projectContainer->TryResolve<IBootstrapService>()) {
            bootstrap->Stop();
        }
    }
    // 2. and 3. Every pending wait and running tween is cancelled while the scenes, services and vendor
    // objects exist, then the scenes end: the runtime's shutdown does both (AppMain has run it already; a
    // GameApplication destroyed first runs it here).
    if (_runtime && engine::Runtime::TryCurrent() == _runtime) {
        _runtime->Shutdown();
    }
    // 4. The containers: children first, each one's lifetime ended before its Dispose hooks.
    _containerLoop.reset();
    if (_projectContainer) {
        _projectContainer->Dispose();
    }
    // 5. The vendor objects, in reverse order of their making. The last writes of the run (the quit
    // event's queue, the quit time) reach the files first.
    if (_orbexRuntime) {
        _orbexRuntime->FlushPendingSaves();
    }
    _orbexRuntime.reset();
    _attributionSdk.reset();
    _appAnalyticsSdk.reset();
    _deviceFacts.reset();
    _debugConsole.reset();
    _projectContainer.reset();
    _templates.clear();
    _assets.reset();
    if (_preferences) {
        _preferences->Save();
    }
}

void GameApplication::BuildGameScene() {
    engine::GameObject& contextObject = engine::GameObject::Create("SceneContext");
    auto& context = contextObject.AddComponent<SceneContext>();
    std::shared_ptr<engine::DiContainer> container = _projectContainer->CreateChild();
    // The UI's pointer events: the header's counters and the screens' buttons, and what tells the scene
    // input that the pointer is over the UI.
    PlaceInstalled("PF_EventSystem", *container);
    engine::GameObject& gameNavigators = PlaceInstalled("GameNavigators", *container);
    // The first run's tutorial step over the main screen (it binds nothing once the step is done).
    engine::GameObject& tutorial = PlaceInstalled("PF_Tutorial", *container);
    // Every installer registered for the scene (ENGINE_REGISTER_INSTALLER beside its class), by rank.
    engine::InstallerRegistry::InstallAll(engine::InstallScope::Scene, *container);
    context.SetContainer(container);
    container->Start();
    container->InjectGameObject(gameNavigators);
    container->InjectGameObject(tutorial);
    // The place finder of the dragged cat.
    _templates.push_back(_assets->LoadTemplate("PF_CatInteractableFinder"));
    container->InjectGameObject(_assets->Instantiate(_templates.back()));
    ConfigureCameraShaker(*_assets);
}

engine::GameObject& GameApplication::PlaceInstalled(const char* key, engine::DiContainer& container) {
    _templates.push_back(_assets->LoadTemplate(key));
    engine::GameObject& root = _assets->Instantiate(_templates.back());
    for (engine::InstallerComponent* installer :
         root.GetComponentsInChildren<engine::InstallerComponent>(true)) {
        container.Install(*installer);
    }
    return root;
}

}  // namespace game::Bootstrap
