#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Locations::Bath::Common {

// The bathroom's configuration asset (content/configs/BathConfig.json). Nothing binds or reads it: the
// dirty-water chance in force is ToiletService::DirtyWaterChance.
class BathConfig {
    ENGINE_TYPE_NAME(BathConfig)

public:
    float ToiletDirtyChance() const noexcept { return _toiletDirtyChance; }

    ENGINE_FIELDS(BathConfig);

private:
    float _toiletDirtyChance = 0.0f;
};

}  // namespace game::Locations::Bath::Common
