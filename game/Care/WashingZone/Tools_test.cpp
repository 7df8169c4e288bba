/*
 * Runs the picker, a soap, a washer and a washing cat together in a real runtime with physics and
 * a camera. The fixture writes their events into one list of strings, so a test can check which
 * came and in what order. Tests pick by projecting a world position to the screen, move the item
 * directly or through Drag, and step frames to let collisions, returns and drops play out. Many
 * positions and counts below follow from the fixture's layout and its fixed time step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Camera.h"
#include "game/Care/WashingZone/Soap.h"
#include "game/Care/WashingZone/Washer.h"
#include "game/Care/WashingZone/WashingMovablePicker.h"
#include "game/Care/WashingZone/Washing_test.h"

namespace game::WashingZone {
namespace {

// Serves as both the frame time and the fixed physics step, so the two advance together.
constexpr float FRAME = 0.02f;

using Testing::Ref;

// A soap in a cell at (1, 1, 0) and a washer at (0, 2.5, 0) with drops from y 2.2, before a camera at
// z -10, over a washing cat of two regions at x -2 and -1.8, height 1.
class ToolsTest : public ::testing::Test {
protected:
    // Builds the scene in order: the config is bound before the cat is made from the container,
    // and the tools are placed before the first frame.
    ToolsTest() {
        engine::Time::SetFixedDeltaTime(FRAME);
        container.BindInstance(config);
        cat = &Testing::MakeWashingCat(container, 2, 2);
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 1, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        engine::GameObject& pickerObject = engine::GameObject::Create("Picker");
        picker = &pickerObject.AddComponent<WashingMovablePicker>();
        picker->SetCamera(camera);
        picker->OnPicked().Add([this] { events.push_back("picked"); });
        picker->OnReleased().Add([this] { events.push_back("released"); });

        templates.push_back(UI::Testing::TemplateFromJson("Soap", SoapJson()));
        engine::GameObject& cell = engine::GameObject::Create("Cell");
        cell.GetTransform().SetPosition({1, 1, 0});
        engine::InstantiateParams params;
        // The soap is a child of the cell, so its home is local position zero, which the tests
        // check after a release.
        params.parent = &cell.GetTransform();
        soap = engine::Instantiate(templates.back()->Root(), params).GetComponent<Soap>();
        SoapConfigData data;
        // LIME differs from the default BLUE, so a kind that wasn't passed on would show.
        data.Type = SoapType::LIME;
        soap->SetData(data);
        soap->OnUse().Add([this](SoapType type) { events.push_back("use " + ToString(type)); });

        templates.push_back(UI::Testing::TemplateFromJson("Washer", WasherJson()));
        washer = engine::Instantiate(templates.back()->Root()).GetComponent<Washer>();
        // Placed before the frames below, because Washer::Start takes its current position as the
        // place to return to.
        washer->GetTransform().SetPosition({0, 2.5f, 0});
        // The bubbles are generated before the handlers are added, so the log starts without
        // events from this step.
        cat->GenerateBubbles();
        cat->BubbleFilled().Add(
            [this](float p) { events.push_back("coverage " + std::to_string(p).substr(0, 4)); });
        cat->CatCleared().Add([this] { events.push_back("cleared"); });
        // A constant roll makes the cat's view behave the same in each run.
        cat->CatView()->SetRollSource([] { return 1.0f; });
        // Lets the components start, so the washer has its home and its pool of drops before a
        // test begins.
        Frames(2);
    }

    // The soap has a box collider on its root and a small trigger sphere on the Lather child. The
    // references name a child and a component type, with an empty name for the root, so renaming a
    // child means changing its reference too.
    static std::string SoapJson() {
        return R"({"name": "Soap", "components": [
            {"type": "Rigidbody", "fields": {"_isKinematic": true, "_useGravity": false}},
            {"type": "BoxCollider", "fields": {"_size": {"x": 0.3, "y": 0.2, "z": 0.3}}},
            {"type": "Soap", "fields": {"_collider": )" +
               Ref("", "BoxCollider") + R"(, "_soapingCollider": )" + Ref("Lather", "SphereCollider") +
               R"(, "_model": )" + Ref("Model", "Transform") + R"(}}],
            "children": [
              {"name": "Lather", "components": [{"type": "SphereCollider", "fields": {"_isTrigger": true, "_radius": 0.15}}]},
              {"name": "Model", "components": [{"type": "MeshFilter", "fields": {"_mesh": "Cube"}}, {"type": "MeshRenderer"}]}]})";
    }
    // The spawn point is 0.3 below the root, so with the washer at 2.5 the drops start at 2.2. The
    // Drop child is inactive because it is the model that the pool copies.
    static std::string WasherJson() {
        return R"({"name": "Washer", "components": [
            {"type": "Rigidbody", "fields": {"_isKinematic": true, "_useGravity": false}},
            {"type": "BoxCollider", "fields": {"_size": {"x": 0.4, "y": 0.4, "z": 0.4}}},
            {"type": "Washer", "fields": {"_emissionRate": 0.25, "_cleaner": )" +
               Ref("Drop", "WasherCleaner") + R"(, "_spawnPoint": )" + Ref("Spawn", "Transform") +
               R"(, "_canView": )" + Ref("Can", "Transform") + R"(}}],
            "children": [
              {"name": "Spawn", "position": {"x": 0, "y": -0.3, "z": 0}},
              {"name": "Can"},
              {"name": "Drop", "active": false, "components": [
                {"type": "Rigidbody", "fields": {"_isKinematic": true, "_useGravity": false}},
                {"type": "SphereCollider", "fields": {"_isTrigger": true, "_radius": 0.05}},
                {"type": "WasherCleaner", "fields": {"_speed": 2}}]}]})";
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(FRAME);
        }
    }
    // Rounds to the nearest frame count. 0.3 / 0.02 may come out just under 15 in floats, and a
    // plain cast would then give 14.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Counts the drops in flight, since the pool's list may also hold idle ones.
    int FallingDrops() const {
        int count = 0;
        for (WasherCleaner* drop : washer->Drops()) {
            count += drop->IsFalling() ? 1 : 0;
        }
        return count;
    }

    engine::Runtime runtime;
    engine::DiContainer container;
    std::shared_ptr<BubbleConfig> config = std::make_shared<BubbleConfig>();
    std::vector<std::shared_ptr<engine::Template>> templates;
    WashingCat* cat = nullptr;
    engine::Camera* camera = nullptr;
    WashingMovablePicker* picker = nullptr;
    Soap* soap = nullptr;
    Washer* washer = nullptr;
    std::vector<std::string> events;
};

// Covers a use that lathers the cat and one that doesn't; both must end with the use event once
// the soap is home.
TEST_F(ToolsTest, AHeldSoapLathersTheRegionItTouchesAndReportsItsUseWhenBackInItsCell) {
    picker->TryPick(ScreenOf(soap->GetPosition()));
    ASSERT_EQ(picker->CurrentItem(), soap);
    // The given z of 1 becomes 0 because a held soap rides 1 nearer the camera. At x -2.05 it
    // touches the region at -2 and not the one at -1.8, so one of two regions is covered and the
    // coverage is 0.50.
    soap->MovePosition({-2.05f, 1.0f, 1.0f});
    EXPECT_EQ(soap->GetPosition(), engine::Vector3(-2.05f, 1.0f, 0.0f)) << "a held soap rides 1 in front";
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"picked", "coverage 0.50"}));
    EXPECT_EQ(cat->Provider()->Containers()[0]->CurrentSoapType(), SoapType::LIME);

    picker->Release();
    // Gives the soap time to travel back, as the use is reported at the end of that trip and not
    // at the release.
    Seconds(0.3f);
    EXPECT_EQ(events.back(), "use LIME");
    EXPECT_EQ(soap->GetTransform().LocalPosition(), engine::Vector3::zero);

    events.clear();
    picker->TryPick(ScreenOf(soap->GetPosition()));
    picker->Release();
    Seconds(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"picked", "released", "use LIME"}))
        << "a soap that never touched the cat is used all the same";
}

TEST_F(ToolsTest, AnOutOfStockSoapCannotBeHitAndTheReturningWasherCannotBePicked) {
    soap->ChangeInteraction(false);
    Frames(1);
    picker->TryPick(ScreenOf(soap->GetPosition()));
    EXPECT_EQ(picker->CurrentItem(), nullptr);
    EXPECT_TRUE(events.empty());

    picker->TryPick(ScreenOf(washer->GetPosition()));
    ASSERT_EQ(picker->CurrentItem(), washer);
    // Moved away from home first, so that the return takes time.
    washer->MovePosition({-1.0f, 2.0f, 0.0f});
    picker->Release();
    // Two frames are 0.04 s, which leaves the washer still on its way.
    Frames(2);
    // Drops the events of the first pick and release, so an empty list afterwards speaks for the
    // refused pick alone.
    events.clear();
    picker->TryPick(ScreenOf(washer->GetPosition()));
    EXPECT_EQ(picker->CurrentItem(), nullptr);
    EXPECT_TRUE(events.empty()) << "no event while the washer travels back";
    Seconds(0.6f);
    EXPECT_EQ(washer->GetPosition(), engine::Vector3(0, 2.5f, 0));
    picker->TryPick(ScreenOf(washer->GetPosition()));
    EXPECT_EQ(picker->CurrentItem(), washer) << "back at its place it can be picked again";
}

// Checks the picker's dead zone for small finger moves, then the order of its work: clamp to the
// borders first, step toward the finger second.
TEST_F(ToolsTest, TheDragIgnoresTinyMovesAndStartsEachStepFromTheClampedPosition) {
    picker->TryPick(ScreenOf(soap->GetPosition()));
    picker->SetZPosition(0.0f);
    const engine::Vector3 before = soap->GetPosition();
    picker->Drag(ScreenOf(before), FRAME);
    const engine::Vector3 first = soap->GetPosition();
    // Half a pixel is below the limit, so the soap must stay exactly where the first drag left it.
    picker->Drag(ScreenOf(before) + engine::Vector2(0.5f, 0.0f), FRAME);
    EXPECT_EQ(soap->GetPosition(), first) << "a move under 0.75 pixels is ignored";

    // Borders x -1..1, y 0..2 and a speed of 10 per second: t = 0.2 per 0.02 s step.
    soap->GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    const engine::Vector2 far = ScreenOf({3.0f, 1.0f, 0.0f});
    // The soap stands at x 5, outside the border at 1. It is first pulled to 1 and then goes 0.2
    // of the way to 3, which gives 1 + 2 * 0.2 = 1.4. Its z is -1 since it rides 1 in front of the
    // drag plane at 0.
    picker->Drag(far, FRAME);
    const engine::Vector3 step = soap->GetPosition();
    EXPECT_NEAR(step.x, 1.0f + (3.0f - 1.0f) * 0.2f, 1e-3f) << "from the border toward the finger";
    EXPECT_NEAR(step.z, -1.0f, 1e-3f);
    // Two pixels are enough to pass the dead zone. Starting again from the border gives about 1.4,
    // while going on from 1.4 would give about 1.72 and fail the limit of 1.5.
    picker->Drag(far + engine::Vector2(2.0f, 0.0f), FRAME);
    EXPECT_LT(soap->GetPosition().x, 1.5f) << "pulled back inside the border at each step";
}

TEST_F(ToolsTest, AHeldWasherSpraysADropEveryQuarterSecondAndItsDropsRinseTheCat) {
    auto& region = *cat->Provider()->Containers()[0];
    // Shows bubbles on the region at x -2 so the drops have something to rinse. The list is
    // cleared after it, which leaves the events of the pick and the rinse.
    region.ShowBubbles(SoapType::BLUE);
    events.clear();
    picker->TryPick(ScreenOf(washer->GetPosition()));
    ASSERT_TRUE(washer->IsSpraying());
    washer->MovePosition({-2.0f, 2.5f, 0.0f});
    EXPECT_EQ(FallingDrops(), 1) << "the first drop comes at once";
    // 0.25 s is 12.5 frames and rounds up to 13, so four more drops need 4 * 13 = 52 frames. The
    // 53 frames cover them and end well before the sixth drop at 65.
    Frames(53);  // a second, each quarter rounded up to whole frames
    const int falling = FallingDrops();
    EXPECT_EQ(washer->Drops().size(), 5u);
    EXPECT_EQ(falling, 5) << "one at once, then one every 0.25 s";
    EXPECT_FALSE(region.IsShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"picked", "cleared"}));
    picker->Release();
    EXPECT_FALSE(washer->IsSpraying());
}

}  // namespace
}  // namespace game::WashingZone
