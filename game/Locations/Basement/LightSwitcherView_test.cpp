/*
 * Places the shipped lamp templates in a scene and checks that they follow a real light service.
 * The service is bound in a child container, so the test holds the very object that the lamps
 * listen to and can switch it directly. Materials are compared by address, as the lamps share them
 * with their swatches.
 */
#include "game/Locations/Basement/LightSwitcherView.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"
#include "game/World/GameLocations/LightSwitcherService.h"

namespace game::Locations::Basement {
namespace {

// The basement's two shipped lamps following the light flag: the ceiling lamp swaps its bulb's material,
// the wall lamp shows its light object only while the light is on; both take the flag's value at start.
class LampTest : public ::testing::Test {
protected:
    LampTest() {
        lamps->Bind<GameLocations::ILightSwitcherService>().FromInstance(light);
        lamps->Start();
    }
    engine::GameObject& Place(const char* key) {
        // The lamp is injected from the child container, where the light service is bound.
        engine::GameObject& lamp =
            UI::Testing::InstantiateInto(*scene.gameplay.cat.assets.LoadTemplate(key), *lamps);
        // Frames must run before the checks so that the lamp has started and subscribed.
        scene.Frames(2);
        return lamp;
    }
    static engine::GameObject& Child(engine::GameObject& root, const char* path) {
        // The path must exist in the template, as the found transform is used at once.
        return root.GetTransform().Find(path)->GetGameObject();
    }
    static const engine::Material* SharedMaterial(engine::GameObject& root, const char* path) {
        return Child(root, path).GetComponent<engine::MeshRenderer>()->SharedMaterial().get();
    }

    // The scene comes first because the child container is made from its container.
    CatInteractableObjectsBase::Testing::PlaceScene scene;
    std::shared_ptr<engine::DiContainer> lamps = scene.container->CreateChild();
    std::shared_ptr<GameLocations::LightSwitcherService> light =
        std::make_shared<GameLocations::LightSwitcherService>();
};

TEST_F(LampTest, TheCeilingLampSwapsItsBulbBetweenTheLitAndTheDarkMaterial) {
    engine::GameObject& lamp = Place("PF_BasementCeilingLamp");
    const engine::Material* lit = SharedMaterial(lamp, "LitSwatch");
    const engine::Material* dark = SharedMaterial(lamp, "DarkSwatch");
    // With one material in both swatches the later comparisons would prove nothing.
    ASSERT_NE(lit, dark);
    // Nothing has been switched yet, so this also shows that the service starts with the light on.
    EXPECT_EQ(SharedMaterial(lamp, "Bulb"), lit);
    light->Switch(false);
    EXPECT_EQ(SharedMaterial(lamp, "Bulb"), dark);
    EXPECT_TRUE(Child(lamp, "Bulb").ActiveSelf()) << "swapping, not hiding";
    light->Switch(true);
    EXPECT_EQ(SharedMaterial(lamp, "Bulb"), lit);
}

TEST_F(LampTest, TheWallLampShowsItsLightObjectOnlyWhileTheLightIsOn) {
    // Switched before the lamp exists, so the lamp can learn the value only when it subscribes.
    light->Switch(false);
    engine::GameObject& lamp = Place("PF_BasementWallLamp");
    EXPECT_FALSE(Child(lamp, "Light").ActiveSelf()) << "the current value arrives at start";
    light->Switch(true);
    EXPECT_TRUE(Child(lamp, "Light").ActiveSelf());
    light->Switch(false);
    EXPECT_FALSE(Child(lamp, "Light").ActiveSelf());
}

}  // namespace
}  // namespace game::Locations::Basement
