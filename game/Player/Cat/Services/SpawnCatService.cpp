/*
 * Loads, publishes and unloads the cat. The location signal starts a forgotten coroutine that
 * fetches the asset container, creates the instance, stores the cat in the shared reference and
 * then fires CatLoadedSignal. GetCatAsync watches that reference and not the signal. On disposal,
 * a load still in flight gives back what it has just received, while Unload gives back what
 * already reached the members.
 */
#include "game/Player/Cat/Services/SpawnCatService.h"

#include <functional>

#include "engine/assets/AssetReference.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/async/Wait.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/di/DiContainer.h"
#include "game/Core/Services/Assets/IAssetsService.h"
#include "game/Core/Signals/CatLoadedSignal.h"
#include "game/Core/Signals/LocationLoadedSignal.h"
#include "game/Player/Cat/Cat.h"

namespace game::Cat {

SpawnCatService::SpawnCatService() {
    _locationLoaded =
        Get<engine::SignalBus>()->Subscribe<Core::Signals::LocationLoadedSignal>([this] { LoadCat(); });
}

SpawnCatService::~SpawnCatService() = default;

Cat& SpawnCatService::GetCat() {
    Cat* cat = _cat->Get();
    if (!cat) {
        throw engine::MissingReferenceError("SpawnCatService: Cat is null");
    }
    return *cat;
}

engine::Task<Cat*> SpawnCatService::GetCatAsync(engine::CancellationToken token) {
    std::shared_ptr<engine::Ref<Cat>> cat = _cat;
    if (Cat* existing = cat->Get()) {
        co_return existing;
    }
    // Named, not a temporary of the co_await expression (g++ 12 mishandles those).
    std::function<bool()> spawned = [cat] { return cat->IsAlive(); };
    co_await engine::WaitUntil(spawned, token);
    co_return cat->Get();
}

void SpawnCatService::LoadCat() {
    Load(_lifetime.Token()).Forget();
}

engine::Task<> SpawnCatService::Load(engine::CancellationToken token) {
    // The service may be disposed meanwhile: nothing of it is touched after a cancelled wait.
    std::shared_ptr<Core::Services::Assets::IAssetsService> assets =
        Get<Core::Services::Assets::IAssetsService>();
    auto container =
        co_await assets->GetContainer<engine::AssetReference, engine::Template>(std::string(CAT_KEY));
    // Disposed during the first wait: the container never reached the member, so Unload could not
    // see it and it is released here.
    if (token.IsCancellationRequested()) {
        if (container) {
            assets->ReleaseContainer(*container);
        }
        co_return;
    }
    // Stored before the second wait, so that a disposal during that wait lets Unload release the
    // container. The cancelled branch below then has only the new instance to give back.
    _assetContainerLocation = container;
    engine::Ref<engine::GameObject> instance =
        co_await container->CreateInstance(Get<engine::DiContainer>().get());
    if (token.IsCancellationRequested()) {
        if (engine::GameObject* made = instance.Get()) {
            container->ReleaseInstance(*made);
        }
        co_return;
    }
    _catInstance = instance;
    engine::GameObject& object = *instance;
    object.GetTransform().SetPosition(engine::Vector3::zero);
    // Published before the signal is fired, so that its handlers can already call GetCat.
    _cat->Reset(object.GetComponent<Cat>());
    Get<engine::SignalBus>()->Fire(Core::Signals::CatLoadedSignal{});
}

void SpawnCatService::Dispose() {
    // Ended first, so that a load resuming after this point sees the cancelled token and does not
    // store a cat in a disposed service.
    _lifetime.End();
    Unload();
    Get<engine::SignalBus>()->TryUnsubscribe(_locationLoaded);
}

void SpawnCatService::Unload() {
    engine::GameObject* instance = _catInstance.Get();
    if (_assetContainerLocation) {
        // The instance may already be gone, in which case only the container is released.
        // Otherwise the instance goes back first, while its container is still held.
        if (instance) {
            _assetContainerLocation->ReleaseInstance(*instance);
        }
        Get<Core::Services::Assets::IAssetsService>()->ReleaseContainer(*_assetContainerLocation);
        _assetContainerLocation.reset();
    }
    if (instance) {
        engine::Object::Destroy(*instance);
    }
    _catInstance.Reset();
    // Empties the shared reference, so GetCat throws again and waits still running find no cat.
    _cat->Reset();
}

}  // namespace game::Cat
