/*
 * Hands out screens by class, reusing a free pooled one where it can and otherwise copying a
 * template. GetInstanceFor looks in the pool kept under the class's short name, then falls to
 * Create, which finds the first template that carries the class, picks and starts a container, and
 * injects the copy before it awakes. ReleaseInstance is the way back: a pooled screen is switched
 * off and marked free, another is destroyed. A pooled screen counts as in use until it is
 * released.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "packages/navigation/Base/BaseScreen.h"
#include "packages/navigation/Base/ContextDecorator.h"
#include "packages/navigation/Base/ScreenInstancePoolItem.h"
#include "packages/navigation/Base/ScreenType.h"

namespace game::Navigation::Base {

// The templates a navigator can show, in list order.
using ScreenTemplates = std::vector<engine::Ref<engine::GameObject>>;

// Creates a navigator's screens from its templates through the container, as children of the
// navigator's root; pools the poolable ones (pools only grow) and destroys the others on release.
template <class TBaseScreen>
class BaseScreensInstancesManager {
public:
    using PoolItem = ScreenInstancePoolItem<TBaseScreen>;
    using Type = ScreenType<TBaseScreen>;

    // `container` is the navigator's own child container, `transformRoot` its root.
    BaseScreensInstancesManager(std::shared_ptr<engine::DiContainer> container,
                                std::shared_ptr<ScreenTemplates> templates,
                                std::shared_ptr<engine::Transform> transformRoot)
        : _container(std::move(container)),
          _templates(templates ? std::move(*templates) : ScreenTemplates()),
          _transformRoot(transformRoot.get()) {}
    virtual ~BaseScreensInstancesManager() = default;
    BaseScreensInstancesManager(const BaseScreensInstancesManager&) = delete;
    BaseScreensInstancesManager& operator=(const BaseScreensInstancesManager&) = delete;

    template <class TScreen>
    TScreen& GetInstanceFor(std::shared_ptr<engine::DiContainer> container,
                            const ContextDecorator& decorator) {
        return static_cast<TScreen&>(
            GetInstanceFor(Type::template Of<TScreen>(), std::move(container), decorator));
    }

    // A free pooled screen of the class, or a new one. A decorator is refused for poolable screens
    // before anything is made or marked in use. A null container means the navigator's own.
    TBaseScreen& GetInstanceFor(const Type& type, std::shared_ptr<engine::DiContainer> container,
                                const ContextDecorator& decorator) {
        auto pool = _poolsMap.find(std::string(type.ShortName));
        if (pool != _poolsMap.end()) {
            for (PoolItem& item : pool.value()) {
                // An item whose screen was destroyed elsewhere stays in the list with an empty
                // Instance and is passed over.
                if (item.InUse || !item.Instance) {
                    continue;
                }
                if (decorator) {
                    throw std::invalid_argument(
                        "Context decorator cannot be applied to poolable screen instance " + type.FullName);
                }
                SetPullItemAsUsed(item);
                return *item.Instance;
            }
        }
        TBaseScreen& screen = Create(type, std::move(container), decorator);
        if (screen.IsPoolable()) {
            // The pool grows only when no free screen was found: with one screen out, a second
            // request makes another; once the first is released, a third request gets the first
            // again.
            std::vector<PoolItem>& list = _poolsMap[std::string(type.ShortName)];
            list.emplace_back(screen);
            SetPullItemAsUsed(list.back());
        }
        return screen;
    }

    // Back to its pool, or destroyed (also when no pool holds it).
    void ReleaseInstance(TBaseScreen& screen) {
        if (screen.IsPoolable()) {
            // The screen comes without the class it was asked for, so the pools are searched by
            // address.
            for (auto it = _poolsMap.begin(); it != _poolsMap.end(); ++it) {
                for (PoolItem& item : it.value()) {
                    if (item.Instance == &screen) {
                        SetPullItemAsUnused(item);
                        return;
                    }
                }
            }
        }
        engine::Object::Destroy(screen.GetGameObject());
    }

    engine::Transform* TransformRoot() const { return _transformRoot.Get(); }

protected:
    // Overrides get an item whose Instance is set: GetInstanceFor skips empty ones and
    // ReleaseInstance matches by pointer.
    virtual void SetPullItemAsUsed(PoolItem& item) {
        item.InUse = true;
        item.Instance->GetGameObject().SetActive(true);
    }
    virtual void SetPullItemAsUnused(PoolItem& item) {
        item.InUse = false;
        item.Instance->GetGameObject().SetActive(false);
    }

private:
    TBaseScreen& Create(const Type& type, std::shared_ptr<engine::DiContainer> container,
                        const ContextDecorator& decorator) {
        if (!container) {
            container = _container;
        }
        const engine::GameObject* source = nullptr;
        TBaseScreen* sourceScreen = nullptr;
        // List order decides when several templates carry the class; references to destroyed
        // templates are skipped.
        for (const engine::Ref<engine::GameObject>& candidate : _templates) {
            if (const engine::GameObject* root = candidate.Get()) {
                if ((sourceScreen = type.Find(*root)) != nullptr) {
                    source = root;
                    break;
                }
            }
        }
        if (source == nullptr) {
            throw std::runtime_error("Cannot found screen of type: " + type.FullName);
        }
        // Read from the template, since no copy exists yet and a refused decorator must leave
        // nothing behind.
        if (sourceScreen->IsPoolable()) {
            if (decorator) {
                throw std::invalid_argument(
                    "Context decorator cannot be applied to poolable screen instance: " + type.FullName);
            }
            // A pooled screen outlasts the request that made it, so the caller's container is
            // replaced by the navigator's own.
            container = _container;
        } else if (decorator) {
            // The decorator's bindings go in before Start and before the injection that may ask
            // for them.
            decorator(*container);
        }
        container->Start();

        engine::GameObject* made = nullptr;
        engine::InstantiateParams params;
        params.parent = _transformRoot.Get();
        // Runs before the copy awakes, so that its components have their dependencies by then. The
        // root is noted first, so that a throw in the injection still leaves the catch below
        // something to destroy.
        params.beforeAwake = [&made, &container](engine::GameObject& root) {
            made = &root;
            container->InjectInstance(root);
        };
        TBaseScreen* screen = nullptr;
        try {
            engine::GameObject& object = engine::Instantiate(*source, params);
            screen = type.Find(object);
            if (screen == nullptr) {
                throw std::runtime_error("The screen of type " + type.FullName +
                                         " could not be copied from \"" + source->Name() + "\"");
            }
        } catch (...) {
            engine::Object::Destroy(made);
            throw;
        }
        // A screen that is not pooled keeps its container, and what lives in it, alive until the
        // screen goes.
        if (!screen->IsPoolable()) {
            screen->_instanceContainer = std::move(container);
        }
        return *screen;
    }

    std::shared_ptr<engine::DiContainer> _container;
    // Moved out of the shared list given to the constructor, which is left empty; a null list
    // means no templates, and then each request ends in the throw in Create.
    ScreenTemplates _templates;
    engine::Ref<engine::Transform> _transformRoot;
    tsl::ordered_map<std::string, std::vector<PoolItem>> _poolsMap;
};

}  // namespace game::Navigation::Base
