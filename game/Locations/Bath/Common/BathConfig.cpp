/*
 * Ties the chance to its JSON field and declares its range as 0 to 1.
 */
#include "game/Locations/Bath/Common/BathConfig.h"

namespace game::Locations::Bath::Common {

void BathConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_toiletDirtyChance), engine::Range(0, 1));
}

}  // namespace game::Locations::Bath::Common
