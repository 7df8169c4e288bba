#pragma once

#include "engine/core/Component.h"

namespace game::Utils::UI {

// On a tablet, makes the canvas scaler on its object follow the screen height.
class TabletCanvasScalerAdjuster final : public engine::Component {
public:
    ENGINE_COMPONENT(TabletCanvasScalerAdjuster)
    void Awake() override;
};

}  // namespace game::Utils::UI
