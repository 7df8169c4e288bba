/*
 * Names the settings' fields for the JSON code, including the nested display metrics; a field
 * added to the struct has to be listed here too, or the visitor never sees it.
 */
#include "vendors/device/DeviceSimulationSettings.h"

#include "engine/json/FieldVisitor.h"

namespace vendors::device {

void DeviceSimulationSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Manufacturer));
    v(ENGINE_FIELD(Model));
    v(ENGINE_FIELD(OsRelease));
    v(ENGINE_FIELD(LanguageCode));
    v(ENGINE_FIELD(CountryCode));
    v(ENGINE_FIELD(AdvertisingIdFails));
    v(ENGINE_FIELD(AdvertisingIdError));
    v(ENGINE_FIELD(LimitAdTracking));
    v(ENGINE_FIELD(Display));
}

}  // namespace vendors::device
