/*
 * Binds a single AnalyticsService, so users of the interface and of the class share one event
 * queue.
 */
#include "game/Core/Services/Analytics/AnalyticsServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/Analytics/AnalyticsService.h"

namespace game::Core::Services::Analytics {

void AnalyticsServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<AnalyticsService, IAnalyticsService>().AsSingle();
}

}  // namespace game::Core::Services::Analytics
