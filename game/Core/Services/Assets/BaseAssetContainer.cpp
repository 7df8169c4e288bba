/*
 * Makes and frees instances of one asset and keeps a list of references to them, so that the
 * number still alive can be asked for. CreateInstance adds an entry and ReleaseInstance removes
 * it. An object destroyed elsewhere leaves an empty entry, which RefsCount skips.
 */
#include "game/Core/Services/Assets/BaseAssetContainer.h"

#include <algorithm>

#include "engine/assets/Assets.h"

namespace game::Core::Services::Assets {

BaseAssetContainer::BaseAssetContainer(engine::DiContainer& diContainer, engine::AssetReference reference)
    : _diContainer(&diContainer), _reference(std::move(reference)) {}

std::size_t BaseAssetContainer::RefsCount() const {
    return static_cast<std::size_t>(
        std::count_if(_instances.begin(), _instances.end(),
                      [](const engine::Ref<engine::GameObject>& ref) { return ref.Get() != nullptr; }));
}

engine::Task<engine::Ref<engine::GameObject>> BaseAssetContainer::CreateInstance(
    engine::DiContainer* diContainer, engine::Transform* parent) {
    engine::DiContainer* injector = diContainer ? diContainer : _diContainer;
    engine::Ref<engine::GameObject> instance =
        co_await engine::Assets::Current().InstantiateAsync(_reference, parent, injector, false);
    // Empty entries are dropped here, after the wait, so the list does not keep growing with
    // objects destroyed elsewhere.
    std::erase_if(_instances, [](const engine::Ref<engine::GameObject>& ref) { return !ref; });
    _instances.push_back(instance);
    co_return instance;
}

void BaseAssetContainer::ReleaseInstance(engine::GameObject& instance) {
    const engine::Ref<engine::GameObject> ref(instance);
    _instances.erase(std::remove(_instances.begin(), _instances.end(), ref), _instances.end());
    engine::Assets::Current().ReleaseInstance(instance);
}

}  // namespace game::Core::Services::Assets
