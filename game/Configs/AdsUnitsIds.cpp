/*
 * Names the four unit ids to the field visitor, so AdsConfig can nest this record.
 */
#include "game/Configs/AdsUnitsIds.h"

#include "engine/json/FieldVisitor.h"

namespace game::Configs {

void AdsUnitsIds::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(rewardedId));
    v(ENGINE_FIELD(interstitialId));
    v(ENGINE_FIELD(bannerId));
    v(ENGINE_FIELD(tabletBannerId));
}

}  // namespace game::Configs
