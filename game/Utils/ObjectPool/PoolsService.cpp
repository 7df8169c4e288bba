/*
 * Keeps one shared pool per template object, found by the template's address. Registering creates
 * the pool or revives one that is waiting to be released; unregistering starts a delayed release
 * and drops the pool from the list only once that has finished.
 */
#include "game/Utils/ObjectPool/PoolsService.h"

#include <algorithm>
#include <utility>

#include "engine/di/DiContainer.h"

namespace game::Utils::ObjectPool {

PoolsService::PoolsService() {
    _pools.reserve(2);
}

std::shared_ptr<TemplateInstancePool> PoolsService::RegisterPool(engine::GameObject& templateObject,
                                                                 int startSize) {
    if (std::shared_ptr<TemplateInstancePool> pool = Find(templateObject)) {
        // Calls off a release that may be pending. startSize is ignored here: an existing pool
        // keeps the instances it has.
        pool->RequestPoolUsage();
        return pool;
    }
    auto pool =
        std::make_shared<TemplateInstancePool>(templateObject, startSize, *Get<engine::DiContainer>());
    _pools.push_back(pool);
    return pool;
}

void PoolsService::UnregisterPool(engine::GameObject& templateObject) {
    if (std::shared_ptr<TemplateInstancePool> pool = Find(templateObject)) {
        Unregister(std::move(pool)).Forget();
    }
}

engine::Task<> PoolsService::Unregister(std::shared_ptr<TemplateInstancePool> pool) {
    // Ends here, cancelled, when the template is registered again during the wait.
    co_await pool->ReleaseAsync();
    std::erase(_pools, pool);
}

void PoolsService::Dispose() {
    // The list is detached before releasing, so the loop does not depend on _pools while pending
    // waits are being cancelled.
    const std::vector<std::shared_ptr<TemplateInstancePool>> pools = std::move(_pools);
    _pools.clear();
    for (const std::shared_ptr<TemplateInstancePool>& pool : pools) {
        pool->Release();
    }
}

std::shared_ptr<TemplateInstancePool> PoolsService::Find(const engine::GameObject& templateObject) const {
    for (const std::shared_ptr<TemplateInstancePool>& pool : _pools) {
        // Template() is null once the template is destroyed, so such a pool no longer matches
        // anything.
        if (pool->Template() == &templateObject) {
            return pool;
        }
    }
    return nullptr;
}

}  // namespace game::Utils::ObjectPool
