#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Player/InputRelated/InputData.h"
#include "game/Player/InputRelated/InputState.h"

namespace game::InputRelated {

// The global scene-input state and the stream of weapon mode's input records.
class IInputStateService {
public:
    virtual ~IInputStateService() = default;

    // Subscribers get the current state at once, then every change.
    virtual const engine::IReadOnlyReactiveProperty<InputState>& CurrentInputState() const = 0;
    virtual void SetInputState(InputState state) = 0;
    // Written and read by weapon mode; the scene input does not write it. Equal records notify nobody.
    virtual engine::ReactiveProperty<InputData>& InputDataObservable() = 0;
};

}  // namespace game::InputRelated
