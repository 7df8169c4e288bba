#include "packages/navigation/Stack/StackNavigatorSettings.h"

#include "engine/json/FieldVisitor.h"

namespace game::Navigation::Stack {

// Exposes the template list to field visitors; a field not visited here stays unknown to them.
void StackNavigatorSettings::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(ScreensTemplates));
}

}  // namespace game::Navigation::Stack
