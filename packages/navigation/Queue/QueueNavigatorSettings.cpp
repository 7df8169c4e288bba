#include "packages/navigation/Queue/QueueNavigatorSettings.h"

#include "engine/json/FieldVisitor.h"

namespace game::Navigation::Queue {

// Exposes the template list to field visitors; a field not visited here stays unknown to them.
void QueueNavigatorSettings::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(ScreensTemplates));
}

}  // namespace game::Navigation::Queue
