#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Assets/IAssetsService.h"

namespace game::Core::Services::Assets {

// Loads each reference once, shares its container by a user count and releases the asset when the last
// user has handed it back and no instance lives. Requests for a reference whose load is running wait for
// that load. A failed load is logged and retried after min(2^n, 60) seconds of game time, n counting the
// failures in a row over all references.
class AssetsService final : public engine::Uses<engine::DiContainer>, public IAssetsService {
    ENGINE_TYPE_NAME(AssetsService)

public:
    static constexpr int MaxRetryDelay = 60;

    explicit AssetsService();

    void ReleaseContainer(const BaseAssetContainer& container) override;
    engine::Task<std::shared_ptr<engine::VideoClip>> LoadVideoClip(
        std::string key, engine::CancellationToken token = {}) override;
    void ReleaseVideoClip(const std::string& key) override;
    // Users of a held video clip; 0 when it is not held.
    int VideoClipUsers(const std::string& key) const;

    // Users of a cached reference; -1 when it is not cached.
    int UserCount(const engine::AssetReference& reference) const;
    bool IsCached(const engine::AssetReference& reference) const;

protected:
    engine::Task<std::shared_ptr<BaseAssetContainer>> GetContainerOfType(engine::AssetReference reference,
                                                                         ContainerRecipe recipe) override;
    engine::Task<std::shared_ptr<BaseAssetContainer>> GetContainerByAddress(std::string address,
                                                                            ContainerRecipe recipe) override;

private:
    struct State;
    static engine::Task<std::shared_ptr<engine::VideoClip>> AcquireVideoClip(std::shared_ptr<State> state,
                                                                             std::string key,
                                                                             engine::CancellationToken token);
    static engine::Task<void> Load(std::shared_ptr<State> state, engine::AssetReference reference,
                                   ContainerRecipe recipe);

    std::shared_ptr<State> _state;
};

}  // namespace game::Core::Services::Assets
