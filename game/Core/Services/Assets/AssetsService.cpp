/*
 * Loads assets and video clips once, shares them among their users and lets them go after the last
 * release. An asset request looks in the cache, then joins a load already running, and otherwise
 * starts one, which tries again after growing delays until it succeeds or is cancelled. Video
 * clips follow the same path by key, but a read that finds no pictures answers null and is not
 * retried. Running loads hold the State by shared pointer, so they don't depend on the service
 * object. Each request that returned a container or clip is to be matched by one release.
 */
#include "game/Core/Services/Assets/AssetsService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>

#include <tsl/ordered_map.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentPath.h"
#include "engine/async/Wait.h"
#include "engine/async/WithCancellation.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "engine/render/VideoClip.h"

namespace game::Core::Services::Assets {

// Shared with the running loads, which may outlive the service.
struct AssetsService::State {
    // Not owned: loads use it to make containers.
    engine::DiContainer* diContainer = nullptr;
    // Iterates in insertion order, which makes the search by address deterministic.
    tsl::ordered_map<engine::AssetReference, std::shared_ptr<BaseAssetContainer>> assetsContainersCache;
    // Users per cached container: set to 0 by the load, raised by each successful request and
    // lowered by each release.
    std::unordered_map<engine::AssetReference, int> containersRefsCount;
    // Loads still under way, so that later requests for the same reference wait for the same task
    // instead of loading twice.
    std::unordered_map<engine::AssetReference, engine::Task<void>> pendingLoads;
    // Failures in a row over all references together: a success of one asset resets the retry
    // delay for the others too.
    int exceptionsCount = 0;
    struct HeldClip {
        std::shared_ptr<engine::VideoClip> clip;
        int users = 0;
    };
    std::unordered_map<std::string, HeldClip> videoClips;
    // Reads still under way, by key; a clip moves to videoClips once a waiter takes it.
    std::unordered_map<std::string, engine::Task<std::shared_ptr<engine::VideoClip>>> pendingClips;
};

namespace {

// The frames of videos/<key>/; null (logged) when the key is refused or the folder holds no picture.
engine::Task<std::shared_ptr<engine::VideoClip>> ReadVideoClip(std::string key) {
    // Waiting a frame lets the caller enter this task in pendingClips before any reading is done.
    co_await engine::NextFrame();
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (!assets) {
        engine::Log::Error("AssetsService: no asset system to load the video clip [{0}]", key);
        co_return nullptr;
    }
    std::filesystem::path folder;
    try {
        folder = engine::ContentPath(assets->ContentRoot(), "videos", key, "");
    } catch (const engine::AssetError&) {
        co_return nullptr;
    }
    std::error_code error;
    bool anyFrame = false;
    // With the error code overload a missing folder gives an empty range instead of an exception,
    // and so ends in the warning below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".png") {
            anyFrame = true;
            break;
        }
    }
    if (!anyFrame) {
        engine::Log::Warning("AssetsService: the video clip [{0}] has no frames in {1}", key,
                             folder.string());
        co_return nullptr;
    }
    co_return engine::VideoClip::Load(folder);
}

}  // namespace

// Static, with the State passed in, so a read can go on without the service. The token is checked
// only after the clip is there: a cancelled caller doesn't stop the read that others may be
// waiting for.
engine::Task<std::shared_ptr<engine::VideoClip>> AssetsService::AcquireVideoClip(
    std::shared_ptr<State> state, std::string key, engine::CancellationToken token) {
    std::shared_ptr<engine::VideoClip> clip;
    if (auto held = state->videoClips.find(key); held != state->videoClips.end()) {
        clip = held->second.clip;
    } else {
        auto pending = state->pendingClips.find(key);
        if (pending == state->pendingClips.end()) {
            engine::Task<std::shared_ptr<engine::VideoClip>> read = ReadVideoClip(key);
            pending = state->pendingClips.emplace(key, read).first;
        }
        // A copy of the task, because another waiter may erase the map entry during the wait.
        engine::Task<std::shared_ptr<engine::VideoClip>> read = pending->second;
        clip = co_await read;
        // Each waiter does this; erasing a key that is already gone has no effect.
        state->pendingClips.erase(key);
    }
    // A waiter that gave up does not count: the clip goes again unless someone else holds it.
    if (!clip || token.IsCancellationRequested()) {
        if (auto held = state->videoClips.find(key);
            held != state->videoClips.end() && held->second.users == 0) {
            state->videoClips.erase(held);
        }
        co_return nullptr;
    }
    // The first waiter creates the entry and later ones find it. Two callers waiting for one key
    // leave users at 2, so two ReleaseVideoClip calls are needed to drop the clip.
    State::HeldClip& held = state->videoClips[key];
    held.clip = clip;
    ++held.users;
    co_return clip;
}

engine::Task<std::shared_ptr<engine::VideoClip>> AssetsService::LoadVideoClip(
    std::string key, engine::CancellationToken token) {
    // The token is also given to AcquireVideoClip, so that a caller who cancelled is not counted
    // as a user when the clip arrives later.
    return engine::WithCancellation(AcquireVideoClip(_state, std::move(key), token), token);
}

void AssetsService::ReleaseVideoClip(const std::string& key) {
    auto held = _state->videoClips.find(key);
    if (held == _state->videoClips.end() || held->second.users <= 0) {
        engine::Log::Error("AssetsService: the video clip [{0}] is not held", key);
        return;
    }
    // Only the service's share is dropped here; a caller still holding the shared pointer keeps
    // the clip alive.
    if (--held->second.users == 0) {
        _state->videoClips.erase(held);
    }
}

int AssetsService::VideoClipUsers(const std::string& key) const {
    auto held = _state->videoClips.find(key);
    return held == _state->videoClips.end() ? 0 : held->second.users;
}

AssetsService::AssetsService() : _state(std::make_shared<State>()) {
    _state->diContainer = Get<engine::DiContainer>().get();
}

engine::Task<void> AssetsService::Load(std::shared_ptr<State> state, engine::AssetReference reference,
                                       ContainerRecipe recipe) {
    while (true) {
        // Carries the exception out of the handler, since co_await is not allowed inside a catch
        // block and the retry has to wait.
        std::exception_ptr failure;
        try {
            co_await recipe.load(reference);
            state->exceptionsCount = 0;
            state->assetsContainersCache[reference] = recipe.make(*state->diContainer, reference);
            // The load itself is no user: each waiting request adds its own count in
            // GetContainerOfType.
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
        // The delay doubles with each failure: 2 seconds after the first, 4 after the second, 8
        // after the third, never above MaxRetryDelay. From the sixth on the maximum is taken
        // directly, without computing the power.
        const double delay = n >= 6 ? MaxRetryDelay : std::min<double>(std::pow(2.0, n), MaxRetryDelay);
        // NoThrow reports a cancelled wait as a status, so the pending entry can be removed before
        // the exception is thrown.
        const engine::WaitStatus waited = co_await engine::Delay(static_cast<float>(delay)).NoThrow();
        if (waited == engine::WaitStatus::Canceled) {
            // Shutting down: the state must not keep this routine (which keeps the state) for good.
            state->pendingLoads.erase(reference);
            throw engine::OperationCanceled();
        }
    }
}

// Answers the cached container, after loading it if necessary, and counts the caller as a user.
// All callers for one reference share a single load; the answer is null when the container doesn't
// fit the recipe.
engine::Task<std::shared_ptr<BaseAssetContainer>> AssetsService::GetContainerOfType(
    engine::AssetReference reference, ContainerRecipe recipe) {
    std::shared_ptr<State> state = _state;
    if (state->assetsContainersCache.find(reference) == state->assetsContainersCache.end()) {
        auto pending = state->pendingLoads.find(reference);
        if (pending == state->pendingLoads.end()) {
            engine::Task<void> load = Load(state, reference, recipe);
            // A load that finished at once has already done its erase of pendingLoads. Entering it
            // now would leave an entry that nothing removes.
            if (!load.IsCompleted()) {
                pending = state->pendingLoads.emplace(reference, load).first;
            }
            co_await load;
        } else {
            // A copy, because Load erases the map entry before its waiters continue.
            engine::Task<void> load = pending->second;
            co_await load;
        }
    }
    // Looked up afresh, since the cache may have changed during the wait. A container of another
    // type is refused before the count is raised, so a null answer needs no release.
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
        // A match goes on under the cached reference, so requests by address and by reference
        // share one container and one count.
        if (*name == address) {
            return GetContainerOfType(reference, std::move(recipe));
        }
    }
    return GetContainerOfType(engine::AssetReference(std::move(address)), std::move(recipe));
}

// Takes back one request. With two users the first release lowers the count to 1 and stops there;
// the second reaches 0 and drops the container, provided its own RefsCount() is not above zero.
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
    // `reference` belongs to the container, which the erase below may destroy, so a copy is kept
    // for the remaining steps.
    const engine::AssetReference released = reference;
    _state->assetsContainersCache.erase(released);
    _state->containersRefsCount.erase(released);
    released.Release();
}

// Tells an unknown reference (-1) from a cached container that has no users (0).
int AssetsService::UserCount(const engine::AssetReference& reference) const {
    auto found = _state->containersRefsCount.find(reference);
    return found == _state->containersRefsCount.end() ? -1 : found->second;
}

bool AssetsService::IsCached(const engine::AssetReference& reference) const {
    return _state->assetsContainersCache.find(reference) != _state->assetsContainersCache.end();
}

}  // namespace game::Core::Services::Assets
