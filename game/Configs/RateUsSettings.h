/*
 * Wraps the prompt settings as an asset: decoding fills the nested record, and GetModel gives read
 * access to it.
 */
#pragma once

#include "engine/core/TypeKey.h"
#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Configs/RateUsSettingsData.h"

namespace game::Configs {

// Configuration asset holding one RateUsSettingsData record (content/configs/RateUsSettings.json).
class RateUsSettings {
    ENGINE_TYPE_NAME(RateUsSettings)

public:
    // Must name the same type as the field below, since GetModel returns that record.
    engine::TypeKey SaveType() const { return engine::TypeKey::Of<RateUsSettingsData>(); }
    const RateUsSettingsData& GetModel() const { return _rateUsSettingsData; }

    ENGINE_FIELDS(RateUsSettings);

private:
    RateUsSettingsData _rateUsSettingsData;
};

}  // namespace game::Configs
