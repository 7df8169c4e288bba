// The mailbox in the game scene the application builds: its services in the game scene's container, the
// letter screen on the game stack, and the delivered box across a restart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterScreen.h"
#include "game/Locations/Street/Mailbox/EmojiCodePrizeData.h"
#include "game/Locations/Street/Mailbox/IMailboxService.h"
#include "game/Locations/Street/Mailbox/MailboxProps.h"
#include "game/Locations/Street/PrizeBox.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Locations::Street {
namespace {

using Bootstrap::Testing::GameRun;

Navigation::Stack::StackNavigator& GameStack(GameRun& run) {
    // Resolved by the id GameScreensHorizontal, the same one MailboxProps uses for its pushes and
    // pops, so Current() is the screen the mailbox has just shown.
    return *run.Scene().Resolve<Navigation::Stack::StackNavigator>(
        Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
}

TEST(MailboxInGameTest, TheLetterScreenOfTheGameStackRewardsACodeAndTheUnopenedBoxIsBackAfterARestart) {
    // Declared outside the inner scope so that the folder outlives the first run: the second run
    // starts from the same path and finds what the first one saved.
    Utils::Testing::TempDir data;
    std::string code;
    {
        // The scope ends this run before the second one is built; only the folder and the typed
        // code pass on.
        GameRun run(data.Path());
        // Bound once, in the game scene: the letter screen is made by the game stack, outside the street.
        ASSERT_NE(run.Scene().TryResolve<IMailboxService>(), nullptr);
        const auto table = run.Scene().TryResolve<EmojiCodePrizeData>();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetPrizeCodes().size(), 3u);
        for (const std::string& prize : table->GetPrizeCodes()) {
            // One press per digit works only for a code of eight digits, since the keys 10 and 11
            // add two digits each and make a longer code.
            if (code.empty() && prize.size() == 8) {
                code = prize;  // eight keys of one digit each
            }
        }
        ASSERT_FALSE(code.empty());
        MailboxProps* mailbox = run.InLocation<MailboxProps>();
        ASSERT_NE(mailbox, nullptr);
        ASSERT_EQ(mailbox->State(), MailboxProps::LetterState::Waiting);

        mailbox->GetTransform()
            .Find("Body")
            ->GetGameObject()
            .GetComponent<Cat::PropsInteraction::ClickableObject>()
            ->Click();
        // Longer than the four steps of 0.3 s, 1.2 s in all, after which the letter screen is
        // pushed.
        run.Seconds(1.5f);
        auto* letter = dynamic_cast<UI::Root::Screens::LetterScreen*>(GameStack(run).Current());
        ASSERT_NE(letter, nullptr);
        for (char digit : code) {
            letter->GetTransform()
                .Find(std::string("Panel/Keyboard/Key") + digit)
                ->GetGameObject()
                .GetComponent<engine::ui::Button>()
                ->Press();
        }
        // 7.5 s in all: 1.3 s for the letter screen to close, 1.9 s for the posting and 4.3 s for
        // the bus, which is gone at 4.25 s.
        run.Seconds(1.3f + 1.9f + 4.3f);
        EXPECT_EQ(mailbox->State(), MailboxProps::LetterState::Empty);
        ASSERT_EQ(mailbox->PrizeBoxes().size(), 1u);
        EXPECT_EQ(run.Scene().Resolve<IMailboxService>()->GotPrizeCodes(), std::vector<std::string>{code});
        engine::Application::NotifyFocus(false);
    }
    GameRun second(data.Path());
    MailboxProps* mailbox = second.InLocation<MailboxProps>();
    ASSERT_NE(mailbox, nullptr);
    EXPECT_EQ(mailbox->State(), MailboxProps::LetterState::Waiting) << "offline the letter is away 0 h";
    ASSERT_EQ(mailbox->PrizeBoxes().size(), 1u) << "never opened: back at the spawn point";
    mailbox->PrizeBoxes()[0]->Open();
    second.Seconds(1.0f);
    // A box that could not be put back would have logged a warning in SpawnPrize.
    EXPECT_EQ(second.log.Count(engine::LogLevel::Warning), 0u);
    int opened = 0;
    // Counts the message of the callback SpawnPrize hands to the box; exactly one entry shows that
    // the opening reached it once.
    for (const engine::LogEntry& entry : second.log.Entries()) {
        opened += entry.message == "MailboxProps: the prize box of the code " + code + " is opened" ? 1 : 0;
    }
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace game::Locations::Street
