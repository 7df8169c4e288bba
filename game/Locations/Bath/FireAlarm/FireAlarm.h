#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/World/GameLocations/FireAlarmState.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Props {
class SoundBellProps;
}

namespace game::Locations::Bath::FireAlarm {

// The bathroom's fire alarm: the first tap opens its case, the second presses the button and, once it is
// in, raises SIGNAL: the lamps run, the bells sparkle and the siren plays until the state turns NOT_WORK.
// Without the alarm's state service (a scene that is not the game's) it stays idle.
class FireAlarm final : public engine::Component,
                        public engine::Uses<engine::Optional<GameLocations::IFireAlarmStateService>,
                                            engine::Optional<Core::Services::Audio::IAudioService>> {
public:
    ENGINE_COMPONENT(FireAlarm)
    ENGINE_FIELDS(FireAlarm);

    static constexpr const char* FARM_ALARM_CLIP_ID = "FireAlarm";

    void Start() override;
    void OnDestroy() override;

    void OnClick();
    void OpenCase();
    // Waits for the case, then presses the button.
    engine::Task<> StartSignal();
    void StopSignal();

private:
    void StopEffects();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    engine::Ref<engine::Transform> _fireAlarmCase;
    engine::Ref<engine::Transform> _fireAlarmButton;
    engine::Ref<engine::Transform> _finishButtonTransform;
    std::vector<engine::Ref<engine::Animator>> _fireAlarmAnimators;
    // The bathroom's bells, whose sound particles show while the alarm signals.
    std::vector<engine::Ref<Props::SoundBellProps>> _bellProps;
    engine::Ref<engine::Transform> _needCatDistancePoint;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::Tween _tween;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Bath::FireAlarm
