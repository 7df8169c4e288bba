/*
 * Declares the service that hands out one pool per template and owns the list of them. Callers
 * share ownership, so a pool object can outlive its place in the list.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "game/Utils/ObjectPool/IPoolsService.h"

namespace engine {
class DiContainer;
}

namespace game::Utils::ObjectPool {

class PoolsService final : public engine::Uses<engine::DiContainer>,
                           public IPoolsService,
                           public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(PoolsService)
    explicit PoolsService();

    std::shared_ptr<TemplateInstancePool> RegisterPool(engine::GameObject& templateObject,
                                                       int startSize) override;
    void UnregisterPool(engine::GameObject& templateObject) override;

    // Releases every pool at once.
    void Dispose() override;

    // Still counts a pool whose delayed release is pending.
    std::size_t PoolCount() const { return _pools.size(); }

private:
    std::shared_ptr<TemplateInstancePool> Find(const engine::GameObject& templateObject) const;
    // Takes the pointer by value so that the coroutine keeps the pool alive across the wait.
    engine::Task<> Unregister(std::shared_ptr<TemplateInstancePool> pool);

    std::vector<std::shared_ptr<TemplateInstancePool>> _pools;
};

}  // namespace game::Utils::ObjectPool
