/*
 * Builds states on first demand, keyed by type, and releases them together on disposal.
 */
#include "game/Player/Cat/CatStateMachine/StatesProvider.h"

#include "game/Player/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

StatesProvider::~StatesProvider() = default;

void StatesProvider::Dispose() {
    // Empties the member before the releases, so a call back into the provider cannot disturb this
    // loop.
    auto states = std::move(_statesMap);
    _statesMap.clear();
    for (auto& [type, state] : states) {
        state->Release();
    }
}

CatState& StatesProvider::GetOrCreate(std::type_index type, Factory factory) {
    if (auto found = _statesMap.find(type); found != _statesMap.end()) {
        return *found->second;
    }
    // A factory that throws leaves no entry behind.
    std::shared_ptr<CatState> state = factory(*Get<engine::DiContainer>());
    CatState& result = *state;
    _statesMap.emplace(type, std::move(state));
    return result;
}

}  // namespace game::Cat
