/*
 * Hooks a container's Tick and LateTick into a player loop and unhooks both on destruction.
 */
#include "engine/di/ContainerLoop.h"

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"

namespace engine {

ContainerLoop::ContainerLoop(DiContainer& container) : ContainerLoop(container, Runtime::Current().Loop()) {}

ContainerLoop::ContainerLoop(DiContainer& container, PlayerLoop& loop)
    : _tick(loop.Add(LoopPhase::Update, LoopOrder::ContainerTick, [&container] { container.Tick(); })),
      _lateTick(loop.Add(LoopPhase::LateUpdate, LoopOrder::ContainerLateTick,
                         [&container] { container.LateTick(); })) {}

// The hooks hold the container by reference, so neither may remain in the loop after this.
ContainerLoop::~ContainerLoop() {
    _tick.Remove();
    _lateTick.Remove();
}

}  // namespace engine
