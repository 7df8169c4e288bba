#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Instantiate.h"

namespace engine {
class DiContainer;
class GameObject;
class Template;
}  // namespace engine

namespace game::InteractableObjectsBase {

// A copy of a template through the current asset system (tracked, injected by `container`), or a plain
// copy of its root without one. Null (logged) when the key names no template.
engine::GameObject* SpawnTemplate(std::string_view key, const engine::InstantiateParams& params,
                                  engine::DiContainer* container = nullptr);
engine::GameObject& SpawnTemplate(const std::shared_ptr<engine::Template>& asset,
                                  const engine::InstantiateParams& params,
                                  engine::DiContainer* container = nullptr);

}  // namespace game::InteractableObjectsBase
