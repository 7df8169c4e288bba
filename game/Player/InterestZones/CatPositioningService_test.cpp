/*
 * Checks the positioning service in two settings. The first builds it by hand with fakes and a
 * fixed orthographic camera, so that zone ends convert to round pixel numbers and the chosen
 * target can be worked out on paper. The second takes it from the cat test scene's container and
 * raises the location's Loaded event to see where the cat, its ragdoll and the camera end up.
 * There the objects provider is built by the fixture but handed to the location service by the
 * tests that want one.
 */
#include "game/Player/InterestZones/CatPositioningService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "engine/render/Camera.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/InterestZones/InterestZone.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"

namespace game::InterestZones {
namespace {

using engine::Vector3;

// A path that rises in depth with x, so that the target's z shows it came from the path.
class SlopedPath final : public GameLocations::IPathService {
public:
    // Only x of the input counts: x -2 gives z 0.3 and x 1 gives z 0.6.
    Vector3 GetPositionOnPath(const Vector3& position) const override {
        return {position.x, 0.0f, 0.5f + 0.1f * position.x};
    }
    void SetSpline(engine::SplineContainer*) override {}
};

// Hands out a cat it does not own. The pointer has to be set before GetCat is called, since that
// dereferences it; the async form returns it without awaiting anything.
class FakeSpawn final : public Cat::ISpawnCatService {
public:
    Cat::Cat& GetCat() override { return *cat; }
    engine::Task<Cat::Cat*> GetCatAsync(engine::CancellationToken) override { co_return cat; }
    Cat::Cat* cat = nullptr;
};

// In world units, with x the zone's centre: {-2, 2, 5} covers x -3 to -1 with weight 5.
struct ZoneData {
    float x;
    float width;
    float weight;
};

// Width and weight are private to the zone, so they go in through its serialized fields. The
// zone's ends stay 0 until its Start has run, so a frame must pass before it can be scored.
InterestZone& MakeZone(const ZoneData& data) {
    engine::GameObject& object = engine::GameObject::Create("Zone");
    object.GetTransform().SetPosition({data.x, 0.0f, 1.0f});
    InterestZone& zone = object.AddComponent<InterestZone>();
    engine::JsonCodec::FromJson(
        engine::JsonValue::Parse("{\"_width\": " + std::to_string(data.width) +
                                 ", \"_weight\": " + std::to_string(data.weight) + "}"),
        zone);
    return zone;
}

// A 1600 x 900 screen and an orthographic main camera at x 0: 100 pixels per world unit, the view's middle
// (pixel 800) at world x 0, the active zone (1200 pixels wide) from world x -6 to 6.
class ZoneScoringTest : public ::testing::Test {
protected:
    ZoneScoringTest() {
        engine::Screen::SetSize(1600, 900);
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cameraObject.GetTransform().SetPosition({0.0f, 1.0f, -10.0f});
        engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        // The size is half the view's height: 9 world units over 900 pixels make 100 pixels per
        // unit, and the 1600 pixels of width show world x -8 to 8.
        camera.SetOrthographicSize(4.5f);
        // Set before Initialize, so that the service finds a cat whenever it asks the fake for
        // one.
        spawn->cat = &engine::GameObject::Create("Cat").AddComponent<Cat::Cat>();
        service->Initialize();
    }
    // The screen size is set through a static call and not held by the fixture, so it is put back
    // here for the tests that follow.
    ~ZoneScoringTest() override {
        service->LateDispose();
        engine::Screen::SetSize(1080, 1920);
    }

    // Declared first, so it is built before the fakes and the service and destroyed after them.
    engine::Runtime runtime;
    std::shared_ptr<Cat::Testing::FakeLocationService> location =
        std::make_shared<Cat::Testing::FakeLocationService>();
    std::shared_ptr<FakeSpawn> spawn = std::make_shared<FakeSpawn>();
    // The arguments follow the order of the service's Uses list. The null is the optional scene
    // environment, which makes the service use the main camera; location and spawn must be
    // declared above, as this initializer reads them.
    std::shared_ptr<CatPositioningService> service =
        engine::MakeWith<CatPositioningService>(std::make_shared<SlopedPath>(), location, nullptr, spawn);
};

// The area is as high as the screen, so its width is 900 * 4 / 3 = 1200 pixels and half of that is
// 600.
TEST_F(ZoneScoringTest, TheActiveZoneIsAFourToThreeAreaInTheMiddleOfTheScreen) {
    EXPECT_FLOAT_EQ(service->CenterActiveZone(), 800.0f);
    EXPECT_FLOAT_EQ(service->HalfActiveZone(), 600.0f);
}

// The service answers from the cat's side as well as from the zones, so the same zone appears
// twice with the cat at x 1 and at x -1 and gives two different targets.
TEST_F(ZoneScoringTest, TheZonesInViewAndTheCatsSideChooseTheTarget) {
    struct Case {
        std::string name;
        std::vector<ZoneData> zones;
        float catX;
        float expectedX;
    };
    // Ends are at x plus and minus half the width. The half-visible zone {-7, 4} has ends -9 and
    // -5; the view stops at -8, so only -5 is left. The zone {-7, 2} ends at -6, pixel 200, just
    // on the active zone's edge. The overlapping pair covers -4 to -2 and -3 to -1: at -2 both
    // count, 4 + 4 = 8, while at -1 only the second does, so -2 wins although -1 is nearer the
    // middle.
    const std::vector<Case> cases = {
        {"no zone in view: the middle of the view", {}, 1.0f, 0.0f},
        {"a zone off screen adds nothing", {{10.0f, 2.0f, 50.0f}}, 1.0f, 0.0f},
        {"an attracting zone on the far side of the cat is scaled down and loses to the middle",
         {{-2.0f, 2.0f, 5.0f}},
         1.0f,
         0.0f},
        {"the same zone on the cat's side wins at its end nearer the middle",
         {{-2.0f, 2.0f, 5.0f}},
         -1.0f,
         -1.0f},
        {"a repelling zone around the middle sends the cat to its better end",
         {{0.0f, 2.0f, -10.0f}},
         0.5f,
         1.0f},
        {"a zone wider than the view, both ends off screen, is ignored", {{0.0f, 20.0f, -10.0f}}, 1.0f, 0.0f},
        {"a zone half in view counts by its end in view", {{-7.0f, 4.0f, 20.0f}}, -1.0f, -5.0f},
        {"a zone that only touches the edge of the active zone adds nothing",
         {{-7.0f, 2.0f, 50.0f}},
         -1.0f,
         0.0f},
        {"overlapping zones add up where both are open",
         {{-3.0f, 2.0f, 4.0f}, {-2.0f, 2.0f, 4.0f}},
         -1.5f,
         -2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::Ref<InterestZone>> zones;
        for (const ZoneData& data : c.zones) {
            zones.emplace_back(&MakeZone(data));
        }
        runtime.Frame(0.02f);  // the zones fix their ends when they start
        service->SetInterestZones(zones);
        // Placed before the target is asked for, because the half of the view the cat is in
        // affects the scores.
        spawn->cat->GetTransform().SetPosition({c.catX, 0.0f, 0.0f});

        const Vector3 target = service->GetTargetCatPosition();
        EXPECT_NEAR(target.x, c.expectedX, 1e-3f);
        EXPECT_FLOAT_EQ(target.y, 0.0f);
        EXPECT_NEAR(target.z, 0.5f + 0.1f * c.expectedX, 1e-4f);
        // The lists are emptied between calls: a second call chooses the same point.
        EXPECT_NEAR(service->GetTargetCatPosition().x, c.expectedX, 1e-3f);

        // One runtime serves the whole loop, so each case removes its zones before the next one
        // makes its own.
        for (const engine::Ref<InterestZone>& zone : zones) {
            engine::Object::Destroy(zone->GetGameObject());
        }
        runtime.Frame(0.02f);
    }
}

// The real cat on the test stage, with a location objects provider of needs, door and per-location points.
class CatPlacementTest : public ::testing::Test {
protected:
    // The provider is not given to the location service here; the test for a missing provider
    // depends on that. The two listed door points leave BASEMENT without an entry, which the
    // fallback case needs.
    CatPlacementTest() {
        engine::GameObject& root = engine::GameObject::Create("Location");
        provider = &root.AddComponent<GameLocations::LocationObjectsProvider>();
        provider->CatNeedsPoint = &Point(root, "NeedsPoint", 2.5f);
        provider->CatDoorPoint = &Point(root, "DoorPoint", -3.0f);
        provider->LocationsToPoints = {
            {GameLocations::LocationType::BATHROOM, &Point(root, "FromBathroom", 4.0f)},
            {GameLocations::LocationType::MALL, &Point(root, "FromMall", -4.0f)}};
        scene.Frame();  // the service takes the cat a frame after it exists
    }

    // The height of 0.7 and depth of 1.5 are deliberately not 0: a cat that took more than x from
    // the point would fail the position checks.
    static engine::Transform& Point(engine::GameObject& root, const char* name, float x) {
        engine::GameObject& point = engine::GameObject::Create(name, &root.GetTransform());
        point.GetTransform().SetPosition({x, 0.7f, 1.5f});
        return point.GetTransform();
    }
    engine::Transform& CameraTransform() const { return scene.stage.Camera->GetTransform(); }

    Cat::Testing::CatTestScene scene;
    GameLocations::LocationObjectsProvider* provider = nullptr;
    // The service is bound as a single instance, so repeated calls in a test reach the same zone
    // set and the same warning state.
    CatPositioningService& positioning() { return *scene.container->Resolve<CatPositioningService>(); }
};

TEST_F(CatPlacementTest, ALoadedLocationPutsTheCatAndTheCameraAtItsNeedsOrDoorPoint) {
    using GameLocations::LocationLoadingPlace;
    using GameLocations::LocationType;
    struct Case {
        std::string name;
        LocationLoadingPlace place;
        bool multiDoor;
        LocationType previous;
        float expectedX;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"a needs load", LocationLoadingPlace::Needs, false, LocationType::NONE, 2.5f, ""},
        {"a needs load ignores the door points", LocationLoadingPlace::Needs, true, LocationType::MALL, 2.5f,
         ""},
        {"a door load of a one-door location", LocationLoadingPlace::Door, false, LocationType::MALL, -3.0f,
         ""},
        {"a multi-door location: the point listed for the location left", LocationLoadingPlace::Door, true,
         LocationType::MALL, -4.0f, ""},
        {"a multi-door location: the other listed point", LocationLoadingPlace::Door, true,
         LocationType::BATHROOM, 4.0f, ""},
        {"a multi-door location without an entry for the location left falls back to the needs point",
         LocationLoadingPlace::Door, true, LocationType::BASEMENT, 2.5f,
         "no door point for the way from BASEMENT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a warning of one case out of the next one's count.
        engine::LogCapture log;
        // Starts the cat off the ground, so the expected y of 0 shows that placing it resets the
        // height too.
        scene.cat->GetTransform().SetPosition({0.0f, 0.3f, 0.0f});
        provider->IsMultiDoorsLocation = c.multiDoor;
        scene.location->ObjectsProvider = provider;
        scene.location->Previous = c.previous;
        // Measured before the event: if the body keeps this offset from the cat afterwards, the
        // ragdoll was moved along with it and not left behind.
        const Vector3 bodyOffset = scene.RootBody() - scene.cat->GetTransform().Position();
        const float cameraY = CameraTransform().Position().y;
        const float cameraZ = CameraTransform().Position().z;

        // No frame runs between this and the checks, so the placement has to be complete when
        // Raise returns. Provider and previous location are set above because the handler's choice
        // depends on them.
        scene.location->Loaded.Raise(c.place);

        EXPECT_EQ(scene.cat->GetTransform().Position(), Vector3(c.expectedX, 0.0f, 0.0f));
        EXPECT_NEAR(Vector3::Distance(scene.RootBody(), Vector3(c.expectedX, 0.0f, 0.0f) + bodyOffset), 0.0f,
                    1e-4f)
            << "the ragdoll comes along";
        EXPECT_FLOAT_EQ(CameraTransform().Position().x, c.expectedX);
        EXPECT_FLOAT_EQ(CameraTransform().Position().y, cameraY);
        EXPECT_FLOAT_EQ(CameraTransform().Position().z, cameraZ);
        if (c.warning.empty()) {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        } else {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        }
    }
}

// A load without a provider must leave the cat in place and log a warning, not fail.
TEST_F(CatPlacementTest, WithoutAnObjectsProviderTheCatStaysWhereItIs) {
    engine::LogCapture log;
    scene.cat->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    scene.location->Loaded.Raise(GameLocations::LocationLoadingPlace::Door);
    EXPECT_EQ(scene.cat->GetTransform().Position(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no objects provider"));
}

// The order of the calls matters: two requests before any set share a single warning, and only
// then is the empty set registered, which moves the target from x 2.5 to the view's middle.
TEST_F(CatPlacementTest, BeforeAnyZoneSetIsRegisteredTheTargetIsTheNeedsPointWithOneWarning) {
    engine::LogCapture log;
    scene.location->ObjectsProvider = provider;
    EXPECT_EQ(positioning().GetTargetCatPosition(), Vector3(2.5f, 0.0f, 0.0f));
    EXPECT_EQ(positioning().GetTargetCatPosition(), Vector3(2.5f, 0.0f, 0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no interest zones registered"));

    positioning().SetInterestZones({});
    EXPECT_NEAR(positioning().GetTargetCatPosition().x, 0.0f, 1e-3f)
        << "an empty set is a set: the view's middle";
}

}  // namespace
}  // namespace game::InterestZones
