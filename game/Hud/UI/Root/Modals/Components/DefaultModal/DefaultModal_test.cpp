/*
 * Drives the modal through a real queue navigator and a simulated frame clock, and checks what it
 * shows and when its steps complete. A recording subclass writes its callbacks to a shared
 * journal, so the tests compare both the events and their order. The fixture builds the modal from
 * JSON, installs a navigator and resolves it. Each test then enqueues a modal, advances frames and
 * reads offsets, alphas and tap flags. At 60 frames per second the half-second animation takes
 * about 30 frames, which explains the frame counts used.
 */
#include "game/Hud/UI/Root/Modals/Components/DefaultModal/DefaultModal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Queue/QueueNavigatorInstaller.h"

namespace game::UI::Root::Modals::Components {
namespace {

using Navigation::Queue::QueueNavigator;
using ::testing::ElementsAre;

// Shared by all recording modals, because the navigator creates them and a test could not hand
// each one a journal. The fixture clears it, or entries would leak from test to test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records when its steps complete and when it answers a close button.
class JournalModal final : public DefaultModal {
    ENGINE_COMPONENT(JournalModal)
public:
    void OnBecameActive(const OnComplete& onComplete) override {
        // Written before the base call, so the entry marks the moment the appear step handed over.
        Journal().push_back("active");
        DefaultModal::OnBecameActive(onComplete);
    }
    // Called when the disappear animation has ended: where the panel is then.
    void OnBecameInactive(const OnComplete& onComplete) override {
        const float alpha =
            GetTransform().Find("Popup")->GetGameObject().GetComponent<engine::ui::CanvasGroup>()->Alpha();
        // The casts drop the fraction, so the finished slide reads exactly "inactive at -136 alpha
        // 0"; an early call would show other numbers.
        Journal().push_back("inactive at " + std::to_string(static_cast<int>(PanelOffset())) + " alpha " +
                            std::to_string(static_cast<int>(alpha * 100)));
        DefaultModal::OnBecameInactive(onComplete);
    }
    void HandleCloseButtonClick() override {
        // Recorded ahead of the dequeue, the order the base class asks of subclasses that keep an
        // answer.
        Journal().push_back("answer false");
        DefaultModal::HandleCloseButtonClick();
    }
};

// With background false only the field is left out: the Background child still exists, but the
// modal has no reference to it. Both close buttons sit under Popup, so the popup's canvas group
// governs them.
std::string ModalJson(const char* type, bool lower, bool background) {
    return std::string(R"({"name": "Modal", "components": [{"type": ")") + type + R"(", "fields": {)" +
           (background ? R"("_background": {"ref": "Background", "component": "Image"},)" : "") +
           R"("_popup": {"ref": "Popup", "component": "Image"},
              "_popupCanvasGroup": {"ref": "Popup", "component": "CanvasGroup"},
              "_lowerModal": )" +
           (lower ? "true" : "false") + R"(,
              "_closeButtons": [{"ref": "Popup/Close", "component": "Button"}, {"ref": "Popup/Cancel", "component": "Button"}]}}],
      "children": [{"name": "Background", "components": [{"type": "Image"}]},
                   {"name": "Popup", "components": [{"type": "Image"}, {"type": "CanvasGroup"}],
                    "children": [{"name": "Close", "components": [{"type": "Button"}]},
                                 {"name": "Cancel", "components": [{"type": "Button"}]}]}]})";
}

class DefaultModalTest : public ::testing::Test {
protected:
    DefaultModalTest() {
        Journal().clear();
        // Registered before the template is built, because the JSON refers to the component by its
        // type name.
        engine::ComponentRegistry::Register<JournalModal>();
        _templates.push_back(Testing::TemplateFromJson("PF_Modal", ModalJson("JournalModal", false, true)));
        engine::GameObject& root = engine::GameObject::Create("Modals");
        auto& installer = root.AddComponent<Navigation::Queue::QueueNavigatorInstaller>();
        // The id must match the one passed to Resolve below, which is how a test picks its
        // navigator.
        installer.SetNavigatorId("Modals");
        installer.Settings().ScreensTemplates.emplace_back(&_templates.back()->Root());
        _project.Install(installer);
        _navigator = _project.Resolve<QueueNavigator>("Modals");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Advances a fixed 1/60 second per frame: 15 frames are 0.25 s, half the animation,
            // and 35 are about 0.58 s, safely past its end.
            _runtime.Frame(1.0f / 60.0f);
        }
    }

    static float Alpha(const JournalModal& modal) {
        return modal.GetGameObject()
            .GetTransform()
            .Find("Popup")
            ->GetGameObject()
            .GetComponent<engine::ui::CanvasGroup>()
            ->Alpha();
    }
    static float BackgroundAlpha(const JournalModal& modal) {
        return modal.GetGameObject()
            .GetTransform()
            .Find("Background")
            ->GetGameObject()
            .GetComponent<engine::ui::Image>()
            ->GetColor()
            .a;
    }

    // Declared first and so destroyed last: the navigator, templates and container are all
    // released while the runtime still exists.
    engine::Runtime _runtime;
    engine::DiContainer _project;
    // Keeps the templates alive, since the installer settings are given only the address of each
    // root. Growing the vector moves the shared pointers and not the templates.
    std::vector<std::shared_ptr<engine::Template>> _templates;
    std::shared_ptr<QueueNavigator> _navigator;
};

TEST_F(DefaultModalTest, ThePanelSlidesAndFadesInAndOutAndAnyCloseButtonCloses) {
    JournalModal& modal = _navigator->Enqueue<JournalModal>();
    // Checked before any frame has run: enqueuing already puts the panel at its hidden place.
    EXPECT_FLOAT_EQ(modal.PanelOffset(), DefaultModal::HIDDEN_OFFSET);
    EXPECT_THAT(Journal(), ElementsAre());  // active only once the appear animation ends
    Frames(15);
    EXPECT_GT(modal.PanelOffset(), DefaultModal::HIDDEN_OFFSET);
    EXPECT_LT(modal.PanelOffset(), 0.0f);
    EXPECT_THAT(Journal(), ElementsAre());
    // Together with the first 15 this makes 35 frames, so the step has ended and the base has been
    // told.
    Frames(20);
    EXPECT_FLOAT_EQ(modal.PanelOffset(), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(modal), 1.0f);
    EXPECT_FLOAT_EQ(BackgroundAlpha(modal), 0.8f);
    EXPECT_THAT(Journal(), ElementsAre("active"));

    engine::GameObject& cancel = modal.GetGameObject().GetTransform().Find("Popup/Cancel")->GetGameObject();
    cancel.GetComponent<engine::ui::Button>()->Press();
    // The queue lets go of the modal at once, although its panel is still sliding away.
    EXPECT_EQ(_navigator->Current(), nullptr);
    // Taken before the frames run, because the modal is destroyed during them and the plain
    // reference must not be used afterwards.
    engine::Ref<JournalModal> ref(&modal);
    Frames(35);
    EXPECT_THAT(Journal(), ElementsAre("active", "answer false", "inactive at -136 alpha 0"));
    EXPECT_FALSE(ref);  // released: destroyed
}

// While it slides away the modal's buttons take no taps and nothing of it hides what lies under it; shown
// again (a pooled modal) it takes them as before.
TEST_F(DefaultModalTest, AClosingModalTakesNoTapsAndLetsThemThrough) {
    JournalModal& modal = _navigator->Enqueue<JournalModal>();
    Frames(35);
    engine::Transform& root = modal.GetGameObject().GetTransform();
    engine::GameObject& popup = root.Find("Popup")->GetGameObject();
    engine::ui::Button& close = *root.Find("Popup/Close")->GetGameObject().GetComponent<engine::ui::Button>();
    engine::ui::Image& background =
        *root.Find("Background")->GetGameObject().GetComponent<engine::ui::Image>();
    // Establishes that both took taps at first; without this the false results below would prove
    // nothing.
    ASSERT_TRUE(close.IsInteractable());
    ASSERT_TRUE(background.RaycastTarget());
    root.Find("Popup/Cancel")->GetGameObject().GetComponent<engine::ui::Button>()->Press();
    // Ten frames are about 0.17 s of the 0.5 s slide, so the modal still exists when the second
    // button is pressed.
    Frames(10);
    close.Press();
    EXPECT_THAT(Journal(), ElementsAre("active", "answer false")) << "one answer";
    EXPECT_FALSE(close.IsInteractable());
    EXPECT_FALSE(engine::ui::CanvasGroup::BlocksRaycastsOf(close.GetGameObject()));
    EXPECT_FALSE(background.RaycastTarget());

    // Called directly on the closing modal, as if it were shown again. The new step takes over
    // from the slide, and the background regains the raycast flag remembered in Awake.
    modal.OnAppear([] {});
    EXPECT_TRUE(close.IsInteractable());
    EXPECT_TRUE(engine::ui::CanvasGroup::BlocksRaycastsOf(popup));
    EXPECT_TRUE(background.RaycastTarget());
}

TEST_F(DefaultModalTest, ADequeueDuringTheAppearAnimationDisappearsFromWhereThePanelIs) {
    JournalModal& modal = _navigator->Enqueue<JournalModal>();
    Frames(15);
    // Copied as a number, since the offset keeps changing once the modal is dequeued.
    const float reached = modal.PanelOffset();
    _navigator->Dequeue();
    Frames(1);
    // One frame is enough to tell the cases apart: a reset would put the panel at -136, while a
    // continued slide leaves it just below the reached offset.
    EXPECT_LT(modal.PanelOffset(), reached);  // on its way down, not reset to the hidden place first
    EXPECT_GT(modal.PanelOffset(), DefaultModal::HIDDEN_OFFSET);
    Frames(35);
    // The cut appear step never completed; the disappear step did.
    EXPECT_THAT(Journal(), ElementsAre("inactive at -136 alpha 0"));
}

TEST_F(DefaultModalTest, ALowerModalRestsLowerAndAModalWithoutBackgroundAnimatesItsPanel) {
    // Lower and without a background reference, so one modal covers both the -40 resting place and
    // the skipped background tween.
    _templates.push_back(Testing::TemplateFromJson("PF_LowerModal", ModalJson("JournalModal", true, false)));
    engine::GameObject& root = engine::GameObject::Create("Lower");
    auto& installer = root.AddComponent<Navigation::Queue::QueueNavigatorInstaller>();
    installer.SetNavigatorId("Lower");
    installer.Settings().ScreensTemplates.emplace_back(&_templates.back()->Root());
    // A container of its own keeps this navigator apart from the fixture's.
    engine::DiContainer container;
    container.Install(installer);
    JournalModal& modal = container.Resolve<QueueNavigator>("Lower")->Enqueue<JournalModal>();
    Frames(35);
    EXPECT_FLOAT_EQ(modal.PanelOffset(), DefaultModal::LOWER_MODAL_OFFSET);
    EXPECT_FLOAT_EQ(Alpha(modal), 1.0f);
}

TEST_F(DefaultModalTest, ADestroyedModalStopsItsAnimationWithoutCompletingIt) {
    JournalModal& modal = _navigator->Enqueue<JournalModal>();
    Frames(10);
    engine::Object::Destroy(modal.GetGameObject());
    // Forty more frames exceed the roughly 20 that were left, so a step that had survived the
    // destruction would have written "active" by now.
    Frames(40);
    EXPECT_THAT(Journal(), ElementsAre());
}

}  // namespace
}  // namespace game::UI::Root::Modals::Components
