/*
 * Exposes the completion flag to the field visitor.
 */
#include "game/Configs/RateUsSaveData.h"

#include "engine/json/FieldVisitor.h"

namespace game::Configs {

void RateUsSaveData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(IsRateCompleted));
}

}  // namespace game::Configs
