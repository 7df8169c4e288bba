#pragma once

#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "packages/navigation/Base/BaseScreensInstancesManager.h"
#include "packages/navigation/Queue/QueueScreen.h"

namespace game::Navigation::Queue {

class QueueScreensInstancesManager final : public Base::BaseScreensInstancesManager<QueueScreen> {
    ENGINE_TYPE_NAME(QueueScreensInstancesManager)

public:
    using Inject = engine::Deps<engine::DiContainer, Base::ScreenTemplates, engine::Transform>;
    using BaseScreensInstancesManager::BaseScreensInstancesManager;
};

}  // namespace game::Navigation::Queue
