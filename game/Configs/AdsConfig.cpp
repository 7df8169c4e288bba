/*
 * Lists the advert fields for the engine's visitor, which handles them by name.
 */
#include "game/Configs/AdsConfig.h"

#include "engine/json/FieldVisitor.h"

namespace game::Configs {

void AdsConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_maxSdkKey));
    v(ENGINE_FIELD(_amazonSdkKeyAndroid));
    v(ENGINE_FIELD(_amazonSdkKeyIOS));
    v(ENGINE_FIELD(_androidUnitsIds));
    v(ENGINE_FIELD(_iOSUnitsIds));
    v(ENGINE_FIELD(_androidAmazonUnitsIds));
    // Spelled with a capital I, unlike _iOSUnitsIds; the JSON key must match.
    v(ENGINE_FIELD(_IOSAmazonUnitsIds));
}

}  // namespace game::Configs
