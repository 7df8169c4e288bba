#include "game/World/GameLocations/PathService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SplineContainer.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"

namespace game::GameLocations {
namespace {

using engine::Vector3;

// A location service whose value, borders, provider and events the tests set directly. Loading
// completes at once and changes nothing, so a switch happens only when a test plays it out.
class BorderedLocation final : public ILocationService {
public:
    const engine::IReadOnlyReactiveProperty<LocationType>& CurrentLocation() const override {
        return location.AsReadOnly();
    }
    engine::Event<LocationLoadingPlace>& LocationLoaded() override { return loaded; }
    LocationObjectsProvider* CurrentObjectsProvider() const override { return provider; }
    LocationType PreviousLocation() const override { return LocationType::NONE; }
    bool CanBeChanged() const override { return true; }
    void SetCanBeChanged(bool) override {}
    const ConnectorBorderData& BorderData() const override { return borders; }
    engine::Task<void> LoadLocation(LocationType, LocationLoadingPlace, bool) override {
        return engine::Task<void>::Completed();
    }
    engine::Event<LocationSwitchData>& LocationLoadingStarted() override { return started; }
    engine::Transform* GetLocationTransform() const override { return nullptr; }
    engine::Event<LocationSwitchData> started;

    engine::ReactiveProperty<LocationType> location{LocationType::STREET};
    engine::Event<LocationLoadingPlace> loaded;
    LocationObjectsProvider* provider = nullptr;
    ConnectorBorderData borders{LocationType::STREET, -10.0f, 10.0f, 0.0f, 6.0f};
};

class PathServiceTest : public ::testing::Test {
protected:
    PathServiceTest() {
        engine::GameObject& root = engine::GameObject::Create("Location");
        provider = &root.AddComponent<LocationObjectsProvider>();
        engine::GameObject& pathObject = engine::GameObject::Create("Path", &root.GetTransform());
        // The depth of 0.5 is on the transform and not in the knots, so a result with z 0.5 proves
        // the world transform was applied, and tells the spline from the floor line at z 0.
        pathObject.GetTransform().SetPosition({0.0f, 0.0f, 0.5f});
        spline = &pathObject.AddComponent<engine::SplineContainer>();
        spline->SetKnots({{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}});
        provider->Spline = spline;
        location->provider = provider;
        // Has to come before the event below, or the service would miss it and have no spline. The
        // provider is set earlier still, because the handler reads it.
        path.Initialize();
        location->loaded.Raise(LocationLoadingPlace::Needs);
    }
    ~PathServiceTest() override { path.Dispose(); }

    // The location value changes with the borders of `row`.
    void Enter(const ConnectorBorderData& row) {
        location->borders = row;
        // Forced, so the service takes the new borders even if the row names the location already
        // set.
        location->location.SetValueAndForceNotify(row.LocationType);
    }

    // Declared first, so it exists before the objects made in the constructor and outlives the
    // service and the location.
    engine::Runtime runtime;
    std::shared_ptr<BorderedLocation> location = std::make_shared<BorderedLocation>();
    PathService path = engine::ConstructWith<PathService>(location);
    LocationObjectsProvider* provider = nullptr;
    engine::SplineContainer* spline = nullptr;
};

// Never calls Enter, so it also expects the subscription to deliver the current value, and with it
// the borders, as soon as it is made.
TEST_F(PathServiceTest, TheSplineIsSampledOverTheBorderWidthInWorldSpace) {
    struct Case {
        const char* name;
        float x;
        Vector3 expected;
    };
    // Borders -10 and 10 give a width of 20. For x 14 the parameter is 24 / 20 = 1.2, past the
    // end, so the last knot is expected; for x -12 it is 2 / 20 = 0.1, which lies at -8.
    const std::vector<Case> cases = {
        {"the left border is the start", -10.0f, {-10, 0, 0.5f}},
        {"the middle", 0.0f, {0, 0, 0.5f}},
        {"a quarter", -5.0f, {-5, 0, 0.5f}},
        {"past the right border the end", 14.0f, {10, 0, 0.5f}},
        {"left of the border the parameter is mirrored", -12.0f, {-8, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The y and z passed in differ from the expected ones, which shows that only x selects the
        // point.
        const Vector3 point = path.GetPositionOnPath({c.x, 3.0f, -7.0f});
        EXPECT_NEAR(point.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(point.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(point.z, c.expected.z, 1e-4f);
    }
}

TEST_F(PathServiceTest, WithoutASplineOrABorderWidthThePathIsTheFloorLineAtDepthZero) {
    Enter({LocationType::NONE, 0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(path.GetPositionOnPath({3.0f, 1.0f, 2.0f}), Vector3(3.0f, 0.0f, 0.0f));
    Enter({LocationType::STREET, -10.0f, 10.0f, 0.0f, 6.0f});
    EXPECT_NEAR(path.GetPositionOnPath({3.0f, 1.0f, 2.0f}).z, 0.5f, 1e-4f) << "the spline again";
    // Now the borders are good and the spline is missing, the other way to reach the floor line.
    location->provider = nullptr;
    location->loaded.Raise(LocationLoadingPlace::Door);
    EXPECT_EQ(path.GetPositionOnPath({3.0f, 1.0f, 2.0f}), Vector3(3.0f, 0.0f, 0.0f));
}

TEST_F(PathServiceTest, TheBordersChangeWithTheLocationValueAndTheSplineOnlyWhenTheLocationHasLoaded) {
    Enter({LocationType::BATHROOM, -5.0f, 5.0f, 0.0f, 5.0f});
    // The old spline (-10 to 10) over the new borders: x 0 is its middle, x 5 its end.
    EXPECT_NEAR(path.GetPositionOnPath({5.0f, 0.0f, 0.0f}).x, 10.0f, 1e-3f);
    engine::GameObject& next = engine::GameObject::Create("Next");
    auto& nextSpline = next.AddComponent<engine::SplineContainer>();
    nextSpline.SetKnots({{-5, 0, 1}, {5, 0, 1}});
    // Set directly, without a loaded event. This spline's object was not moved, so its knots are
    // world positions and the z of 1 comes from them.
    path.SetSpline(&nextSpline);
    EXPECT_NEAR(path.GetPositionOnPath({5.0f, 0.0f, 0.0f}).x, 5.0f, 1e-3f);
    EXPECT_NEAR(path.GetPositionOnPath({5.0f, 0.0f, 0.0f}).z, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace game::GameLocations
