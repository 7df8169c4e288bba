// A switch between the shipped bathroom and basement in the cat's scene, with the real location service,
// spawner and saved poses.

#include <gtest/gtest.h>

#include "engine/assets/AssetReference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"
#include "game/World/GameLocations/LocationBorderConfig.h"
#include "game/World/GameLocations/LocationService.h"
#include "game/World/GameLocations/SavePositionService.h"

namespace game::GameLocations {
namespace {

// Runs the real location and pose services in a child container over the cat's scene, with fakes
// only for the activity, ads and zone services. A test calls Start itself, after the constructor
// has chosen the saved location.
class LocationSwitchTest : public ::testing::Test {
protected:
    LocationSwitchTest() {
        locations->BindInstance(scene.assets.LoadConfig<LocationBorderConfig>());
        locations->BindInterfacesAndSelfTo<LocationService, ILocationService>().AsSingle();
        locations->BindInterfacesAndSelfTo<SavePositionService, ISavePositionService>().AsSingle();
        // What the bathroom's places for the cat are given.
        locations->Bind<Properties::IPropertyActivityService>().FromInstance(
            std::make_shared<CatInteractableObjectsBase::Testing::FakeActivity>());
        locations->Bind<Core::Services::Ads::IAdsMonetizationService>().FromInstance(
            std::make_shared<CatInteractableObjectsBase::Testing::NoAds>());
        locations->Bind<GameStateService::IInteractionZoneCollector>().FromInstance(
            std::make_shared<CatInteractableObjectsBase::Testing::RecordingCollector>());
        locations->Install<CatInteractionService::CatInteractionInstaller>();
        // Written before Start, so that the start-up load finds the bathroom as the location to
        // load.
        scene.saving->ResetPackage(LocationService::CURRENT_LOCATION, LocationType::BATHROOM);
    }
    ~LocationSwitchTest() override { locations->Dispose(); }

    // Loading moves on only as frames run, so this steps the scene until the task is done, for at
    // most 60 frames. A failed ASSERT here leaves this helper and marks the test as failed, but
    // the test body itself goes on.
    void UntilLoaded(engine::Task<void> load) {
        for (int i = 0; i < 60 && !load.IsCompleted(); ++i) {
            scene.Frame();
        }
        ASSERT_TRUE(load.IsCompleted());
    }
    // Finds the spawned crate as the first child of its spawn point. The result is null when there
    // is no location, no such point or nothing spawned at it yet, so callers check it before use.
    engine::GameObject* Crate() {
        engine::Transform* root = service().GetLocationTransform();
        engine::Transform* point = root ? root->Find("Spawner/Crate_01") : nullptr;
        return point && point->ChildCount() > 0 ? &point->GetChild(0).GetGameObject() : nullptr;
    }
    LocationService& service() { return *locations->Resolve<LocationService>(); }
    SavePositionService& poses() { return *locations->Resolve<SavePositionService>(); }

    Cat::Testing::CatTestScene scene;
    // Declared after scene, whose container it is made from, and so destroyed before it.
    std::shared_ptr<engine::DiContainer> locations = scene.container->CreateChild();
};

TEST_F(LocationSwitchTest, TheObjectsLeftBehindSaveUnderTheirLocationAndComeBackWhereTheyWereLeft) {
    locations->Start();
    // The start-up load has no task at hand to wait on, so the service's own loading flag is
    // polled instead.
    for (int i = 0; i < 60 && service().IsLoading(); ++i) {
        scene.Frame();
    }
    scene.Frames(30);
    engine::GameObject* crate = Crate();
    ASSERT_NE(crate, nullptr);
    // The x of 1.5 is the mark followed from here on: first into the saved record, then back onto
    // the crate of the reloaded bathroom.
    crate->GetTransform().SetPosition({1.5f, 0.25f, 0.3f});

    // The basement's template already loaded: the switch has nothing to wait for but the instance.
    auto held = scene.container->Resolve<Core::Services::Assets::IAssetsService>()
                    ->GetContainer<engine::AssetReference, engine::Template>("PF_Basement_Location");
    // One frame has to be enough for the template, otherwise the switch would still have a load to
    // wait for and the case would not be tested.
    scene.Frame();
    ASSERT_TRUE(held.IsCompleted());
    // Both start at values the checks reject, so a handler that never runs or finds no record
    // fails the test.
    LocationType stampedAtLoad = LocationType::NONE;
    float xAtLoad = 0.0f;
    // The record is read inside the event because a look after the switch could not tell whether
    // the save came before or after LocationLoaded. The handler stays on and runs again on the way
    // back to the bathroom, but its two values have been checked by then.
    service().LocationLoaded().Add([&](LocationLoadingPlace) {
        if (const SavePositionData* record = poses().GetSavePositionData("bathroom/crate_01")) {
            stampedAtLoad = record->locationType;
            xAtLoad = record->position.x;
        }
    });
    UntilLoaded(service().LoadLocation(LocationType::BASEMENT, LocationLoadingPlace::Needs, false));
    EXPECT_EQ(stampedAtLoad, LocationType::BATHROOM)
        << "saved, under the location left, before LocationLoaded";
    // The tolerance accepts 1.45 to 1.55, which leaves room for a slight movement of the crate.
    EXPECT_NEAR(xAtLoad, 1.5f, 0.05f);

    UntilLoaded(service().LoadLocation(LocationType::BATHROOM, LocationLoadingPlace::Needs, false));
    scene.Frames(2);
    // The earlier pointer belonged to the bathroom instance that was left, so the crate has to be
    // looked up again.
    crate = Crate();
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->GetTransform().Position().x, 1.5f, 0.05f) << "back where it was left";
}

}  // namespace
}  // namespace game::GameLocations
