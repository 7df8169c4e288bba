/*
 * Fills the project container by running one sub-installer after another on it, so each service's
 * own bindings stay in its own installer. The list here fixes the order in which they run. The
 * class registers itself at project scope, whereas the food installers register at scene scope.
 */
#include "game/Bootstrap/ServicesInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/di/SignalBusInstaller.h"
#include "game/Core/Services/Ads/AdsServicesInstaller.h"
#include "game/Core/Services/Analytics/AnalyticsServiceInstaller.h"
#include "game/Core/Services/AppSession/AppSessionServiceInstaller.h"
#include "game/Core/Services/AppState/AppStateServiceInstaller.h"
#include "game/Core/Services/Assets/AssetsServiceInstaller.h"
#include "game/Core/Services/InApp/InAppServiceInstaller.h"
#include "game/Core/Services/RemoteConfig/RemoteConfigServiceInstaller.h"
#include "game/Core/Services/Saving/SavingServiceInstaller.h"
#include "game/Core/Services/Timers/TimersServiceInstaller.h"

namespace game::Bootstrap {

void ServicesInstaller::InstallBindings(engine::DiContainer& container) {
    // Each Install call adds to the container passed in; a new project-wide service needs its line
    // here, and its place decides which bindings are already present when its installer runs.
    container.Install<engine::SignalBusInstaller>();
    container.Install<Core::Services::Assets::AssetsServiceInstaller>();
    container.Install<Core::Services::AppState::AppStateServiceInstaller>();
    container.Install<Core::Services::AppSession::AppSessionServiceInstaller>();
    container.Install<Core::Services::Saving::SavingServiceInstaller>();
    container.Install<Core::Services::Timers::TimersServiceInstaller>();
    container.Install<Core::Services::RemoteConfig::RemoteConfigServiceInstaller>();
    container.Install<Core::Services::Ads::AdsServicesInstaller>();
    container.Install<Core::Services::Analytics::AnalyticsServiceInstaller>();
    container.Install<Core::Services::InApp::InAppServiceInstaller>();
}

ENGINE_REGISTER_INSTALLER(ServicesInstaller, engine::InstallScope::Project, 10);

}  // namespace game::Bootstrap
