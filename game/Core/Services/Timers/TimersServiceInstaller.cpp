/*
 * Declares the expiry signal, then binds TimersService as a single instance, so asking for
 * ITimersService or for the class itself gives the same object.
 */
#include "game/Core/Services/Timers/TimersServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/Timers/TimersService.h"
#include "game/Core/Signals/TimerExpiredSignal.h"

namespace game::Core::Services::Timers {

void TimersServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.DeclareSignal<Signals::TimerExpiredSignal>().RequireSubscriber();
    container.BindInterfacesAndSelfTo<TimersService, ITimersService>().AsSingle();
}

}  // namespace game::Core::Services::Timers
