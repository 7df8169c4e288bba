#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/GameLocations/FireAlarmState.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"

namespace game::Cat {

class Cat;

// Scares the cat whenever the bathroom's fire alarm signals. Takes the cat when it starts, so it must
// start after the cat exists. A scene without a fire alarm leaves it idle.
class FireAlarmCatInteraction final
    : public engine::Uses<engine::Optional<GameLocations::IFireAlarmStateService>, ISpawnCatService,
                          ICatAnimationService>,
      public engine::Component {
    ENGINE_COMPONENT(FireAlarmCatInteraction)

public:
    void Start() override;
    void OnDestroy() override;

private:
    void OnFireAlarmState(GameLocations::FireAlarmState state);

    std::shared_ptr<engine::IDisposable> _direAlarmStateDisposable;
    engine::Ref<Cat> _cat;
};

}  // namespace game::Cat
