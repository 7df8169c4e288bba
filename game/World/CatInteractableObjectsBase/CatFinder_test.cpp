/*
 * Runs a held prop's finder in a test scene, moving the prop between the line from camera to cat
 * and a spot far from it, and reads the outline and the shared flag. The search works by frames,
 * so each move needs a frame before its effect can be read.
 */
#include "game/World/CatInteractableObjectsBase/CatFinder.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/World/CatFinderService/ICatFinderService.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Testing::PlaceScene;

// A held lollipop-like prop between the camera and the cat.
class CatFinderTest : public ::testing::Test {
protected:
    CatFinderTest() {
        prop = &engine::GameObject::Create("HeldProp");
        // The outline has to be on the object before the finder, which looks for it in Awake.
        outline = &prop->AddComponent<InteractableObjectsBase::InteractableOutline>();
        finder = &scene.container->InstantiateComponent<CatFinder>(*prop);
        // The frames let Start run and the cat arrive before a test begins a search.
        scene.Frames(2);
        HoldInFrontOfTheCat();
    }
    void HoldInFrontOfTheCat() {
        const engine::Vector3 camera = scene.gameplay.cat.stage.Camera->GetTransform().Position();
        const engine::Vector3 cat = scene.gameplay.cat.RootBody();
        // Halfway along the line, so the cast from the camera through the prop goes on to the cat.
        prop->GetTransform().SetPosition(camera + (cat - camera) * 0.5f);
    }
    void HoldAside() { prop->GetTransform().SetPosition({30.0f, 8.0f, 0.0f}); }
    CatFinderService::ICatFinderService& flag() {
        return *scene.container->Resolve<CatFinderService::ICatFinderService>();
    }
    bool Outlined() const { return outline->OntlineVisibility().Value(); }

    engine::LogCapture log;
    PlaceScene scene;
    engine::GameObject* prop = nullptr;
    InteractableObjectsBase::InteractableOutline* outline = nullptr;
    CatFinder* finder = nullptr;
};

TEST_F(CatFinderTest, AHeldPropOutlinesItselfOverTheCatAndActsOnItOnRelease) {
    finder->FindCatInteractable();
    scene.Frame();
    EXPECT_TRUE(Outlined());
    EXPECT_TRUE(flag().HasActiveOutline());
    HoldAside();
    scene.Frame();
    EXPECT_FALSE(Outlined());
    EXPECT_FALSE(flag().HasActiveOutline());
    HoldInFrontOfTheCat();
    scene.Frame();
    int acted = 0;
    // The release uses the hit of the frame just run, which is why the prop was brought back
    // before that frame.
    finder->StopFindCatInteractable([&] { ++acted; });
    EXPECT_EQ(acted, 1);
    EXPECT_FALSE(finder->IsActiveFinder());
    EXPECT_FALSE(flag().HasActiveOutline());
    EXPECT_FALSE(Outlined());
}

TEST_F(CatFinderTest, AReleaseAwayFromTheCatActsOnNothing) {
    finder->FindCatInteractable();
    // Moved before the first frame, and starting a search casts nothing itself, so the cat is
    // never hit.
    HoldAside();
    scene.Frame();
    int acted = 0;
    finder->StopFindCatInteractable([&] { ++acted; });
    EXPECT_EQ(acted, 0);
    EXPECT_FALSE(finder->IsActiveFinder());
}

TEST_F(CatFinderTest, AFinderDestroyedWhileItOutlinesTheCatClearsTheFlag) {
    finder->FindCatInteractable();
    scene.Frame();
    ASSERT_TRUE(flag().HasActiveOutline());
    engine::Object::Destroy(*prop);  // the lollipop burns up in the hand
    // No stop is called here, so the clearing is left to OnDestroy.
    scene.Frame();
    EXPECT_FALSE(flag().HasActiveOutline());
}

TEST_F(CatFinderTest, AStopWithoutASearchDoesNothing) {
    int acted = 0;
    finder->StopFindCatInteractable([&] { ++acted; });
    EXPECT_EQ(acted, 0);
    EXPECT_FALSE(flag().HasActiveOutline());
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
