#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Assets/AssetContainer.h"
#include "game/Core/Services/Assets/IAssetsService.h"

namespace game::FoodSystem {

// Fills a screen with item cells and section headers made from two templates. The two containers are
// fetched on first use and kept until the service goes (its screen's container's late dispose), so
// unloading and loading again reuses them. TCell and TSection are the components on the templates' roots.
// A load still running when the service's container goes, or when its `cancel` token fires, gives its
// object back and answers null.
template <class TCell, class TSection>
class IconLoaderService
    : public engine::Uses<Core::Services::Assets::IAssetsService, engine::DiContainer, engine::Lifetime>,
      public engine::ILateDisposable {
public:
    using TemplateContainer =
        Core::Services::Assets::AssetContainer<engine::AssetReference, engine::Template>;

    IconLoaderService(std::string cellKey, std::string sectionKey)
        : _cellKey(std::move(cellKey)), _sectionKey(std::move(sectionKey)) {}

    const std::vector<engine::Ref<TCell>>& Cells() const noexcept { return _cells; }

    engine::Task<TCell*> LoadCell(engine::Transform* contentParent,
                                  engine::CancellationToken cancel = engine::CancellationToken::None()) {
        return Load<TCell>(_cellContainer, _cellKey, _cells, contentParent, cancel);
    }
    engine::Task<TSection*> LoadSection(
        engine::Transform* contentParent,
        engine::CancellationToken cancel = engine::CancellationToken::None()) {
        return Load<TSection>(_sectionContainer, _sectionKey, _sections, contentParent, cancel);
    }

    // Every cell and section goes back to its container; the containers stay held.
    engine::Task<> UnloadAll() {
        Release(_cellContainer, _cells);
        Release(_sectionContainer, _sections);
        co_return;
    }

    void LateDispose() override {
        Release(_cellContainer, _cells);
        Release(_sectionContainer, _sections);
        const auto& assets = this->template Get<Core::Services::Assets::IAssetsService>();
        for (std::shared_ptr<TemplateContainer>* held : {&_cellContainer, &_sectionContainer}) {
            if (*held) {
                assets->ReleaseContainer(**held);
                held->reset();
            }
        }
    }

private:
    template <class T>
    engine::Task<T*> Load(std::shared_ptr<TemplateContainer>& held, const std::string& key,
                          std::vector<engine::Ref<T>>& loaded, engine::Transform* contentParent,
                          engine::CancellationToken cancel) {
        // Nothing of the service is touched after a wait that outlived it.
        const engine::CancellationToken alive = this->template Get<engine::Lifetime>()->Token();
        const std::shared_ptr<Core::Services::Assets::IAssetsService> assets =
            this->template Get<Core::Services::Assets::IAssetsService>();
        if (!held) {
            std::shared_ptr<TemplateContainer> container =
                co_await assets->template GetContainer<engine::AssetReference, engine::Template>(key);
            // Gone meanwhile, or two first loads at once: this user goes back.
            if (alive.IsCancellationRequested()) {
                assets->ReleaseContainer(*container);
                co_return nullptr;
            }
            if (held) {
                assets->ReleaseContainer(*container);
            } else {
                held = container;
            }
        }
        std::shared_ptr<TemplateContainer> container = held;
        engine::DiContainer* injector = this->template Get<engine::DiContainer>().get();
        engine::Ref<engine::GameObject> instance;
        std::exception_ptr failure;
        try {
            instance = co_await container->CreateInstance(injector, contentParent);
        } catch (...) {
            failure = std::current_exception();
        }
        // The parent went with the service's screen, or with the load that was given up: nobody is left
        // to hear of it.
        const bool givenUp = alive.IsCancellationRequested() || cancel.IsCancellationRequested();
        if (failure && !givenUp) {
            std::rethrow_exception(failure);
        }
        if (givenUp) {
            if (engine::GameObject* object = instance.Get()) {
                container->ReleaseInstance(*object);
            }
            co_return nullptr;
        }
        T* component = instance ? instance->template GetComponent<T>() : nullptr;
        loaded.emplace_back(component);
        co_return component;
    }

    template <class T>
    static void Release(const std::shared_ptr<TemplateContainer>& container,
                        std::vector<engine::Ref<T>>& loaded) {
        for (const engine::Ref<T>& item : loaded) {
            // One going with its screen already is the asset system's no more.
            if (T* component = item.Get();
                component && container && !component->GetGameObject().IsDestroyRequested()) {
                container->ReleaseInstance(component->GetGameObject());
            }
        }
        loaded.clear();
    }

    std::string _cellKey;
    std::string _sectionKey;
    std::shared_ptr<TemplateContainer> _cellContainer;
    std::shared_ptr<TemplateContainer> _sectionContainer;
    std::vector<engine::Ref<TCell>> _cells;
    std::vector<engine::Ref<TSection>> _sections;
};

// The food screen's cells ("PF_FoodItemIcon") and sections ("PF_FoodHeaderContent"); bound in the food
// screen's container with its cell and section components.
template <class TFoodItem, class THeaderFoodContent>
class FoodIconLoaderService final : public IconLoaderService<TFoodItem, THeaderFoodContent> {
public:
    static constexpr const char* FOOD_ITEM_ICON_PATH = "PF_FoodItemIcon";
    static constexpr const char* FOOD_HEADER_PATH = "PF_FoodHeaderContent";

    FoodIconLoaderService()
        : IconLoaderService<TFoodItem, THeaderFoodContent>(FOOD_ITEM_ICON_PATH, FOOD_HEADER_PATH) {}

    const std::vector<engine::Ref<TFoodItem>>& FoodItems() const noexcept { return this->Cells(); }
    engine::Task<TFoodItem*> LoadFoodItemIcon(engine::Transform* contentParent) {
        return this->LoadCell(contentParent);
    }
    engine::Task<THeaderFoodContent*> LoadHeaderFoodContent(engine::Transform* contentParent) {
        return this->LoadSection(contentParent);
    }
    engine::Task<> UnloadFoodItemIcons() { return this->UnloadAll(); }
};

// The customisation screen's cells ("PF_CustomizationItemIcon") and sections ("PF_HeaderContent").
template <class TCustomizationItem, class THeaderCustomizationContent>
class CustomizationIconLoaderService final
    : public IconLoaderService<TCustomizationItem, THeaderCustomizationContent> {
public:
    static constexpr const char* CUSTOMIZATION_ITEM_ICON_PATH = "PF_CustomizationItemIcon";
    static constexpr const char* CUSTOMIZATION_HEADER_PATH = "PF_HeaderContent";

    CustomizationIconLoaderService()
        : IconLoaderService<TCustomizationItem, THeaderCustomizationContent>(CUSTOMIZATION_ITEM_ICON_PATH,
                                                                             CUSTOMIZATION_HEADER_PATH) {}

    const std::vector<engine::Ref<TCustomizationItem>>& CustomizationItems() const noexcept {
        return this->Cells();
    }
    engine::Task<TCustomizationItem*> LoadCustomizationItemIcon(engine::Transform* contentParent,
                                                                engine::CancellationToken cancel) {
        return this->LoadCell(contentParent, cancel);
    }
    engine::Task<THeaderCustomizationContent*> LoadHeaderCustomizationContent(
        engine::Transform* contentParent, engine::CancellationToken cancel) {
        return this->LoadSection(contentParent, cancel);
    }
    engine::Task<> UnloadCustomizationItemIcons() { return this->UnloadAll(); }
};

}  // namespace game::FoodSystem
