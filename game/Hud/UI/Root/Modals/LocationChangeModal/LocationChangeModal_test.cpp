/*
 * Runs the modal from its content template on a real queue navigator and checks the header text,
 * the answers and what the queue shows afterwards. The fixture installs the navigator under the id
 * "Modals", and Open, Tap and Seconds stand for the door, the player and passing time. Each test
 * opens a modal, lets frames run, presses a button by its path in the template and reads the task
 * or the queue.
 */
#include "game/Hud/UI/Root/Modals/LocationChangeModal/LocationChangeModal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Queue/QueueNavigatorInstaller.h"

namespace game::UI::Root::Modals {
namespace {

// The shipped modal on a queue of its own.
class LocationChangeModalTest : public ::testing::Test {
protected:
    // The id and the screen template are set before Install and Start, and Queue() later resolves
    // the navigator by that same id.
    LocationChangeModalTest() {
        auto& installer = _root.AddComponent<Navigation::Queue::QueueNavigatorInstaller>();
        installer.SetNavigatorId("Modals");
        installer.Settings().ScreensTemplates.emplace_back(&_template->Root());
        _container.Install(installer);
        _container.Start();
    }
    ~LocationChangeModalTest() override { _container.Dispose(); }

    Navigation::Queue::QueueNavigator& Queue() {
        return *_container.Resolve<Navigation::Queue::QueueNavigator>("Modals");
    }
    LocationChangeModal& Open(const std::string& location) {
        return Queue().Enqueue<LocationChangeModal>(LocationChangeModal::Bind(location));
    }
    // Advances the runtime in steps of a sixtieth of a second, so 0.6 seconds is about 36 frames.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    // Find and GetComponent results are used unchecked, so the path must name an object with a
    // Button in the template.
    static void Tap(LocationChangeModal& modal, const char* path) {
        modal.GetTransform().Find(path)->GetGameObject().GetComponent<engine::ui::Button>()->Press();
    }

    // Members are built in this order and destroyed in reverse: the template is loaded through
    // _assets, and the constructor body needs all of them.
    engine::Runtime _runtime;
    engine::Assets _assets{"content"};
    std::shared_ptr<engine::Template> _template = _assets.LoadTemplate("LocationChangeModal");
    engine::DiContainer _container;
    engine::GameObject& _root = engine::GameObject::Create("Modals");
};

TEST_F(LocationChangeModalTest, TheHeaderNamesTheDestinationAsTheDoorGivesIt) {
    // "mall" and "Mall" are both tried to show that the name's letter case is kept.
    for (const char* location : {"mall", "street", "Mall"}) {
        LocationChangeModal& modal = Open(location);
        EXPECT_EQ(modal.GetTransform()
                      .Find("Popup/Header")
                      ->GetGameObject()
                      .GetComponent<engine::ui::Text>()
                      ->GetText(),
                  std::string("go to the ") + location);
        Seconds(0.6f);
        Tap(modal, "Popup/RejectButton");
        // Gives the rejected modal time to leave before the next pass opens another.
        Seconds(0.6f);
    }
}

TEST_F(LocationChangeModalTest, AcceptAnswersTrueAndTheNextQueuedModalShows) {
    LocationChangeModal& first = Open("street");
    LocationChangeModal& second = Open("mall");
    // The task is taken before the tap, so the test sees the same wait that a door would have.
    engine::Task<bool> answer = first.GetAwaiter();
    Seconds(0.6f);
    Tap(first, "Popup/AcceptButton");
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    // Checked with no frame run after the tap: the second modal is current at once, while the
    // first is still leaving.
    EXPECT_EQ(Queue().Current(), &second);

    // Taps on the leaving modal during its disappear animation close nothing else.
    Tap(first, "Popup/CloseButton");
    Tap(first, "Popup/RejectButton");
    Seconds(0.6f);
    EXPECT_EQ(Queue().Current(), &second);
    // A stray tap that reached the second modal would have completed its task.
    EXPECT_FALSE(second.GetAwaiter().IsCompleted());
}

TEST_F(LocationChangeModalTest, RejectAndTheBaseCloseButtonBothAnswerFalse) {
    for (const char* button : {"Popup/RejectButton", "Popup/CloseButton"}) {
        LocationChangeModal& modal = Open("street");
        engine::Task<bool> answer = modal.GetAwaiter();
        Seconds(0.6f);
        Tap(modal, button);
        ASSERT_TRUE(answer.IsCompleted()) << button;
        EXPECT_FALSE(answer.Result()) << button;
        // The queue must be empty right after the tap, before the frames below run.
        EXPECT_EQ(Queue().QueueSize(), 0u) << button;
        Seconds(0.6f);
    }
}

}  // namespace
}  // namespace game::UI::Root::Modals
