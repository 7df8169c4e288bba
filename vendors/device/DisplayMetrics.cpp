/*
 * Names the metrics' fields for the JSON code; each listed name has to match a member of the
 * struct.
 */
#include "vendors/device/DisplayMetrics.h"

#include "engine/json/FieldVisitor.h"

namespace vendors::device {

void DisplayMetrics::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(density));
    v(ENGINE_FIELD(densityDpi));
    v(ENGINE_FIELD(heightPixels));
    v(ENGINE_FIELD(widthPixels));
    v(ENGINE_FIELD(scaledDensity));
    v(ENGINE_FIELD(xdpi));
    v(ENGINE_FIELD(ydpi));
}

}  // namespace vendors::device
