/*
 * Opens the interaction screen by triggering a zone, then checks the header setup it offers and
 * that closing it is handled once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/Player/GameStateService/Testing_test.h"

namespace game::GameStateService {
namespace {

// The interaction screen asks the shared header for its close button only; pressing close twice
// leaves the interaction once.
TEST(InteractionScreenTest, TheHeaderShowsOnlyTheCloseButtonAndTwoPressesSwitchTheStateOnce) {
    // Must outlive the scene, whose collector keeps a pointer to it.
    Testing::FakeZone zone;
    Testing::GameplayScene scene;
    scene.collector().Register(zone);
    zone.Trigger(std::make_shared<InteractionStateArgs>("game::Test::TestZone"));
    scene.cat.Frame();
    UI::Root::Screens::InteractionScreen* screen = scene.Screen();
    ASSERT_NE(screen, nullptr);

    const auto setup = screen->HeaderSetup();
    EXPECT_TRUE(setup->headerEnabled);
    EXPECT_TRUE(setup->closeButtonEnabled);
    EXPECT_FALSE(setup->softCurrencyEnabled);
    EXPECT_FALSE(setup->hardCurrencyEnabled);
    ASSERT_TRUE(setup->closeButtonHandler);
    EXPECT_NE(screen->HeaderSetup(), setup) << "a new setup on every read";

    int exits = 0;
    screen->OnExit().Add([&] { ++exits; });
    // The first press makes the controller remove its handler before it switches the state, so the
    // second press starts no further switch.
    setup->closeButtonHandler();
    setup->closeButtonHandler();
    EXPECT_EQ(zone.Exits, 1);
    scene.cat.Seconds(2.5f);
    EXPECT_EQ(scene.State(), "DefaultGameplayState");
    EXPECT_EQ(zone.Exits, 1);
    // The interaction is over, so this only removes the handlers and asks for no new switch.
    scene.collector().Unregister(zone);
}

}  // namespace
}  // namespace game::GameStateService
