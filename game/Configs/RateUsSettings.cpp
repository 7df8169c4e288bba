/*
 * Exposes the nested settings record to the field visitor.
 */
#include "game/Configs/RateUsSettings.h"

#include "engine/json/FieldVisitor.h"

namespace game::Configs {

void RateUsSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rateUsSettingsData));
}

}  // namespace game::Configs
