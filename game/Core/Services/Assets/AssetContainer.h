#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "game/Core/Services/Assets/BaseAssetContainer.h"

namespace game::Core::Services::Assets {

// An asset loaded through a reference of type TRef, shared by the users of the assets service.
template <class TRef, class TObject>
class AssetContainer final : public BaseAssetContainer {
public:
    AssetContainer(engine::DiContainer& diContainer, TRef reference)
        : BaseAssetContainer(diContainer, reference), _asset(reference.template Asset<TObject>()) {}

    // The loaded asset, or null when the reference holds another type.
    const std::shared_ptr<TObject>& Asset() const { return _asset; }

    // CreateInstance, then the instance's component of type TComponent (null when it has none; the
    // instance stays alive and counted).
    template <class TComponent>
    engine::Task<TComponent*> CreateInstanceForComponent(engine::DiContainer* diContainer = nullptr,
                                                         engine::Transform* parent = nullptr) {
        engine::Ref<engine::GameObject> instance = co_await CreateInstance(diContainer, parent);
        engine::GameObject* object = instance.Get();
        co_return object ? object->GetComponent<TComponent>() : nullptr;
    }

private:
    std::shared_ptr<TObject> _asset;
};

}  // namespace game::Core::Services::Assets
