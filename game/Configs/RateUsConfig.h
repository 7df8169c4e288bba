/*
 * Wraps a save record as an asset, so that its values can be decoded from JSON and read through
 * GetModel.
 */
#pragma once

#include "engine/core/TypeKey.h"
#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Configs/RateUsSaveData.h"

namespace game::Configs {

// Configuration asset holding one RateUsSaveData record (content/configs/RateUsConfig.json).
class RateUsConfig {
    ENGINE_TYPE_NAME(RateUsConfig)

public:
    // Names the wrapped record's type, not the type of this asset class.
    engine::TypeKey SaveType() const { return engine::TypeKey::Of<RateUsSaveData>(); }
    const RateUsSaveData& GetModel() const { return _rateUsSaveData; }

    ENGINE_FIELDS(RateUsConfig);

private:
    RateUsSaveData _rateUsSaveData;
};

}  // namespace game::Configs
