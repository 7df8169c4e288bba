/*
 * Names the fields a visitor walks on the stock and its items, and builds the default stock by
 * looping over ALL_SOAP_TYPES.
 */
#include "game/Care/WashingZone/WashingModel.h"

namespace game::WashingZone {

void WashingModelItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(SoapType));
    v(ENGINE_FIELD(Amount));
}

void WashingModel::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Soaps));
}

WashingModel WashingModel::Default() {
    WashingModel model;
    for (SoapType type : ALL_SOAP_TYPES) {
        model.Soaps.push_back(WashingModelItem{type, 0});
    }
    return model;
}

}  // namespace game::WashingZone
