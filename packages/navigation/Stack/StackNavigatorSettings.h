#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "packages/navigation/Base/BaseScreensInstancesManager.h"

namespace game::Navigation::Stack {

struct StackNavigatorSettings {
    ENGINE_TYPE_NAME(StackNavigatorSettings)

    // The screen templates the navigator can show, in list order.
    Base::ScreenTemplates ScreensTemplates;

    ENGINE_FIELDS(StackNavigatorSettings);
};

}  // namespace game::Navigation::Stack
