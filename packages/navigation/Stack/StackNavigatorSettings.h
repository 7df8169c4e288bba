#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "packages/navigation/Base/BaseScreensInstancesManager.h"

namespace game::Navigation::Stack {

struct StackNavigatorSettings {
    ENGINE_TYPE_NAME(StackNavigatorSettings)

    // The screen templates the navigator can show, in list order.
    Base::ScreenTemplates ScreensTemplates;

    void Fields(engine::FieldVisitor& visitor) { visitor("ScreensTemplates", ScreensTemplates); }
};

}  // namespace game::Navigation::Stack
