#pragma once

// The bathroom's floor props in the bathroom test scene: a shipped template with some of its text
// replaced (an id, a setting), instantiated in the scene's container. Included by tests only.

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Locations/Bath/Testing_test.h"

namespace game::Locations::Bath::Props::Testing {

class FloorProps {
public:
    explicit FloorProps(Bath::Testing::BathScene& scene) : _scene(scene) {}

    // `replacements`: (text of the shipped template, its replacement), each found once.
    engine::GameObject& Spawn(const std::string& key,
                              const std::vector<std::pair<std::string, std::string>>& replacements,
                              const engine::Vector3& at = {0, 0, 0}) {
        std::ifstream file(std::string(CATGAME_SOURCE_CONTENT_DIR) + "/templates/" + key + ".json");
        std::stringstream text;
        text << file.rdbuf();
        std::string json = text.str();
        for (const auto& [from, to] : replacements) {
            const size_t found = json.find(from);
            if (found == std::string::npos) {
                throw std::runtime_error(key + ": no " + from);
            }
            json.replace(found, from.size(), to);
        }
        _templates.push_back(UI::Testing::TemplateFromJson(key, json));
        engine::InstantiateParams params;
        params.position = at;
        params.beforeAwake = [this](engine::GameObject& root) {
            (container ? container : _scene.bath)->InjectInstance(root);
        };
        return engine::Instantiate(_templates.back()->Root(), params);
    }
    static std::pair<std::string, std::string> Id(const std::string& id) {
        return {R"("_id": "")", R"("_id": ")" + id + "\""};
    }

    // Where the props are injected; the scene's bathroom container when empty.
    std::shared_ptr<engine::DiContainer> container;

private:
    Bath::Testing::BathScene& _scene;
    std::vector<std::shared_ptr<engine::Template>> _templates;
};

}  // namespace game::Locations::Bath::Props::Testing
