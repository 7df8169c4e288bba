#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateName.h"
#include "engine/assets/TemplateNameFinder.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonValue.h"
#include "engine/json/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "game/Bootstrap/GameApplication.h"
#include "game/Configs/RateUsConfig.h"
#include "game/Configs/RateUsSettings.h"
#include "game/Locations/Bath/Common/BathConfig.h"
#include "vendors/ads/AdsSimulationSettings.h"
#include "vendors/billing/BillingSimulationSettings.h"
#include "vendors/review/ReviewSimulationSettings.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The test links what catgame links (its entry point and all it reaches), so that every record the game
// reads is known by name.
[[maybe_unused]] const auto LINKED_AS_CATGAME = &CreateGame;
// Shipped configuration assets that catgame does not read yet (their users start from defaults).
[[maybe_unused]] const engine::FieldType* const NOT_READ_BY_CATGAME[] = {
    &engine::FieldTypeOf<game::Configs::RateUsConfig>(),
    &engine::FieldTypeOf<game::Configs::RateUsSettings>(),
    &engine::FieldTypeOf<game::Locations::Bath::Common::BathConfig>(),
    &engine::FieldTypeOf<vendors::ads::AdsSimulationSettings>(),
    &engine::FieldTypeOf<vendors::billing::BillingSimulationSettings>(),
    &engine::FieldTypeOf<vendors::review::ReviewSimulationSettings>(),
};

fs::path ContentRoot() {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

// The files of a content folder as keys: paths relative to it, without ".json", sorted.
std::vector<std::string> Keys(const fs::path& folder) {
    std::vector<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            keys.push_back(fs::relative(entry.path(), folder).replace_extension().generic_string());
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Files read as plain JSON rather than as a record.
const fs::path PHYSICS_SETTINGS = "PhysicsSettings";

std::string Problems(const engine::LogCapture& log) {
    std::string text;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Warning || entry.level == engine::LogLevel::Error) {
            text += "\n  " + entry.message;
        }
    }
    return text;
}

class ShippedContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The game's components registered themselves (the libraries are linked whole); under one name each.
        engine::ComponentRegistry::CheckUniqueNames();
        // The layers' names, as the game's scene gives them before it loads a template.
        engine::Physics::LoadSettings(
            engine::JsonValue::Parse(ReadFile(ContentRoot() / "configs" / "PhysicsSettings.json")));
    }
};

// Every template loads with the game's components and copies as the game instantiates it (under an
// inactive parent: no callbacks run), with no error and no warning.
TEST_F(ShippedContentTest, EveryTemplateLoadsAndInstantiatesWithoutAWarning) {
    engine::Runtime runtime;
    engine::Assets assets(ContentRoot());
    const std::vector<std::string> keys = Keys(ContentRoot() / "templates");
    ASSERT_FALSE(keys.empty());
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    holder.SetActive(false);
    for (const std::string& key : keys) {
        engine::LogCapture log;
        try {
            auto asset = assets.LoadTemplate(key);
            engine::InstantiateParams params;
            params.parent = &holder.GetTransform();
            assets.Instantiate(asset, params);
        } catch (const std::exception& error) {
            ADD_FAILURE() << key << ": " << error.what();
            continue;
        }
        EXPECT_EQ(Problems(log), "") << key;
    }
    engine::Object::Destroy(&holder);
    runtime.Frame(1.0f / 60.0f);
}

// A shipped configuration asset decoded into the record its file is named after.
struct DecodedConfig {
    const engine::FieldType* type = nullptr;
    std::shared_ptr<void> value;
};

// configs/<key>.json as its record; every key that no field takes, and a file that names no record or does
// not decode, is a failure.
std::optional<DecodedConfig> DecodeConfig(const std::string& key) {
    const engine::FieldType* type = engine::TypeRegistry::FindByName(key);
    if (type == nullptr) {
        ADD_FAILURE() << "configs/" << key << ".json: no record is named " << key;
        return std::nullopt;
    }
    const std::string text = ReadFile(ContentRoot() / "configs" / (key + ".json"));
    try {
        std::shared_ptr<void> value = type->Create();
        if (value == nullptr) {
            ADD_FAILURE() << "configs/" << key << ".json: " << key << " cannot be created";
            return std::nullopt;
        }
        engine::JsonReader reader(false, true);
        reader.Read(engine::JsonValue::Parse(text), *type, value.get());
        for (const std::string& member : reader.UnknownMembers()) {
            ADD_FAILURE() << "configs/" << key << ".json: no field takes \"" << member << "\"";
        }
        return DecodedConfig{type, std::move(value)};
    } catch (const std::exception& error) {
        ADD_FAILURE() << "configs/" << key << ".json: " << error.what();
    }
    return std::nullopt;
}

// Every configuration asset decodes into the record its file is named after, every key taken by a field.
TEST_F(ShippedContentTest, EveryConfigurationAssetDecodesWithoutAWarning) {
    const std::vector<std::string> keys = Keys(ContentRoot() / "configs");
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        if (key == PHYSICS_SETTINGS) {
            engine::LogCapture log;
            engine::Physics::LoadSettings(
                engine::JsonValue::Parse(ReadFile(ContentRoot() / "configs" / (key + ".json"))));
            EXPECT_EQ(Problems(log), "") << key;
            continue;
        }
        DecodeConfig(key);
    }
}

// A template name found in shipped data, and where: file, object path, component and field.
struct FoundName {
    std::string where;
    engine::TemplateName name;
};

void AddNames(const engine::TemplateNameFinder& finder, const std::string& where,
              std::vector<FoundName>& out) {
    for (const engine::TemplateNameFinder::Found& found : finder.Names()) {
        if (!found.name.IsEmpty()) {
            out.push_back({where + ", field " + found.field, found.name});
        }
    }
}

// The names held by the components of `object` and its children, `path` being the object's path.
void CollectNames(const std::string& file, const engine::GameObject& object, const std::string& path,
                  std::vector<FoundName>& out) {
    for (engine::Component* component : object.GetComponents<engine::Component>()) {
        engine::TemplateNameFinder finder;
        component->Fields(finder);
        AddNames(finder,
                 file + ": object \"" + path + "\", component " + std::string(component->GetTypeName()), out);
    }
    const engine::Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        const engine::GameObject& child = transform.GetChild(i).GetGameObject();
        CollectNames(file, child, path + "/" + child.Name(), out);
    }
}

// Every template name in the shipped templates' components (nested templates with their overrides) and in
// the configuration assets is the key of a template that loads.
TEST_F(ShippedContentTest, EveryTemplateNameInTemplatesAndConfigurationAssetsNamesATemplate) {
    engine::Runtime runtime;
    engine::Assets assets(ContentRoot());
    std::vector<FoundName> names;
    for (const std::string& key : Keys(ContentRoot() / "templates")) {
        try {
            const std::shared_ptr<engine::Template> asset = assets.LoadTemplate(key);
            CollectNames("templates/" + key + ".json", asset->Root(), asset->Root().Name(), names);
        } catch (const std::exception& error) {
            ADD_FAILURE() << key << ": " << error.what();
        }
    }
    for (const std::string& key : Keys(ContentRoot() / "configs")) {
        if (key == PHYSICS_SETTINGS) {
            continue;
        }
        if (const std::optional<DecodedConfig> config = DecodeConfig(key)) {
            engine::TemplateNameFinder finder;
            finder.Visit("", *config->type, config->value.get());
            AddNames(finder, "configs/" + key + ".json: " + key, names);
        }
    }
    ASSERT_FALSE(names.empty());

    std::map<std::string, std::string> problems;  // name -> why it does not load ("" when it does)
    for (const FoundName& found : names) {
        const std::string& key = found.name.Key();
        if (!problems.contains(key)) {
            engine::LogCapture log;
            try {
                assets.LoadTemplate(key);
                problems[key] = "";
            } catch (const std::exception& error) {
                problems[key] = error.what();
            }
        }
        if (!problems[key].empty()) {
            ADD_FAILURE() << found.where << ": \"" << key << "\" names no template (" << problems[key] << ")";
        }
    }
}

}  // namespace
}  // namespace app
