/*
 * Binds the bubble size range and grow time to their JSON fields.
 */
#include "game/Care/WashingZone/BubbleConfig.h"

namespace game::WashingZone {

void BubbleConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ShowAnimationDuration));
    v(ENGINE_FIELD(MinSize));
    v(ENGINE_FIELD(MaxSize));
}

}  // namespace game::WashingZone
