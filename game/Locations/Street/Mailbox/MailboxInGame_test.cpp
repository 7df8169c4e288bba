// The mailbox in the game scene the application builds: its services in the game scene's container, the
// letter screen on the game stack, and the delivered box across a restart.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "game/Bootstrap/GameApplication.h"
#include "game/Bootstrap/SceneContext.h"
#include "game/Cat/PropsInteraction/ClickableObject.h"
#include "game/Locations/Street/Mailbox/EmojiCodePrizeData.h"
#include "game/Locations/Street/Mailbox/IMailboxService.h"
#include "game/Locations/Street/Mailbox/MailboxProps.h"
#include "game/Locations/Street/PrizeBox.h"
#include "game/UI/NavigatorsID/NavigatorsID.h"
#include "game/UI/Root/Screens/LetterScreen/LetterScreen.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Locations::Street {
namespace {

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
        settings.SkipTutorial = true;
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
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::DiContainer& Scene() {
        return *engine::GameObject::Find("SceneContext")
                    ->GetComponent<Bootstrap::SceneContext>()
                    ->GetContainer();
    }
    MailboxProps* Mailbox() {
        engine::GameObject* street = engine::GameObject::Find("PF_Street_Location(Clone)");
        return street ? street->GetComponentInChildren<MailboxProps>(true) : nullptr;
    }
    Navigation::Stack::StackNavigator& GameStack() {
        return *Scene().Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }

    engine::LogCapture log;

private:
    engine::Runtime _runtime;
    std::unique_ptr<Bootstrap::GameApplication> _application;
};

TEST(MailboxInGameTest, TheLetterScreenOfTheGameStackRewardsACodeAndTheUnopenedBoxIsBackAfterARestart) {
    Utils::Testing::TempDir data;
    std::string code;
    {
        GameRun run(data.Path());
        // Bound once, in the game scene: the letter screen is made by the game stack, outside the street.
        ASSERT_NE(run.Scene().TryResolve<IMailboxService>(), nullptr);
        const auto table = run.Scene().TryResolve<EmojiCodePrizeData>();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetPrizeCodes().size(), 3u);
        for (const std::string& prize : table->GetPrizeCodes()) {
            if (code.empty() && prize.size() == 8) {
                code = prize;  // eight keys of one digit each
            }
        }
        ASSERT_FALSE(code.empty());
        MailboxProps* mailbox = run.Mailbox();
        ASSERT_NE(mailbox, nullptr);
        ASSERT_EQ(mailbox->State(), MailboxProps::LetterState::Waiting);

        mailbox->GetTransform()
            .Find("Body")
            ->GetGameObject()
            .GetComponent<Cat::PropsInteraction::ClickableObject>()
            ->Click();
        run.Seconds(1.5f);
        auto* letter = dynamic_cast<UI::Root::Screens::LetterScreen*>(run.GameStack().Current());
        ASSERT_NE(letter, nullptr);
        for (char digit : code) {
            letter->GetTransform()
                .Find(std::string("Panel/Keyboard/Key") + digit)
                ->GetGameObject()
                .GetComponent<engine::ui::Button>()
                ->Press();
        }
        run.Seconds(1.3f + 1.9f + 4.3f);
        EXPECT_EQ(mailbox->State(), MailboxProps::LetterState::Empty);
        ASSERT_EQ(mailbox->PrizeBoxes().size(), 1u);
        EXPECT_EQ(run.Scene().Resolve<IMailboxService>()->GotPrizeCodes(), std::vector<std::string>{code});
        engine::Application::NotifyFocus(false);
    }
    GameRun second(data.Path());
    MailboxProps* mailbox = second.Mailbox();
    ASSERT_NE(mailbox, nullptr);
    EXPECT_EQ(mailbox->State(), MailboxProps::LetterState::Waiting) << "offline the letter is away 0 h";
    ASSERT_EQ(mailbox->PrizeBoxes().size(), 1u) << "never opened: back at the spawn point";
    mailbox->PrizeBoxes()[0]->Open();
    second.Seconds(1.0f);
    EXPECT_EQ(second.log.Count(engine::LogLevel::Warning), 0u);
    int opened = 0;
    for (const engine::LogEntry& entry : second.log.Entries()) {
        opened += entry.message == "MailboxProps: the prize box of the code " + code + " is opened" ? 1 : 0;
    }
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace game::Locations::Street
