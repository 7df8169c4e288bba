/*
 * Hands both fields of an entry to the visitor, which is how JSON decoding fills them.
 */
#include "game/Utils/UI/SideSizeMultiplier.h"

#include "engine/json/FieldVisitor.h"

namespace game::Utils::UI {

void SideSizeMultiplier::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(side));
    v(ENGINE_FIELD(multiplier));
}

}  // namespace game::Utils::UI
