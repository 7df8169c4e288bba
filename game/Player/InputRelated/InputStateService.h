/*
 * Keeps the input state and the latest input record in two reactive properties. The state goes out
 * as a read-only view, so it changes through SetInputState, while the record property is handed
 * out writable.
 */
#pragma once

#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Player/InputRelated/IInputStateService.h"

namespace game::InputRelated {

class InputStateService final : public IInputStateService {
    ENGINE_TYPE_NAME(InputStateService)

public:
    const engine::IReadOnlyReactiveProperty<InputState>& CurrentInputState() const override {
        return _currentInputState.AsReadOnly();
    }
    void SetInputState(InputState state) override { _currentInputState.SetValue(state); }
    engine::ReactiveProperty<InputData>& InputDataObservable() override { return _inputData; }

private:
    // Scene input is open until BLOCK is set.
    engine::ReactiveProperty<InputState> _currentInputState{InputState::INPUT};
    engine::ReactiveProperty<InputData> _inputData;
};

}  // namespace game::InputRelated
