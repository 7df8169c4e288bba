#pragma once

#include "engine/core/PlayerLoop.h"

namespace engine {

class DiContainer;

// Runs a container's Tick after the components' Update and its LateTick after their LateUpdate
// (LoopOrder::ContainerTick and ContainerLateTick) for as long as it lives. Children of the container
// tick with it, so only the root needs one. Must not outlive the container.
//
//     engine::DiContainer project;  ...  project.Start();
//     engine::ContainerLoop ticks(project);
class ContainerLoop {
public:
    explicit ContainerLoop(DiContainer& container);  // on Runtime::Current().Loop()
    ContainerLoop(DiContainer& container, PlayerLoop& loop);
    ~ContainerLoop();
    ContainerLoop(const ContainerLoop&) = delete;
    ContainerLoop& operator=(const ContainerLoop&) = delete;

private:
    LoopHookHandle _tick;
    LoopHookHandle _lateTick;
};

}  // namespace engine
