#include "game/Player/InterestZones/InterestZones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/render/SplineContainer.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/InterestZones/CatPositioningService.h"
#include "game/Player/InterestZones/InterestZone.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"
#include "game/World/GameLocations/IPathService.h"
#include "game/World/GameLocations/LocationBorderConfig.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"

namespace game::InterestZones {
namespace {

using GameLocations::LocationType;

// Every location template places its zones, its path and the cat's points, and registers its zone set
// with the positioning service when it starts.
TEST(LocationTemplatesTest, EachLocationRegistersItsZonesAndGivesItsPathAndPoints) {
    // The zones field is the exact size of the registered set, and middleZ the depth of the path
    // at world x 0.
    struct Case {
        std::string key;
        LocationType location;
        std::size_t zones;
        bool multiDoor;
        float middleZ;
    };
    const std::vector<Case> cases = {
        {"PF_Street_Location", LocationType::STREET, 3, false, 0.0f},
        {"PF_Bathroom_Location", LocationType::BATHROOM, 8, false, 0.0f},
        {"PF_Mall_Location", LocationType::MALL, 3, true, 0.3f},
        {"PF_Basement_Location", LocationType::BASEMENT, 3, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new scene for each template: a set registered by the previous location could otherwise
        // hide one that was never registered.
        Cat::Testing::CatTestScene scene;
        scene.location->Borders =
            scene.assets.LoadConfig<GameLocations::LocationBorderConfig>()->Find(c.location);
        // The street's rides get what they are given in the game; they are not played here.
        CatInteractableObjectsBase::Testing::PlaceStandIns places;
        std::shared_ptr<engine::DiContainer> placesContainer = scene.container->CreateChild();
        places.Install(*placesContainer);
        placesContainer->Start();
        engine::GameObject& instance =
            scene.assets.Instantiate(scene.assets.LoadTemplate(c.key), {}, placesContainer.get());
        auto* provider = instance.GetComponent<GameLocations::LocationObjectsProvider>();
        ASSERT_NE(provider, nullptr);
        scene.location->ObjectsProvider = provider;
        // Forced, so that subscribers are told even if the scene already holds this location.
        scene.location->Location.SetValueAndForceNotify(c.location);
        scene.location->Loaded.Raise(GameLocations::LocationLoadingPlace::Needs);
        engine::LogCapture log;
        // Runs the Start methods: zones fix their ends and the set is registered. The capture
        // above is opened first so that it covers this frame.
        scene.Frame();

        ASSERT_NE(provider->CatNeedsPoint.Get(), nullptr);
        ASSERT_NE(provider->Spline.Get(), nullptr);
        EXPECT_EQ(provider->IsMultiDoorsLocation, c.multiDoor);
        // A multi-door location needs a point for each listed way in; the others use the single
        // door point.
        if (c.multiDoor) {
            EXPECT_GE(provider->LocationsToPoints.size(), 2u);
            for (const GameLocations::LocationPointData& point : provider->LocationsToPoints) {
                EXPECT_NE(point.Location.Get(), nullptr) << ToString(point.LocationType);
            }
        } else {
            EXPECT_NE(provider->CatDoorPoint.Get(), nullptr);
        }

        const std::vector<engine::Ref<InterestZone>>& zones =
            instance.GetComponentInChildren<InterestZones>()->Zones();
        ASSERT_EQ(zones.size(), c.zones);
        for (const engine::Ref<InterestZone>& zone : zones) {
            ASSERT_NE(zone.Get(), nullptr);
            // Strictly less, so a zone of no width fails, and so does one whose Start has not run,
            // with both ends still 0.
            EXPECT_LT(zone->MinX(), zone->MaxX());
            // Zones may reach up to one unit past the location's borders on either side.
            EXPECT_GE(zone->MinX(), scene.location->Borders.minX - 1.0f);
            EXPECT_LE(zone->MaxX(), scene.location->Borders.maxX + 1.0f);
        }
        // The result is not used; the call is made because it would log the warning if no set had
        // been registered.
        scene.container->Resolve<CatPositioningService>()->GetTargetCatPosition();
        EXPECT_FALSE(log.Contains("no interest zones registered"))
            << "the set was registered when it started";

        const engine::Vector3 middle =
            scene.container->Resolve<GameLocations::IPathService>()->GetPositionOnPath({0.0f, 0.0f, 0.0f});
        EXPECT_NEAR(middle.x, 0.0f, 0.05f);
        EXPECT_NEAR(middle.z, c.middleZ, 1e-3f);
    }
}

}  // namespace
}  // namespace game::InterestZones
