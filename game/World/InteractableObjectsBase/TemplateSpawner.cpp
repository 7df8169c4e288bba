/*
 * Creates copies of templates, given either a loaded template or a key. The first form must
 * succeed and returns a reference; the second turns an empty key, a missing asset system or an
 * exception into a logged null.
 */
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

#include <exception>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"

namespace game::InteractableObjectsBase {

engine::GameObject& SpawnTemplate(const std::shared_ptr<engine::Template>& asset,
                                  const engine::InstantiateParams& params, engine::DiContainer* container) {
    // The asset must not be null: without an asset system its root is read directly below.
    if (engine::Assets* assets = engine::Assets::TryCurrent()) {
        return assets->Instantiate(asset, params, container);
    }
    engine::InstantiateParams withInjection = params;
    if (container) {
        // Injection happens before the copy wakes, so its components can use their dependencies
        // from the start.
        withInjection.beforeAwake = [container](engine::GameObject& root) {
            container->InjectGameObject(root);
        };
    }
    return engine::Instantiate(asset->Root(), withInjection);
}

engine::GameObject* SpawnTemplate(std::string_view key, const engine::InstantiateParams& params,
                                  engine::DiContainer* container) {
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (key.empty() || !assets) {
        engine::Log::Warning("No template {0} to create", std::string(key));
        return nullptr;
    }
    // Covers both loading and instantiating, so a broken template costs the caller one object and
    // not the whole state change.
    try {
        return &assets->Instantiate(assets->LoadTemplate(key), params, container);
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "Template " + std::string(key));
    }
    return nullptr;
}

}  // namespace game::InteractableObjectsBase
