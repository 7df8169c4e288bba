#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class DiContainer;
}

namespace game::Core::Services::Assets {

// What every asset container shares, whatever its asset type: the reference, the container that injects
// its instances and the list of its live instances.
class BaseAssetContainer {
public:
    BaseAssetContainer(engine::DiContainer& diContainer, engine::AssetReference reference);
    virtual ~BaseAssetContainer() = default;
    BaseAssetContainer(const BaseAssetContainer&) = delete;
    BaseAssetContainer& operator=(const BaseAssetContainer&) = delete;

    const engine::AssetReference& Reference() const { return _reference; }
    // Live instances made through this container: one destroyed without ReleaseInstance (with its scene,
    // say) no longer counts.
    std::size_t RefsCount() const;

    // A new instance of the reference's template under `parent` (local placement), injected with
    // `diContainer` or, when none is given, with the service's container.
    engine::Task<engine::Ref<engine::GameObject>> CreateInstance(engine::DiContainer* diContainer = nullptr,
                                                                 engine::Transform* parent = nullptr);
    // Forgets the instance and hands it back to the asset system, which destroys it.
    void ReleaseInstance(engine::GameObject& instance);
    void ReleaseInstance(engine::Component& component) { ReleaseInstance(component.GetGameObject()); }

private:
    engine::DiContainer* _diContainer;
    engine::AssetReference _reference;
    std::vector<engine::Ref<engine::GameObject>> _instances;
};

}  // namespace game::Core::Services::Assets
