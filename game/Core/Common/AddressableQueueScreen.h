#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/assets/AssetReference.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/core/OperationCanceled.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Uses.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/Services/Assets/AssetContainer.h"
#include "game/Core/Services/Assets/IAssetsService.h"
#include "packages/navigation/Queue/QueueScreen.h"

namespace game::Core::Services::OffersService {

// A queue screen whose content, a T component, lives in a template of its own, loaded through the
// assets service only when it is shown and released when the screen is destroyed (the content first,
// then the template). Wrappers derive from it and add nothing but their name.
template <class T>
class AddressableQueueScreen : public Navigation::Queue::QueueScreen,
                               public engine::Uses<Assets::IAssetsService, engine::DiContainer> {
public:
    using TemplateContainer = Assets::AssetContainer<engine::AssetReference, engine::Template>;

    // Gets the template's container (every call), then makes the content under this screen, injected
    // with `container` or, when none is given, with the container this screen was made through.
    engine::Task<T*> LoadAndShow(engine::DiContainer* container = nullptr) {
        engine::Ref<AddressableQueueScreen> self(this);
        std::shared_ptr<Assets::IAssetsService> service = Get<Assets::IAssetsService>();
        std::shared_ptr<TemplateContainer> loaded = co_await RequestContainer();
        if (!self) {
            if (loaded) {
                service->ReleaseContainer(*loaded);
            }
            throw engine::OperationCanceled();
        }
        Hold(std::move(loaded));
        co_return co_await MakeContent(container);
    }

    // Gets the template's container unless one is held; nothing waits for it.
    void TryLoad() { LoadIfNeeded().Forget(); }

    // Gets the template's container unless one is held, then makes the content as LoadAndShow does.
    engine::Task<T*> TryShow(engine::DiContainer* container = nullptr) {
        engine::Ref<AddressableQueueScreen> self(this);
        co_await LoadIfNeeded();
        if (!self) {
            throw engine::OperationCanceled();
        }
        co_return co_await MakeContent(container);
    }

    T* ScreenInstance() const { return _screenInstance.Get(); }
    const std::shared_ptr<TemplateContainer>& Container() const { return _assetContainer; }

    void OnDestroy() override {
        QueueScreen::OnDestroy();
        if (_assetContainer) {
            if (T* content = _screenInstance.Get()) {
                _assetContainer->ReleaseInstance(*content);
            }
            Get<Assets::IAssetsService>()->ReleaseContainer(*_assetContainer);
            _assetContainer.reset();
        }
    }

    ENGINE_FIELDS(AddressableQueueScreen);

    const engine::AssetReference& ContentReference() const noexcept { return _contentReference; }
    void SetContentReference(engine::AssetReference reference) { _contentReference = std::move(reference); }

protected:
    AddressableQueueScreen() = default;

private:
    engine::Task<std::shared_ptr<TemplateContainer>> RequestContainer() {
        return Get<Assets::IAssetsService>()->template GetContainer<engine::AssetReference, engine::Template>(
            _contentReference);
    }

    // A container replaced by a later load gives its user back, so that every load is balanced.
    void Hold(std::shared_ptr<TemplateContainer> loaded) {
        if (_assetContainer) {
            Get<Assets::IAssetsService>()->ReleaseContainer(*_assetContainer);
        }
        _assetContainer = std::move(loaded);
    }

    engine::Task<void> LoadIfNeeded() {
        if (_assetContainer) {
            co_return;
        }
        engine::Ref<AddressableQueueScreen> self(this);
        std::shared_ptr<Assets::IAssetsService> service = Get<Assets::IAssetsService>();
        std::shared_ptr<TemplateContainer> loaded = co_await RequestContainer();
        if (!self) {
            if (loaded) {
                service->ReleaseContainer(*loaded);
            }
            throw engine::OperationCanceled();
        }
        if (!loaded) {
            co_return;
        }
        if (_assetContainer) {
            Get<Assets::IAssetsService>()->ReleaseContainer(*loaded);
            co_return;
        }
        _assetContainer = std::move(loaded);
    }

    engine::Task<T*> MakeContent(engine::DiContainer* container) {
        engine::Ref<AddressableQueueScreen> self(this);
        std::shared_ptr<TemplateContainer> assetContainer = _assetContainer;
        if (!assetContainer) {
            throw std::runtime_error("AddressableQueueScreen: " + _contentReference.ToString() +
                                     " is not loaded as a template");
        }
        T* content = co_await assetContainer->template CreateInstanceForComponent<T>(
            container != nullptr ? container : Get<engine::DiContainer>().get(), &GetTransform());
        if (!self) {
            if (content != nullptr) {
                assetContainer->ReleaseInstance(*content);
            }
            throw engine::OperationCanceled();
        }
        _screenInstance = engine::Ref<T>(content);
        co_return content;
    }

    engine::AssetReference _contentReference;
    engine::Ref<T> _screenInstance;
    std::shared_ptr<TemplateContainer> _assetContainer;
};

template <class T>
void AddressableQueueScreen<T>::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_contentReference));
}

}  // namespace game::Core::Services::OffersService
