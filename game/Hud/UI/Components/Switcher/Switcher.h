#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game::UI::Components::Switcher {

// An animated two-state switch on a button: a press flips Active, moves the knob to its on or off
// anchor, tints knob and background, shows or hides the blink and raises OnSwitch at once; turning on
// ends with a punch of the blink images. SetStartSetting sets the state without animation.
class Switcher final : public engine::Component {
public:
    ENGINE_COMPONENT(Switcher)

    static constexpr float SWITCH_DURATION = 0.2f;

    engine::Event<bool> OnSwitch;

    ENGINE_FIELDS(Switcher);
    void Awake() override;
    void OnDestroy() override;

    bool Active() const noexcept { return _active; }
    void SetStartSetting(bool isToggleOn);

private:
    void OnPressed();
    void UpdateAnimated();
    void PunchBlinks();
    // Reparents the knob to its on or off anchor, keeping its place on screen.
    void AttachKnob();

    engine::Ref<engine::GameObject> _blink;
    std::vector<engine::Ref<engine::ui::Image>> _blinks;
    engine::Ref<engine::ui::Image> _knob;
    engine::Ref<engine::Transform> _knobOffTransform;
    engine::Ref<engine::Transform> _knobOnTransform;
    engine::Color _knobActiveColor;
    engine::Color _knobInactiveColor;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Color _backgroundActiveColor;
    engine::Color _backgroundInactiveColor;
    engine::Ref<engine::ui::Button> _button;
    engine::EventHandle _clickHandle;
    bool _active = false;
    engine::Vector3 _blinkScale;
    engine::Sequence _sequence;
};

}  // namespace game::UI::Components::Switcher
