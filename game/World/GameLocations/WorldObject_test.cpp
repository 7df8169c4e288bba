/*
 * Checks that objects made from one shared template can each carry their own id. It writes two
 * templates to a temporary folder, loads the outer one through the real asset code and reads the
 * ids of the children.
 */
#include "game/World/GameLocations/WorldObject.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::GameLocations {
namespace {

// Ten vases need one template: each placement gives its own id.
TEST(WorldObjectTest, EachPlacementOfAPropTemplateSetsItsOwnId) {
    Utils::Testing::TempDir content;
    std::filesystem::create_directories(content.Path() / "templates");
    // "vase" is the template's own id, used wherever a placement sets none.
    std::ofstream(content.Path() / "templates" / "PF_Vase.json")
        << R"({"name": "Vase", "components": [{"type": "WorldObject", "fields": {"_id": "vase"}}]})";
    // Vase3 has no "fields" on purpose, to show that the overrides of its neighbours don't reach
    // it.
    std::ofstream(content.Path() / "templates" / "PF_Street.json") << R"({"children": [
        {"template": "PF_Vase", "name": "Vase1", "fields": {"WorldObject": {"_id": "street/vase_01"}}},
        {"template": "PF_Vase", "name": "Vase2", "fields": {"WorldObject": {"_id": "street/vase_02"}}},
        {"template": "PF_Vase", "name": "Vase3"}]})";
    engine::Runtime runtime;
    engine::Assets assets(content.Path());
    // Captures from before the load, so a field or component name the loader warned about would
    // fail the test.
    engine::LogCapture log;
    engine::GameObject& street = assets.Instantiate(assets.LoadTemplate("PF_Street"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    const auto idOf = [&street](const char* name) {
        return street.GetTransform().Find(name)->GetGameObject().GetComponent<WorldObject>()->Id();
    };
    EXPECT_EQ(idOf("Vase1"), "street/vase_01");
    EXPECT_EQ(idOf("Vase2"), "street/vase_02");
    EXPECT_EQ(idOf("Vase3"), "vase");
}

}  // namespace
}  // namespace game::GameLocations
