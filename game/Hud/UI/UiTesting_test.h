#pragma once

// Helpers shared by the UI tests: templates from JSON text, made without the content folder.

#include <memory>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Instantiate.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldCopier.h"
#include "engine/json/JsonValue.h"

namespace game::UI::Testing {

// A template read from `json` (the format of content/templates).
inline std::shared_ptr<engine::Template> TemplateFromJson(const std::string& key, const std::string& json) {
    engine::FieldCopier::Install();
    auto parsed = std::make_shared<engine::JsonValue>(engine::JsonValue::Parse(json));
    engine::TemplateLoader loader([parsed](std::string_view) -> const engine::JsonValue& { return *parsed; },
                                  [key](std::string_view) { return key + ".json"; },
                                  [](std::string_view nested) -> std::shared_ptr<const engine::Template> {
                                      throw engine::AssetError("no nested template " + std::string(nested));
                                  });
    return loader.Load(key);
}

// A copy of the template injected with `container` (its own child container when its root has
// installers), under `parent`.
inline engine::GameObject& InstantiateInto(const engine::Template& asset, engine::DiContainer& container,
                                           engine::Transform* parent = nullptr) {
    engine::InstantiateParams params;
    params.parent = parent;
    params.beforeAwake = [&container](engine::GameObject& root) { container.InjectInstance(root); };
    return engine::Instantiate(asset.Root(), params);
}

}  // namespace game::UI::Testing
