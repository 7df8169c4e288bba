/*
 * Plays the review flow end to end under a Runtime, pressing the dialog's buttons by their object
 * names. The fixture's Launch takes a manager through request and launch and returns the launch
 * task, normally still waiting on the dialog. The tests then end that wait in three ways: by an
 * answer, by the time limit, or by destroying the manager.
 */
#include "vendors/review/ReviewDialog.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "vendors/review/ReviewManager.h"

namespace vendors::review {
namespace {

// Returns whether the object was found, not whether the press had an effect. An object found must
// carry a Button, as the component is used unchecked.
bool Press(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (go == nullptr) {
        return false;
    }
    go->GetComponent<engine::ui::Button>()->Press();
    return true;
}

class ReviewDialogTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(0.1f);
        }
    }

    // Requests a flow and launches it; the launch is left waiting on the dialog.
    engine::Task<ReviewErrorCode> Launch(ReviewManager& manager) {
        engine::Task<ReviewFlowRequest> request = manager.RequestReviewFlow();
        // Three frames make 0.3 seconds, past the default answer delay of 0.2.
        Frames(3);
        EXPECT_TRUE(request.IsCompletedSuccessfully());
        engine::Task<ReviewErrorCode> launch = manager.LaunchReviewFlow(*request.Result().Info);
        Frames(3);
        return launch;
    }

    engine::Runtime _runtime;
    engine::LogCapture _log;
};

TEST_F(ReviewDialogTest, TheLaunchWaitsForTheDialogsAnswer) {
    struct Case {
        const char* Name;
        std::vector<std::string> Presses;
        const char* Logged;
    };
    // In the first case the later star replaces the earlier one, so 4 is logged. In the second,
    // "Not now" wins over the five stars already chosen.
    const Case cases[] = {
        {"four stars", {"ReviewStar2", "ReviewStar4", "ReviewSubmitButton"}, "the player gave 4 stars"},
        {"not now", {"ReviewStar5", "ReviewNotNowButton"}, "the player chose not to review now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ReviewManager manager;
        engine::Task<ReviewErrorCode> launch = Launch(manager);
        ASSERT_NE(engine::GameObject::Find("ReviewDialog"), nullptr);
        EXPECT_FALSE(launch.IsCompleted());

        Press("ReviewSubmitButton");  // no star chosen yet: not pressable
        Frames(1);
        EXPECT_FALSE(launch.IsCompleted());

        for (const std::string& button : c.Presses) {
            EXPECT_TRUE(Press(button)) << button;
        }
        // No frame has run since the last press: closing the dialog completes the launch within
        // the click itself.
        ASSERT_TRUE(launch.IsCompletedSuccessfully());
        EXPECT_EQ(launch.Result(), ReviewErrorCode::NoError);
        EXPECT_TRUE(_log.Contains(c.Logged));
        // The dialog's objects are destroyed at the end of a frame, so one must pass before the
        // next case looks for its own dialog.
        Frames(1);
        EXPECT_EQ(engine::GameObject::Find("ReviewDialog"), nullptr);
    }
}

TEST_F(ReviewDialogTest, OneDialogAtATimeAndItMayCloseByItself) {
    ReviewSimulationSettings s;
    // Long enough to outlast the second Launch, whose six frames take 0.6 seconds. The six frames
    // after it then carry the dialog past its limit.
    s.DialogSeconds = 1.0f;
    ReviewManager manager(s);
    engine::Task<ReviewErrorCode> first = Launch(manager);
    engine::Task<ReviewErrorCode> second = Launch(manager);
    EXPECT_TRUE(second.IsCompletedSuccessfully()) << "a launch during the dialog shows nothing";
    EXPECT_FALSE(first.IsCompleted());
    Frames(6);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(_log.Contains("the dialog closed unanswered"));
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("ReviewDialog"), nullptr);
}

TEST_F(ReviewDialogTest, DestroyingTheManagerCancelsTheOpenDialog) {
    auto manager = std::make_unique<ReviewManager>();
    engine::Task<ReviewErrorCode> launch = Launch(*manager);
    // Points at the third star's button. The raw pointer stays usable after the reset because the
    // object lasts until the frame ends.
    engine::ui::Button* submit = engine::GameObject::Find("ReviewStar3")->GetComponent<engine::ui::Button>();
    manager.reset();
    // The cancellation arrives within the destructor, without a frame.
    EXPECT_TRUE(launch.IsCanceled());
    submit->Press();  // a button of the closed dialog, until the end of the frame
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("ReviewDialog"), nullptr);
}

}  // namespace
}  // namespace vendors::review
