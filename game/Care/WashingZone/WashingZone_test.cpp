/*
 * Plays whole washes on the real corner template inside a gameplay scene and checks the state, the
 * Washing need and the cat's landing. The fixture binds fakes into a child container, instantiates
 * the corner from it and counts the trigger event. Tests then go through Enter, Lather, Rinse and
 * Leave, which advance simulated time or act on the bubble regions directly. The need is read from
 * the same property object that the zone raises, so each gain of 0.5 shows up at once.
 */
#include "game/Care/WashingZone/WashingZone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/IPropertyActivityService.h"
#include "game/Care/WashingZone/SoapConfigInstaller.h"
#include "game/Care/WashingZone/Testing_test.h"
#include "game/Care/WashingZone/WashingCat.h"
#include "game/Care/WashingZone/WashingFactoryInstaller.h"
#include "game/Care/WashingZone/WashingItemsServiceInstaller.h"
#include "game/Care/WashingZone/WashingRepository.h"
#include "game/Care/WashingZone/WashingRepositoryInstaller.h"
#include "game/Player/GameStateService/Testing_test.h"
#include "game/World/CatInteractableObjectsBase/ICatInteractable.h"

namespace game::WashingZone {
namespace {

// Keeps the needs in memory, with Washing as the single property, so a test can read and change
// its level without saved data.
class FakeProperties final : public Properties::IPropertiesProvider {
public:
    std::vector<std::shared_ptr<Properties::IPropertyModifier>>& PropertyModifiers() override {
        return modifiers;
    }
    Properties::PropertiesSet& Properties() override { return set; }
    void Initialize() override {}

    // Declared before the set because members are initialised in declaration order and the set is
    // built from this pointer.
    std::shared_ptr<Properties::WashingProperty> washing =
        std::make_shared<Properties::WashingProperty>(0.0f);
    Properties::PropertiesSet set{{washing}};
    std::vector<std::shared_ptr<Properties::IPropertyModifier>> modifiers;
};

// Counts what the places of the corner ask of the needs; everything is allowed.
class CountingActivity final : public Properties::IPropertyActivityService {
public:
    // Allows the activity as well as counting it, so a wash that starts proves nothing by itself;
    // the test has to check that the count is still 0.
    bool TryUseActivity(Properties::ActivityType) override {
        ++Asks;
        return true;
    }
    int Asks = 0;
};

// The shipped washing corner in the gameplay scene, with the soap services over fakes of the saving,
// remote, currency and exchanger services, and the cat's Washing need starting at 0.
class WashingZoneTest : public ::testing::Test {
protected:
    WashingZoneTest() {
        // The corner is instantiated with this child container, so the washing services and fakes
        // bound below are the ones it is injected with. They have to be bound before Start and
        // before the template is instantiated.
        washing = game.container->CreateChild();
        auto& c = *washing;
        c.Bind<Core::Services::Saving::ISavingService>().FromInstance(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(
                std::make_shared<Testing::MemorySavingService>()));
        c.Bind<Core::Currency::ICurrencyService>().FromInstance(
            std::static_pointer_cast<Core::Currency::ICurrencyService>(
                std::make_shared<Testing::FakeCurrency>()));
        c.Bind<Core::Currency::ICurrencyExchanger>().FromInstance(
            std::static_pointer_cast<Core::Currency::ICurrencyExchanger>(
                std::make_shared<Testing::FakeExchanger>()));
        c.Bind<Properties::IPropertiesProvider>().FromInstance(
            std::static_pointer_cast<Properties::IPropertiesProvider>(properties));
        c.Bind<Properties::IPropertyActivityService>().FromInstance(activity);
        c.Install<WashingRepositoryInstaller>();
        c.Install<WashingItemsServiceInstaller>();
        c.Install<SoapConfigInstaller>();
        c.Install<WashingFactoryInstaller>();
        c.Start();
        corner = &game.cat.assets.Instantiate(game.cat.assets.LoadTemplate("PF_WashingCorner"), {}, &c);
        corner->GetTransform().SetPosition({2.0f, 0.0f, 0.3f});
        zone = corner->GetComponent<WashingZone>();
        cat = corner->GetComponentInChildren<WashingCat>(true);
        // Gives the new components a few frames to start before a test acts on them.
        game.cat.Frames(3);
        zone->OnInteractionTriggered().Add(
            [this](GameStateService::IInteractionZone&,
                   std::shared_ptr<GameStateService::InteractionStateArgs>) { ++triggered; });
    }
    void Seconds(float seconds) { game.cat.Seconds(seconds); }
    // Waits out the way in. A failed ASSERT in a helper returns only from the helper, so the
    // calling test would still go on.
    void Enter() {
        zone->Activate();
        Seconds(1.5f);
        ASSERT_TRUE(zone->IsActive());
    }
    BubbleContainer& Region(int index) {
        return *cat->Provider()->Containers().at(static_cast<std::size_t>(index));
    }
    // Works on regions 0 to count - 1 each time. Lather(9) followed by Lather(10) therefore covers
    // ten regions, not nineteen.
    void Lather(int count) {
        for (int i = 0; i < count; ++i) {
            Region(i).ShowBubbles(SoapType::BLUE);
        }
    }
    // Starts from region 0 as well, so the cat is clean only if the count is at least as large as
    // the number lathered before.
    void Rinse(int count) {
        for (int i = 0; i < count; ++i) {
            Region(i).BlowBubbles(false);
        }
    }
    float Washing() const { return properties->washing->Level().Value(); }
    // The argument is a change, not a new level. The tests rely on the level stopping at 0: after
    // 0.5 - 1.0 the next gain must read 0.5 again.
    void EmptyWashing() const { properties->washing->UpdateLevelValue(-1.0f); }
    // Leaves the way a player does, through the header's close button, then gives the exit a
    // second to finish.
    void Leave() {
        game.Screen()->HandleCloseButtonClick();
        Seconds(1.0f);
    }

    // Members are destroyed in reverse order, so the scene outlives the child container made from
    // it. The fakes below already exist when the constructor body binds them.
    GameStateService::Testing::GameplayScene game;
    std::shared_ptr<engine::DiContainer> washing;
    std::shared_ptr<FakeProperties> properties = std::make_shared<FakeProperties>();
    std::shared_ptr<CountingActivity> activity = std::make_shared<CountingActivity>();
    engine::GameObject* corner = nullptr;
    WashingZone* zone = nullptr;
    WashingCat* cat = nullptr;
    int triggered = 0;
};

TEST_F(WashingZoneTest, ATapStartsAWashInTheInteractionStateAndASecondActivateIsIgnored) {
    EXPECT_EQ(game.State(), "DefaultGameplayState");
    zone->Activate();
    // The repeats hit different moments: one in the same frame, one 0.2 seconds into the entry and
    // one after 0.2 + 1.3 = 1.5 seconds, when the wash is active. The trigger count must stay at 1
    // through all of them.
    zone->Activate();
    Seconds(0.2f);
    zone->Activate();
    EXPECT_EQ(game.State(), "InteractionZoneState");
    Seconds(1.3f);
    EXPECT_TRUE(zone->IsActive());
    zone->Activate();
    Seconds(0.5f);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(cat->TotalBubbleCount(), 20);
    EXPECT_TRUE(cat->CatView()->GetGameObject().ActiveSelf()) << "the washing cat sits in the tub";
    EXPECT_NEAR(cat->CatView()->GetTransform().Position().y, 0.45f, 1e-3f);
}

TEST_F(WashingZoneTest, TheCatDroppedOnTheTubStartsAWashWithoutAskingTheNeeds) {
    // What the place finder finds under the dragged cat: the tub's collider on the places' layer.
    engine::Transform* tub = corner->GetTransform().Find("Tub");
    ASSERT_NE(tub, nullptr);
    EXPECT_EQ(tub->GetGameObject().Layer(), engine::LayerMask::NameToLayer("Interactable"));
    auto* place = tub->GetGameObject().GetComponent<CatInteractableObjectsBase::ICatInteractable>();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->ActivityType(), Properties::ActivityType::None);
    EXPECT_NE(place->InteractableOutline(), nullptr);

    // Calls the place directly, as a drop would, so the zone is entered without a tap.
    place->Interact();
    Seconds(1.5f);
    EXPECT_TRUE(zone->IsActive());
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(activity->Asks, 0);
}

TEST_F(WashingZoneTest, LatherPaysOnceAtHalfCoverageAndEveryRinseToCleanPays) {
    Enter();
    // Ten regions make 0.5, so nine make 0.45, which is below the threshold and pays nothing.
    Lather(9);
    EXPECT_FLOAT_EQ(Washing(), 0.0f);
    Lather(10);
    EXPECT_FLOAT_EQ(Washing(), 0.5f) << "coverage 0.5";
    Rinse(10);
    EXPECT_FLOAT_EQ(Washing(), 1.0f) << "clean: the rinse gain";
    for (int round = 0; round < 3; ++round) {
        EmptyWashing();
        // Twelve regions reach 0.6 and pass the half mark again, but only the rinse may pay. A
        // second lather gain would bring the need to 1.0 instead of 0.5.
        Lather(12);
        Rinse(12);
        EXPECT_FLOAT_EQ(Washing(), 0.5f) << "round " << round << ": a rinse gain, no second lather gain";
    }
    // Emptied before leaving, so a wrong gain on exit would show as 0.5 and not be hidden by the
    // level already reached.
    EmptyWashing();
    Leave();
    EXPECT_FLOAT_EQ(Washing(), 0.0f) << "nothing on exit after the lather gain";
}

TEST_F(WashingZoneTest, TheExitPaysOnlyForLatherThatNeverReachedHalf) {
    struct Case {
        const char* name;
        int lathered;
        float gain;
    };
    // Three regions are only 0.15 of the coverage, so nothing is paid during the wash and the exit
    // gives the 0.5. Both cases use the same zone, which also checks that a second wash can start
    // after the first.
    const std::vector<Case> cases = {{"no lather", 0, 0.0f}, {"some lather", 3, 0.5f}};
    for (const Case& c : cases) {
        EmptyWashing();
        Enter();
        Lather(c.lathered);
        Leave();
        EXPECT_FLOAT_EQ(Washing(), c.gain) << c.name;
        EXPECT_EQ(game.State(), "DefaultGameplayState") << c.name;
        Seconds(1.0f);
    }
}

TEST_F(WashingZoneTest, LeavingDropsTheRealCatAboveTheExitPointAndItFalls) {
    Enter();
    engine::LogCapture log;
    game.Screen()->HandleCloseButtonClick();
    engine::Transform& exit = *corner->GetTransform().Find("ExitPoint");
    // Steps one frame at a time, for at most 60 frames, and stops as soon as the wash has ended.
    // Waiting longer would let the cat fall, and its height would no longer equal the drop height.
    for (int i = 0; i < 60 && !log.Contains("WashingZone: wash ended"); ++i) {
        game.cat.Frame();
    }
    ASSERT_TRUE(log.Contains("WashingZone: wash ended"));
    const engine::Vector3 at = game.cat.cat->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, exit.Position().x);
    EXPECT_FLOAT_EQ(at.z, exit.Position().z);
    EXPECT_FLOAT_EQ(at.y, WashingZone::CAT_DROP_HIGHT);
    EXPECT_FALSE(cat->CatView()->GetGameObject().ActiveSelf()) << "the washing cat is gone";
    game.cat.Frames(3);
    EXPECT_NE(game.cat.State().find("Fall"), std::string::npos) << game.cat.State();
}

}  // namespace
}  // namespace game::WashingZone
