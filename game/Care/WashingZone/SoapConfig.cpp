/*
 * Hands the catalogue's fields to the JSON visitor and finds a kind's entry by scanning Soaps in
 * order.
 */
#include "game/Care/WashingZone/SoapConfig.h"

#include "game/Core/Currency/CurrencyIconProviderInstaller.h"

namespace game::WashingZone {

void SoapConfigData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Icon));
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(SoapTemplate));
    v(ENGINE_FIELD(PaintMaterial));
    v(ENGINE_FIELD(BubbleMesh));
}

std::shared_ptr<engine::Sprite> SoapConfigData::IconSprite() const {
    return Core::Currency::CurrencyIconProviderInstaller::LoadSprite(Icon);
}

void SoapConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Soaps));
}

// The result points into Soaps, so it holds only while that vector stays alive and unchanged. Of
// two entries with one type, the later is not reached.
const SoapConfigData* SoapConfig::GetSoapData(SoapType type) const {
    for (const SoapConfigData& data : Soaps) {
        if (data.Type == type) {
            return &data;
        }
    }
    return nullptr;
}

}  // namespace game::WashingZone
