#pragma once

#include <memory>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace engine {
class DiContainer;
class Template;
class AssetReference;
}  // namespace engine

namespace game::Core::Services::Assets {
class IAssetsService;
template <class TRef, class TObject>
class AssetContainer;
}  // namespace game::Core::Services::Assets

namespace game::Cat {

// Loads the cat template when the first location has loaded, places it at the origin and fires
// CatLoadedSignal.
class SpawnCatService final
    : public engine::Uses<engine::DiContainer, Core::Services::Assets::IAssetsService, engine::SignalBus>,
      public ISpawnCatService,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(SpawnCatService)

public:
    static constexpr const char* CAT_KEY = "PF_Cat_Physical";

    SpawnCatService();
    ~SpawnCatService() override;

    Cat& GetCat() override;
    engine::Task<Cat*> GetCatAsync(engine::CancellationToken token = {}) override;
    void Dispose() override;

private:
    using CatContainer = Core::Services::Assets::AssetContainer<engine::AssetReference, engine::Template>;

    void LoadCat();
    engine::Task<> Load(engine::CancellationToken token);
    void Unload();

    std::shared_ptr<CatContainer> _assetContainerLocation;
    engine::Ref<engine::GameObject> _catInstance;
    // Shared with the waits of GetCatAsync, which may outlive the service.
    std::shared_ptr<engine::Ref<Cat>> _cat = std::make_shared<engine::Ref<Cat>>();
    engine::SignalSubscription _locationLoaded;
    engine::Lifetime _lifetime;
};

}  // namespace game::Cat
