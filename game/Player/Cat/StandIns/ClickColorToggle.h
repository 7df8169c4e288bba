#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/math/Color.h"

namespace game::Cat {

// Stand-in for a clickable street prop: every click of the object's ClickableObject swaps its renderer's
// colour with _otherColor.
class ClickColorToggle final : public engine::Component {
    ENGINE_COMPONENT(ClickColorToggle)

public:
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(ClickColorToggle);

    int Clicks() const { return _clicks; }

private:
    void Toggle();

    engine::Color _otherColor{0.3f, 0.3f, 0.35f, 1.0f};
    engine::EventHandle _clickHandle;
    int _clicks = 0;
};

}  // namespace game::Cat
