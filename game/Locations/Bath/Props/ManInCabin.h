#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game::Locations::Bath::Props {

// The man who sits in a cabin: he rages at the intruder, is pleased by a roll, and shows his bubble.
class ManInCabin final : public engine::Component {
public:
    ENGINE_COMPONENT(ManInCabin)
    ENGINE_FIELDS(ManInCabin);

    static constexpr float PLEASED_DURATION = 1.7f;
    static constexpr float RAGE_DURATION = 1.46f;
    static constexpr const char* _pleasedTrigger = "Pleased";
    static constexpr const char* _rageTrigger = "Rage";

    engine::Task<> AnimatePleased();
    engine::Task<> AnimateRage();
    // The bubble grows in 0.5 s, stays 3 s and shrinks in 0.2 s.
    void ShowBubble();
    void HideBubbleInstant();
    engine::Transform* Bubble() const { return _bubble.Get(); }

    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> _bubble;
    engine::Ref<engine::Animator> _animator;
    engine::Sequence _sequence;
};

}  // namespace game::Locations::Bath::Props
