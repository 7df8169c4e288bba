#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetReference.h"
// Defines the loading that AssetReference::LoadAsync<T> instantiates below: without it, a program whose other
// objects happen not to emit that instantiation does not link.
#include "engine/assets/Assets.h"
#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "game/Core/Services/Assets/AssetContainer.h"

namespace engine {
class DiContainer;
class VideoClip;
}  // namespace engine

namespace game::Core::Services::Assets {

// Assets loaded once per reference and shared by a user count.
class IAssetsService {
public:
    virtual ~IAssetsService() = default;

    // The reference's container, loading its asset first when needed (retried until it loads); counts one
    // user. Null, without counting, when the reference is held as other types.
    template <class TRef, class TObject>
    engine::Task<std::shared_ptr<AssetContainer<TRef, TObject>>> GetContainer(TRef reference) {
        return Typed<TRef, TObject>(GetContainerOfType(reference, Recipe<TRef, TObject>()));
    }

    // The container of the cached reference whose asset is named `address`, else of a new reference with
    // that key.
    template <class TRef, class TObject>
    engine::Task<std::shared_ptr<AssetContainer<TRef, TObject>>> GetContainer(const std::string& address) {
        return Typed<TRef, TObject>(GetContainerByAddress(address, Recipe<TRef, TObject>()));
    }

    // Takes one user back; the asset is released when no user and no instance remains.
    virtual void ReleaseContainer(const BaseAssetContainer& container) = 0;

    // The video clip of `key` (the PNG frames of the folder videos/<key>/ in the content, in name order),
    // counting one user; null, without counting, when the folder holds no frame. The load finishes on a
    // later frame. When `token` fires first the wait ends at once (engine::OperationCanceled) and the
    // clip, once it arrives, is let go again: nobody is left to release it.
    virtual engine::Task<std::shared_ptr<engine::VideoClip>> LoadVideoClip(
        std::string key, engine::CancellationToken token = {}) = 0;
    // Takes one user of the clip back; the clip is dropped when none remains. Unknown keys are logged.
    virtual void ReleaseVideoClip(const std::string& key) = 0;

protected:
    // How to load and wrap one asset type.
    struct ContainerRecipe {
        std::function<engine::Task<void>(const engine::AssetReference&)> load;
        std::function<std::shared_ptr<BaseAssetContainer>(engine::DiContainer&,
                                                          const engine::AssetReference&)>
            make;
        std::function<bool(const BaseAssetContainer&)> fits;
    };

    virtual engine::Task<std::shared_ptr<BaseAssetContainer>> GetContainerOfType(
        engine::AssetReference reference, ContainerRecipe recipe) = 0;
    virtual engine::Task<std::shared_ptr<BaseAssetContainer>> GetContainerByAddress(
        std::string address, ContainerRecipe recipe) = 0;

private:
    template <class TRef, class TObject>
    static ContainerRecipe Recipe() {
        ContainerRecipe recipe;
        recipe.load = [](const engine::AssetReference& reference) -> engine::Task<void> {
            return LoadAs<TObject>(reference);
        };
        recipe.make = [](engine::DiContainer& container, const engine::AssetReference& reference) {
            return std::static_pointer_cast<BaseAssetContainer>(
                std::make_shared<AssetContainer<TRef, TObject>>(container, reference));
        };
        recipe.fits = [](const BaseAssetContainer& container) {
            return dynamic_cast<const AssetContainer<TRef, TObject>*>(&container) != nullptr;
        };
        return recipe;
    }

    template <class TObject>
    static engine::Task<void> LoadAs(engine::AssetReference reference) {
        co_await reference.LoadAsync<TObject>();
    }

    template <class TRef, class TObject>
    static engine::Task<std::shared_ptr<AssetContainer<TRef, TObject>>> Typed(
        engine::Task<std::shared_ptr<BaseAssetContainer>> task) {
        std::shared_ptr<BaseAssetContainer> container = co_await task;
        co_return std::dynamic_pointer_cast<AssetContainer<TRef, TObject>>(container);
    }
};

}  // namespace game::Core::Services::Assets
