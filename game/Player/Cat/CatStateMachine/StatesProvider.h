#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/CatStateMachine/IStatesProvider.h"

namespace game::Cat {

// Makes each state class once through the container and keeps it for the machine's life.
class StatesProvider final : public engine::Uses<engine::DiContainer>,
                             public IStatesProvider,
                             public engine::IDisposable {
    ENGINE_TYPE_NAME(StatesProvider)

public:
    ~StatesProvider() override;

    // Drops the states (they hold the machine).
    void Dispose() override;

protected:
    CatState& GetOrCreate(std::type_index type, Factory factory) override;

private:
    std::unordered_map<std::type_index, std::shared_ptr<CatState>> _statesMap;
};

}  // namespace game::Cat
