#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "game/Utils/ObjectPool/TemplateInstancePool.h"

namespace game::Utils::ObjectPool {

// The registry of shared template pools, at most one per template.
class IPoolsService {
public:
    virtual ~IPoolsService() = default;
    // The template's pool; a new one of `startSize` instances when none is registered, else the
    // registered one (its pending release cancelled, `startSize` ignored).
    virtual std::shared_ptr<TemplateInstancePool> RegisterPool(engine::GameObject& templateObject,
                                                               int startSize) = 0;
    // Releases the template's pool after TemplateInstancePool::RELEASE_DELAY seconds, unless the
    // template is registered again meanwhile. Runs on by itself.
    virtual void UnregisterPool(engine::GameObject& templateObject) = 0;
};

}  // namespace game::Utils::ObjectPool
