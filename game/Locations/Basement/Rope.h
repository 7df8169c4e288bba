#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Basement {

// The basement's pull cord with its bulb. Shown, it takes taps: each tap while it hangs still is a pull
// (down, RopeClicked at the lowest point, back up, then a pause during which taps are ignored). Shown with
// `animated`, cord and bulb drop in from above; hidden, both objects go inactive and any animation stops.
// Registered as BasementRope: the physics layer has a Rope of its own.
class Rope final : public engine::Component {
    ENGINE_COMPONENT(BasementRope)

public:
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float ANIMATION_OFFSET = 0.5f;
    static constexpr float DROP_HEIGHT = 2.0f;
    static constexpr float DROP_DELAY = 0.8f;
    static constexpr float DROP_DURATION = 0.4f;
    static constexpr float PULL_PAUSE = 2.0f;

    void Awake() override;
    void OnDestroy() override;
    ENGINE_FIELDS(Rope);

    engine::Event<>& RopeClicked() { return _ropeClicked; }
    Cat::PropsInteraction::ClickableObject* Clickable() const { return _clickable.Get(); }
    void SetVisible(bool value, bool animated);
    // Shown and taking taps.
    bool IsVisible() const noexcept { return _canBeClicked; }
    bool IsAnimating() const { return _sequence.IsPlaying(); }

private:
    void OnClick();
    void PlayRopeAnimation();
    // Rest positions are taken when the cord first wakes; a cord never shown has none yet.
    void TakeRestPositions();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::Transform> _lightBulbTransform;
    engine::Vector3 _initialRopePosition;
    engine::Vector3 _initialBulbPosition;
    bool _hasRestPositions = false;
    engine::Sequence _sequence;
    bool _canBeClicked = false;
    engine::Event<> _ropeClicked;
    engine::EventHandle _clickHandle;
};

}  // namespace game::Locations::Basement
