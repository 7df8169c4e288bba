/*
 * Ties the generic screen instance manager to StackScreen and feeds it three dependencies taken
 * from its Uses base.
 */
#pragma once

#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "packages/navigation/Base/BaseScreensInstancesManager.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::Navigation::Stack {

// Given the navigator's container, its templates and its root (BaseScreensInstancesManager).
class StackScreensInstancesManager final
    : public engine::Uses<engine::DiContainer, Base::ScreenTemplates, engine::Transform>,
      public Base::BaseScreensInstancesManager<StackScreen> {
    ENGINE_TYPE_NAME(StackScreensInstancesManager)

public:
    // Uses is listed first among the bases, so it is constructed before the manager base whose
    // arguments come from Get; keep that order.
    StackScreensInstancesManager()
        : BaseScreensInstancesManager(Get<engine::DiContainer>(), Get<Base::ScreenTemplates>(),
                                      Get<engine::Transform>()) {}
};

}  // namespace game::Navigation::Stack
