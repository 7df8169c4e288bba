#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Basement {

// The basement's pull cord: hidden until shown; a click while it hangs still is a pull, which draws the
// cord down and lets it spring back, raising RopeClicked at its lowest point. A click during a pull or
// while it is hidden is ignored.
// Registered as BasementRope: the physics layer has a Rope of its own.
class Rope final : public engine::Component {
    ENGINE_COMPONENT(BasementRope)

public:
    static constexpr float PULL_DEPTH = 0.3f;
    static constexpr float PULL_HALF_DURATION = 0.15f;
    static constexpr float DROP_HEIGHT = 1.5f;
    static constexpr float DROP_DURATION = 0.4f;

    void Awake() override;
    void OnDestroy() override;
    ENGINE_FIELDS(Rope);

    engine::Event<>& RopeClicked() { return _ropeClicked; }
    Cat::PropsInteraction::ClickableObject* Clickable() const { return _clickable.Get(); }
    // Shows or hides the cord; shown with `animated`, it drops in from above, hidden it rises away.
    void SetVisible(bool visible, bool animated);
    bool IsVisible() const noexcept { return _visible; }
    bool IsPulling() const noexcept { return _pull.IsActive(); }

private:
    void HandleClick();
    engine::Transform* Cord() const;

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::Transform> _cord;
    engine::Vector3 _restPosition;
    bool _visible = false;
    engine::Tween _pull;
    engine::Tween _drop;
    engine::Event<> _ropeClicked;
    engine::EventHandle _clickHandle;
};

}  // namespace game::Locations::Basement
