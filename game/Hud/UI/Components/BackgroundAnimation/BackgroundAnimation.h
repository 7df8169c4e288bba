#pragma once

#include <unordered_map>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

namespace game::UI::Components {

// The pop-ups' fill-and-pop-in animation as a component of its own, one animation at a time: every
// time its object is activated the background fills in and the content elements pop in one after
// another (after half an element's duration); OnScreenLoaded follows the animation of each enabling,
// OnAnimationFinished an animation that ran to its end.
class BackgroundAnimation final : public engine::Component {
    ENGINE_COMPONENT(BackgroundAnimation)

public:
    engine::Event<> OnScreenLoaded;
    engine::Event<> OnAnimationFinished;

    bool IsAnimationPlaying() const noexcept { return _animationIsPlaying; }

    void OnEnable() override;
    void OnDestroy() override;
    ENGINE_FIELDS(BackgroundAnimation);

    // Returns at once while an animation runs.
    engine::Task<void> AppearAnimation();

private:
    engine::Task<void> AnimateAndNotify();

    engine::Ref<engine::ui::Image> _backgroundImage;
    std::vector<engine::Ref<engine::Transform>> _screenContent;
    float _showDuration = 0.2f;
    float _backgroundshowDuration = 0.5f;
    std::unordered_map<const engine::Transform*, engine::Vector3> _defaultScales;
    bool _animationIsPlaying = false;
    engine::Sequence _appearSequence;
};

}  // namespace game::UI::Components
