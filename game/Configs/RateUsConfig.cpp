/*
 * Exposes the nested save record to the field visitor.
 */
#include "game/Configs/RateUsConfig.h"

#include "engine/json/FieldVisitor.h"

namespace game::Configs {

void RateUsConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rateUsSaveData));
}

}  // namespace game::Configs
