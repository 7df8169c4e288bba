#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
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
        const engine::FieldType* type = engine::TypeRegistry::FindByName(key);
        if (type == nullptr) {
            ADD_FAILURE() << "configs/" << key << ".json: no record is named " << key;
            continue;
        }
        const std::string text = ReadFile(ContentRoot() / "configs" / (key + ".json"));
        try {
            std::shared_ptr<void> value = type->Create();
            ASSERT_NE(value, nullptr) << key;
            engine::JsonReader reader(false, true);
            reader.Read(engine::JsonValue::Parse(text), *type, value.get());
            for (const std::string& member : reader.UnknownMembers()) {
                ADD_FAILURE() << "configs/" << key << ".json: no field takes \"" << member << "\"";
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << "configs/" << key << ".json: " << error.what();
        }
    }
}

}  // namespace
}  // namespace app
