// A switch between the shipped bathroom and basement in the cat's scene, with the real location service,
// spawner and saved poses.

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetReference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Cat/Testing/CatTestScene.h"
#include "game/GameLocations/LocationBorderConfig.h"
#include "game/GameLocations/LocationService.h"
#include "game/GameLocations/SavePositionService.h"
#include "game/Properties/IPropertyActivityService.h"

namespace game::GameLocations {
namespace {

// The bathroom's tub is a place the cat may be dropped on; nothing here asks it.
class AnyActivity final : public Properties::IPropertyActivityService {
public:
    bool TryUseActivity(Properties::ActivityType) override { return true; }
};

// Runs the location services in a child of the cat scene's container, so they use the scene's
// assets and saving while their own bindings stay apart.
class LocationSwitchTest : public ::testing::Test {
protected:
    LocationSwitchTest() {
        locations->Bind<Properties::IPropertyActivityService>().FromInstance(std::make_shared<AnyActivity>());
        locations->BindInstance(scene.assets.LoadConfig<LocationBorderConfig>());
        locations->BindInterfacesAndSelfTo<LocationService, ILocationService>().AsSingle();
        locations->BindInterfacesAndSelfTo<SavePositionService, ISavePositionService>().AsSingle();
        // Set before the container starts, so that the first location loaded is the bathroom,
        // where the crate is.
        scene.saving->ResetPackage(LocationService::CURRENT_LOCATION, LocationType::BATHROOM);
    }
    // The child container goes first, while the scene whose services it uses is still alive.
    ~LocationSwitchTest() override { locations->Dispose(); }

    // Loading moves on only as the scene's frames run. The limit of 60 turns a load that never
    // ends into a failure instead of a hang. A failed ASSERT here leaves this helper only; the
    // calling test goes on.
    void UntilLoaded(engine::Task<void> load) {
        for (int i = 0; i < 60 && !load.IsCompleted(); ++i) {
            scene.Frame();
        }
        ASSERT_TRUE(load.IsCompleted());
    }
    // Null when no location is loaded, when it has no such spawn point, or when nothing has been
    // spawned there.
    engine::GameObject* Crate() {
        engine::Transform* root = service().GetLocationTransform();
        engine::Transform* point = root ? root->Find("Spawner/Crate_01") : nullptr;
        return point && point->ChildCount() > 0 ? &point->GetChild(0).GetGameObject() : nullptr;
    }
    LocationService& service() { return *locations->Resolve<LocationService>(); }
    SavePositionService& poses() { return *locations->Resolve<SavePositionService>(); }

    Cat::Testing::CatTestScene scene;
    std::shared_ptr<engine::DiContainer> locations = scene.container->CreateChild();
};

TEST_F(LocationSwitchTest, TheObjectsLeftBehindSaveUnderTheirLocationAndComeBackWhereTheyWereLeft) {
    locations->Start();
    // The first load is begun by the start itself and gives no task to wait on, so the loading
    // flag is polled with the same limit.
    for (int i = 0; i < 60 && service().IsLoading(); ++i) {
        scene.Frame();
    }
    scene.Frames(30);
    engine::GameObject* crate = Crate();
    ASSERT_NE(crate, nullptr);
    // The x of 1.5 is the value followed through the test: set here, found in the saved record
    // during the switch, and read from the crate that comes back.
    crate->GetTransform().SetPosition({1.5f, 0.25f, 0.3f});

    // The basement's template already loaded: the switch has nothing to wait for but the instance.
    auto held = scene.container->Resolve<Core::Services::Assets::IAssetsService>()
                    ->GetContainer<engine::AssetReference, engine::Template>("PF_Basement_Location");
    scene.Frame();
    ASSERT_TRUE(held.IsCompleted());
    // These start values remain if the event does not fire or finds no record, and the checks
    // below then fail.
    LocationType stampedAtLoad = LocationType::NONE;
    float xAtLoad = 0.0f;
    // The record is read inside the event because a read after the load could not tell whether the
    // save came before or after it. The return trip fires the handler again, when these values
    // have already been checked.
    service().LocationLoaded().Add([&](LocationLoadingPlace) {
        if (const SavePositionData* record = poses().GetSavePositionData("bathroom/crate_01")) {
            stampedAtLoad = record->locationType;
            xAtLoad = record->position.x;
        }
    });
    UntilLoaded(service().LoadLocation(LocationType::BASEMENT, LocationLoadingPlace::Needs, false));
    EXPECT_EQ(stampedAtLoad, LocationType::BATHROOM)
        << "saved, under the location left, before LocationLoaded";
    EXPECT_NEAR(xAtLoad, 1.5f, 0.05f);

    UntilLoaded(service().LoadLocation(LocationType::BATHROOM, LocationLoadingPlace::Needs, false));
    scene.Frames(2);
    // Looked up again, since the earlier pointer belongs to the bathroom that was left.
    crate = Crate();
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->GetTransform().Position().x, 1.5f, 0.05f) << "back where it was left";
}

}  // namespace
}  // namespace game::GameLocations
