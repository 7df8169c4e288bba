#pragma once

#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "packages/navigation/Base/BaseScreensInstancesManager.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::Navigation::Stack {

class StackScreensInstancesManager final : public Base::BaseScreensInstancesManager<StackScreen> {
    ENGINE_TYPE_NAME(StackScreensInstancesManager)

public:
    using Inject = engine::Deps<engine::DiContainer, Base::ScreenTemplates, engine::Transform>;
    using BaseScreensInstancesManager::BaseScreensInstancesManager;
};

}  // namespace game::Navigation::Stack
