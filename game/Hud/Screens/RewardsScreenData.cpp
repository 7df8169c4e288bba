/*
 * Hands the five picture references to a field visitor, which is how the editor data reaches them.
 */
#include "game/Hud/Screens/RewardsScreenData.h"

#include "engine/json/FieldVisitor.h"

namespace game::Screens {

void RewardsScreenData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(SoftRewardSprite));
    v(ENGINE_FIELD(HardRewardSprite));
    v(ENGINE_FIELD(SoapBatchSprite));
    v(ENGINE_FIELD(FoodBatchSprite));
    v(ENGINE_FIELD(CustomBatchSprite));
}

}  // namespace game::Screens
