/*
 * Supplies the queue navigator's modal instances by passing the injected container, templates and
 * root transform to the shared base, which does the work.
 */
#pragma once

#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "packages/navigation/Base/BaseScreensInstancesManager.h"
#include "packages/navigation/Queue/QueueScreen.h"

namespace game::Navigation::Queue {

// Given the navigator's container, its templates and its root (BaseScreensInstancesManager).
class QueueScreensInstancesManager final
    : public engine::Uses<engine::DiContainer, Base::ScreenTemplates, engine::Transform>,
      public Base::BaseScreensInstancesManager<QueueScreen> {
    ENGINE_TYPE_NAME(QueueScreensInstancesManager)

public:
    // Uses is listed as the first base and so is constructed before BaseScreensInstancesManager,
    // whose arguments are fetched with Get.
    QueueScreensInstancesManager()
        : BaseScreensInstancesManager(Get<engine::DiContainer>(), Get<Base::ScreenTemplates>(),
                                      Get<engine::Transform>()) {}
};

}  // namespace game::Navigation::Queue
