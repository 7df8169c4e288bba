#include "game/Core/Services/Assets/AssetsService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>

#include <tsl/ordered_map.h>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"

namespace game::Core::Services::Assets {

// Shared with the running loads, which may outlive the service.
struct AssetsService::State {
    engine::DiContainer* diContainer = nullptr;
    tsl::ordered_map<engine::AssetReference, std::shared_ptr<BaseAssetContainer>> assetsContainersCache;
    std::unordered_map<engine::AssetReference, int> containersRefsCount;
    std::unordered_map<engine::AssetReference, engine::Task<void>> pendingLoads;
    int exceptionsCount = 0;
};

AssetsService::AssetsService() : _state(std::make_shared<State>()) {
    _state->diContainer = Get<engine::DiContainer>().get();
}

engine::Task<void> AssetsService::Load(std::shared_ptr<State> state, engine::AssetReference reference,
                                       ContainerRecipe recipe) {
    while (true) {
        std::exception_ptr failure;
        try {
            co_await recipe.load(reference);
            state->exceptionsCount = 0;
            state->assetsContainersCache[reference] = recipe.make(*state->diContainer, reference);
            state->containersRefsCount[reference] = 0;
            state->pendingLoads.erase(reference);
            co_return;
        } catch (const engine::OperationCanceled&) {
            // Shutting down: not a failure, and nothing to try again.
            state->pendingLoads.erase(reference);
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        engine::Log::Exception(failure, "AssetsService: loading " + reference.ToString());
        // A failed load stays failed on its reference: let go of it so that the next attempt loads anew.
        reference.Release();
        const int n = ++state->exceptionsCount;
        const double delay = n >= 6 ? MaxRetryDelay : std::min<double>(std::pow(2.0, n), MaxRetryDelay);
        const engine::WaitStatus waited = co_await engine::Delay(static_cast<float>(delay)).NoThrow();
        if (waited == engine::WaitStatus::Canceled) {
            // Shutting down: the state must not keep this routine (which keeps the state) for good.
            state->pendingLoads.erase(reference);
            throw engine::OperationCanceled();
        }
    }
}

engine::Task<std::shared_ptr<BaseAssetContainer>> AssetsService::GetContainerOfType(
    engine::AssetReference reference, ContainerRecipe recipe) {
    std::shared_ptr<State> state = _state;
    if (state->assetsContainersCache.find(reference) == state->assetsContainersCache.end()) {
        auto pending = state->pendingLoads.find(reference);
        if (pending == state->pendingLoads.end()) {
            engine::Task<void> load = Load(state, reference, recipe);
            if (!load.IsCompleted()) {
                pending = state->pendingLoads.emplace(reference, load).first;
            }
            co_await load;
        } else {
            engine::Task<void> load = pending->second;
            co_await load;
        }
    }
    auto cached = state->assetsContainersCache.find(reference);
    if (cached == state->assetsContainersCache.end() || !recipe.fits(*cached->second)) {
        co_return nullptr;
    }
    ++state->containersRefsCount[reference];
    co_return cached->second;
}

engine::Task<std::shared_ptr<BaseAssetContainer>> AssetsService::GetContainerByAddress(
    std::string address, ContainerRecipe recipe) {
    for (const auto& [reference, container] : _state->assetsContainersCache) {
        const std::optional<std::string> name = reference.AssetName();
        if (!name) {
            break;
        }
        if (*name == address) {
            return GetContainerOfType(reference, std::move(recipe));
        }
    }
    return GetContainerOfType(engine::AssetReference(std::move(address)), std::move(recipe));
}

void AssetsService::ReleaseContainer(const BaseAssetContainer& container) {
    const engine::AssetReference& reference = container.Reference();
    if (_state->assetsContainersCache.find(reference) == _state->assetsContainersCache.end()) {
        engine::Log::Error("Cannot find container with provided ref {0}", reference.ToString());
        return;
    }
    int& count = _state->containersRefsCount[reference];
    --count;
    if (container.RefsCount() > 0 || count != 0) {
        return;
    }
    const engine::AssetReference released = reference;
    _state->assetsContainersCache.erase(released);
    _state->containersRefsCount.erase(released);
    released.Release();
}

int AssetsService::UserCount(const engine::AssetReference& reference) const {
    auto found = _state->containersRefsCount.find(reference);
    return found == _state->containersRefsCount.end() ? -1 : found->second;
}

bool AssetsService::IsCached(const engine::AssetReference& reference) const {
    return _state->assetsContainersCache.find(reference) != _state->assetsContainersCache.end();
}

}  // namespace game::Core::Services::Assets
