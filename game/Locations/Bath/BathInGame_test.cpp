// The bathroom in the game the application builds, played through the scene input: taps aimed at the
// shipped templates' objects on the headless platform's screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Bootstrap/StartUpTesting_test.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Locations/Bath/Props/Cabin.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHead.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabin.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabinDoors.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::Locations::Bath {
namespace {

using engine::Vector3;
using GameLocations::LocationType;

constexpr const char* BATHROOM = "PF_Bathroom_Location(Clone)";

// A first session without its offers, moved to the bathroom.
class BathInGameTest : public ::testing::Test {
protected:
    BathInGameTest() {
        Bootstrap::Testing::DismissOffers(run.Project(), [this] { run.Frames(60); });
        // The locked cabin's code was found in an earlier visit.
        run.Scene()
            .Resolve<Core::Services::Saving::ISavingService>()
            ->GetPackage<bool>(SkibidiCabin::ToiletHeadCabin::SAVE_KEY_FOR_LOCK, false)
            ->SetItem(true);
        run.Scene()
            .Resolve<GameLocations::ILocationService>()
            ->LoadLocation(LocationType::BATHROOM, GameLocations::LocationLoadingPlace::Needs, false)
            .Forget();
        run.Seconds(3);
    }

    // Runs until the cat has stood idle for half a second (it walks after the camera, and may slip on the
    // way behind an interstitial, which is closed).
    void UntilTheCatRests() {
        Cat::Cat& cat = run.Scene().Resolve<Cat::ISpawnCatService>()->GetCat();
        int idle = 0;
        for (int i = 0; i < 60 * 30 && idle < 30; ++i) {
            run.Frame();
            run.CloseAdvert();
            idle = dynamic_cast<Cat::CatIdleState*>(cat.CurrentState()) ? idle + 1 : 0;
        }
        ASSERT_EQ(idle, 30) << "the cat rests";
    }
    engine::Transform& Find(const std::string& path) {
        engine::GameObject* location = engine::GameObject::Find(BATHROOM);
        EXPECT_NE(location, nullptr);
        engine::Transform* found = location ? location->GetTransform().Find(path) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The camera over a point of the room, at its height and distance.
    void Look(float x) {
        engine::Transform& camera = engine::Camera::Main()->GetTransform();
        const Vector3 at = camera.Position();
        camera.SetPosition({x, at.y, at.z});
        UntilTheCatRests();
    }
    static Vector3 Pixel(const Vector3& world) { return engine::Camera::Main()->WorldToScreenPoint(world); }

    Utils::Testing::TempDir data;
    Bootstrap::Testing::GameRun run{data.Path()};
};

TEST_F(BathInGameTest, ATapOnACabinsDoorOpensIt) {
    for (const char* cabin : {"Props/Cabin_01", "Props/Cabin_02"}) {
        SCOPED_TRACE(cabin);
        engine::Transform& root = Find(cabin);
        auto* props = root.GetGameObject().GetComponent<Props::Cabin>();
        ASSERT_NE(props, nullptr);
        ASSERT_TRUE(props->IsClosed().Value());
        Look(root.Position().x);
        run.Tap(Pixel(root.Find("LeftDoor/Leaf")->Position()));
        run.Seconds(Props::Cabin::DOOR_SECONDS + 0.2f);
        EXPECT_FALSE(props->IsClosed().Value());
    }
}

// The locked cabin opened for good in an earlier visit: its doors open to the singing head, whose toilet
// pulses while it sings. Every press on the drawn flush lever meets it, whatever the pulse's phase.
TEST_F(BathInGameTest, EveryPressOnTheFlushMeetsItWhileTheHeadSings) {
    engine::Transform& cabin = Find("Props/LockedCabin");
    auto* doors = cabin.Find("Doors")->GetGameObject().GetComponent<SkibidiCabin::ToiletHeadCabinDoors>();
    ASSERT_NE(doors, nullptr);
    ASSERT_FALSE(doors->IsBlocked()) << "unlocked in an earlier visit";
    Look(cabin.Position().x);
    run.Tap(Pixel(cabin.Find("Doors/LeftDoor/Leaf")->Position()));
    run.Seconds(2);
    auto* head = cabin.Find("SkibidiToilet/Head")->GetGameObject().GetComponent<SkibidiCabin::ToiletHead>();
    ASSERT_TRUE(head->Shown());
    engine::Transform& flush = *cabin.Find("SkibidiToilet/Flush");
    int presses = 0;
    flush.GetGameObject().GetComponent<Cat::PropsInteraction::ClickableObject>()->OnPointerDown().Add(
        [&presses] { ++presses; });
    // Presses released away from the lever (no click: the head stays), 7 frames apart: every phase of
    // the half-second pulse.
    for (int i = 0; i < 10; ++i) {
        const Vector3 at = Pixel(flush.Position());
        run.Frame('d', at);
        run.Frames(4);
        run.Frame('u', at + Vector3(40, 0, 0));
        run.Frames(1);
    }
    EXPECT_EQ(presses, 10);
    EXPECT_TRUE(head->Shown());
}

}  // namespace
}  // namespace game::Locations::Bath
