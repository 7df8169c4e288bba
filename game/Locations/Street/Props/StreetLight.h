/*
 * Declares a tappable light whose state is two flags: whether it is on, and whether a flicker is
 * still running.
 */
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
}

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Props {

// Street decor: a tap switches the light; switched on, the bulb flickers for 105 ms, during which taps
// are dropped.
class StreetLight final : public engine::Component {
public:
    ENGINE_COMPONENT(StreetLight)
    ENGINE_FIELDS(StreetLight);

    // Milliseconds between bulb flips, in the order Switch waits them out: 50 + 20 + 25 + 10 =
    // 105.
    static constexpr int BLINK_DELAY = 50;
    static constexpr int BLINK_MS = 20;
    static constexpr int BLINK_SECOND_MS = 25;
    static constexpr int BLINK_LAST_MS = 10;

    void HandleClick();
    bool IsLight() const noexcept { return _isLight; }
    bool IsBlinking() const noexcept { return _isBlinking; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> Switch();
    void SetBulb(bool on);

    engine::Ref<engine::GameObject> _lightContainer;
    engine::Ref<engine::GameObject> _bulbLightFX;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;

    // Starts as on, so the first tap switches off. Start does not apply it to the container, which
    // therefore has to begin active to match.
    bool _isLight = true;
    bool _isBlinking = false;
    engine::Sequence _sequence;
    // Kept from Start because OnDestroy needs it to remove the handler.
    engine::EventHandle _click;
};

}  // namespace game::Locations::Street::Props
