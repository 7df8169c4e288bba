/*
 * Decides once, in Awake, whether the canvas scaler matches the height: on a tablet it sets 1;
 * otherwise, or without a scaler on the object, nothing changes.
 */
#include "game/Utils/UI/TabletCanvasScalerAdjuster.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Utils/DeviceMetrics/TabletDetector.h"

namespace game::Utils::UI {

void TabletCanvasScalerAdjuster::Awake() {
    if (auto* scaler = GetComponent<engine::ui::CanvasScaler>()) {
        if (DeviceMetrics::TabletDetector::IsTablet()) {
            scaler->SetMatchWidthOrHeight(1.0f);
        }
    }
}

ENGINE_REGISTER_COMPONENT(TabletCanvasScalerAdjuster);

}  // namespace game::Utils::UI
