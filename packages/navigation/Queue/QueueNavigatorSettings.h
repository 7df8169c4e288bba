#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "packages/navigation/Base/BaseScreensInstancesManager.h"

namespace game::Navigation::Queue {

struct QueueNavigatorSettings {
    ENGINE_TYPE_NAME(QueueNavigatorSettings)

    // The modal templates the navigator can show, in list order.
    Base::ScreenTemplates ScreensTemplates;

    ENGINE_FIELDS(QueueNavigatorSettings);
};

}  // namespace game::Navigation::Queue
