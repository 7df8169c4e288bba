/*
 * Keeps at most one recorded food object per kind, built from a template and given back on unload.
 * A load goes from the check for a live object through the template container to a new instance,
 * and records container and instance in two maps keyed by the kind. An unload finds both there and
 * returns the instance first, then the container's user. Cancellation is checked after each wait,
 * and a cancelled load records nothing.
 */
#include "game/Care/FoodSystem/FoodItemLoaderService.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game::FoodSystem {

namespace {

// An object with a pending destroy request already counts as gone, so its kind can be loaded
// afresh before the destruction takes place.
bool IsLive(const engine::Ref<engine::GameObject>& object) {
    return object && !object->IsDestroyRequested();
}

}  // namespace

engine::GameObject* FoodItemLoaderService::GetFoodItem(FoodItemType itemType) const {
    const auto found = _foodItems.find(itemType);
    return found == _foodItems.end() || !IsLive(found->second) ? nullptr : found->second.Get();
}

engine::Task<engine::Ref<engine::GameObject>> FoodItemLoaderService::LoadFoodItem(
    FoodItemType type, engine::Transform* positionPoint, engine::CancellationToken token) {
    // Held as a reference because the point can be destroyed during the waits below; the object is
    // then left unmoved.
    const engine::Ref<engine::Transform> point(positionPoint);
    if (engine::GameObject* live = GetFoodItem(type)) {
        if (point) {
            live->GetTransform().SetPosition(point->Position());
        }
        co_return engine::Ref<engine::GameObject>(*live);
    }
    const auto& assets = Get<Core::Services::Assets::IAssetsService>();
    // The kind's name completes the key: Apple gives "PF_FoodApple".
    std::shared_ptr<TemplateContainer> container =
        co_await assets->GetContainer<engine::AssetReference, engine::Template>(
            engine::Format(FOOD_PATH, engine::EnumToString(type)));
    if (!container) {
        engine::Log::Error(
            engine::Format("FoodItemLoaderService: no template for {0}", engine::EnumToString(type)));
        co_return engine::Ref<engine::GameObject>();
    }
    if (token.IsCancellationRequested()) {
        assets->ReleaseContainer(*container);
        co_return engine::Ref<engine::GameObject>();
    }
    engine::Ref<engine::GameObject> instance =
        co_await container->CreateInstance(Get<engine::DiContainer>().get());
    if (token.IsCancellationRequested() || !instance) {
        if (instance) {
            // The instance goes back before the container that made it.
            container->ReleaseInstance(*instance);
        }
        assets->ReleaseContainer(*container);
        co_return engine::Ref<engine::GameObject>();
    }
    // A kind whose object went without an unload (with its scene, say) still holds its container's user.
    if (const auto stale = _containers.find(type); stale != _containers.end() && stale->second) {
        assets->ReleaseContainer(*stale->second);
    }
    _containers[type] = container;
    _foodItems[type] = instance;
    if (point) {
        instance->GetTransform().SetPosition(point->Position());
    }
    co_return instance;
}

engine::Task<bool> FoodItemLoaderService::UnloadFoodItem(FoodItemType type) {
    engine::GameObject* live = GetFoodItem(type);
    if (!live) {
        co_return false;
    }
    const auto found = _containers.find(type);
    if (found != _containers.end() && found->second) {
        std::shared_ptr<TemplateContainer> container = found->second;
        // Cleared before the release, so the next load finds no stale container here and cannot
        // release the same user twice.
        _containers[type] = nullptr;
        container->ReleaseInstance(*live);
        Get<Core::Services::Assets::IAssetsService>()->ReleaseContainer(*container);
    } else {
        engine::Object::Destroy(live);
    }
    co_return true;
}

}  // namespace game::FoodSystem
