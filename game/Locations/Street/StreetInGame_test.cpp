// The street's creatures, nest and decor in the game scene the application builds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/Rigidbody.h"
#include "game/Bootstrap/GameApplication.h"
#include "game/Bootstrap/SceneContext.h"
#include "game/InteractableObjectsBase/StatableObject.h"
#include "game/Locations/Street/Bird/PigeonSpawnService.h"
#include "game/Locations/Street/Props/AirConditioner.h"
#include "game/Locations/Street/Props/Flower.h"
#include "game/Locations/Street/Props/GoldenEgg.h"
#include "game/Locations/Street/Props/Hydrant.h"
#include "game/Locations/Street/Props/Nest.h"
#include "game/Locations/Street/Props/StreetLight.h"
#include "game/Locations/Street/Rat/RatService.h"
#include "game/RatDetectorService/IRatDetectorService.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Locations::Street {
namespace {

using engine::Vector3;

std::filesystem::path ContentRoot() {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

class GameRun {
public:
    explicit GameRun(const std::filesystem::path& data) {
        engine::Screen::SetSize(540, 960);
        engine::InputDriver::Reset();
        Bootstrap::GameApplicationSettings settings;
        settings.DataDir = data;
        settings.ContentRoot = ContentRoot();
        _application = std::make_unique<Bootstrap::GameApplication>(settings);
        Frames(240);
    }
    ~GameRun() {
        _runtime.Shutdown();
        _application.reset();
        engine::InputDriver::Reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::InputDriver::BeginFrame();
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    engine::DiContainer& Scene() {
        return *engine::GameObject::Find("SceneContext")
                    ->GetComponent<Bootstrap::SceneContext>()
                    ->GetContainer();
    }
    template <class T>
    T* Find() {
        engine::GameObject* street = engine::GameObject::Find("PF_Street_Location(Clone)");
        return street ? street->GetComponentInChildren<T>(true) : nullptr;
    }

    engine::LogCapture log;

private:
    engine::Runtime _runtime;
    std::unique_ptr<Bootstrap::GameApplication> _application;
};

TEST(StreetInGameTest, TheStreetHoldsItsCreaturesServicesNestAndDecor) {
    Utils::Testing::TempDir data;
    GameRun run(data.Path());
    // The flag lives in the game scene, for a rat carried into any location.
    auto detector = run.Scene().TryResolve<RatDetectorService::IRatDetectorService>();
    ASSERT_NE(detector, nullptr);
    EXPECT_FALSE(detector->HasActiveRat());
    EXPECT_EQ(run.Scene().TryResolve<Rat::RatService>(), nullptr) << "the rat service is the street's own";

    auto* pigeons = run.Find<Bird::PigeonSpawnService>();
    ASSERT_NE(pigeons, nullptr);
    EXPECT_EQ(pigeons->SpawnPoints().size(), 3u);
    EXPECT_NE(run.Find<Props::Nest>(), nullptr);
    EXPECT_NE(run.Find<Props::AirConditioner>(), nullptr);
    EXPECT_NE(run.Find<Props::Flower>(), nullptr);
    EXPECT_NE(run.Find<Props::Hydrant>(), nullptr);
    EXPECT_NE(run.Find<Props::StreetLight>(), nullptr);
    for (const auto& entry : run.log.Entries()) {
        EXPECT_NE(entry.level, engine::LogLevel::Warning) << entry.message;
    }
}

TEST(StreetInGameTest, AfterARestartTheNestIsGoneAndTheGoldenEggLiesWhereItWasLeft) {
    Utils::Testing::TempDir data;
    const Vector3 left(-2.0f, 0.15f, -0.6f);
    {
        GameRun run(data.Path());
        Props::Nest* nest = run.Find<Props::Nest>();
        ASSERT_NE(nest, nullptr);
        nest->TryDrop();
        run.Frames(60);
        Props::GoldenEgg* egg = nest->SpawnedGoldenEgg();
        ASSERT_NE(egg, nullptr);
        run.Frames(60);
        egg->GetTransform().SetPosition(left);
        egg->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        run.Frames(2);
        engine::Application::NotifyFocus(false);
    }
    GameRun second(data.Path());
    Props::Nest* nest = second.Find<Props::Nest>();
    ASSERT_NE(nest, nullptr);
    EXPECT_FALSE(nest->GetGameObject().ActiveSelf());
    Props::GoldenEgg* egg = second.Find<Props::GoldenEgg>();
    ASSERT_NE(egg, nullptr) << "the spawner restored it";
    EXPECT_EQ(egg->GetComponent<InteractableObjectsBase::StatableObject>()->Id(), Props::Nest::GOLDEN_EGG_ID);
    EXPECT_LT(Vector3::Distance(egg->GetTransform().Position(), left), 0.2f);
    EXPECT_FALSE(egg->Glowing()) << "an ordinary carriable item now";
}

}  // namespace
}  // namespace game::Locations::Street
