#pragma once

#include <typeinfo>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game::Utils::UI {

class TransformExtensions {
public:
    // The transform as a UI rectangle; std::bad_cast when it is not one.
    static engine::ui::RectTransform& AsRect(engine::Transform& transform) {
        return dynamic_cast<engine::ui::RectTransform&>(transform);
    }
};

}  // namespace game::Utils::UI
