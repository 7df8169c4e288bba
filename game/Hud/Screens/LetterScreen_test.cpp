/*
 * Tests the letter from button press to mailbox report, on the real screen template with a fake
 * mailbox. The fixture builds a navigator stack, pushes the main screen and then the letter, and
 * moves time by running frames by hand, so the checks can stand just before or after a timed step.
 * Results are read from the screen's state, from what the mailbox recorded and from the captured
 * log. A separate test draws the letter offscreen and checks pixel colours.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/Screens/KeyboardEmojiData.h"
#include "game/Hud/Screens/LetterScreenController.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterScreen.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Locations/Street/Mailbox/EmojiCodePrizeData.h"
#include "game/Locations/Street/Mailbox/IMailboxService.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::Screens {
namespace {

using UI::Root::Screens::LetterScreen;

// Records what the controller reports. GoodCodeWritten does not add the code to the rewarded ones,
// so a test that needs a rewarded code fills got itself.
class FakeMailbox final : public Locations::Street::IMailboxService {
public:
    FakeMailbox() {
        _subscription = _finish.Subscribe([this](bool good) { finished.push_back(good); });
    }
    engine::Event<std::string>& GoodFinishInput() override { return _good; }
    engine::ReactiveCommand<bool>& FinishWriteLetter() override { return _finish; }
    const std::vector<std::string>& GotPrizeCodes() const override { return got; }
    void GoodCodeWritten(const std::string& code) override { written.push_back(code); }
    bool CanShowLetter() override { return true; }
    void AddGotPrizeCode(const std::string& code) override { got.push_back(code); }

    std::vector<std::string> got;
    std::vector<std::string> written;
    std::vector<bool> finished;

private:
    engine::Event<std::string> _good;
    engine::ReactiveCommand<bool> _finish;
    // Declared after _finish, so the subscription is released before the command it listens to.
    std::shared_ptr<engine::IDisposable> _subscription;
};

// The shipped letter over the main screen on the game stack, with a prize table of three codes.
class LetterScreenTest : public ::testing::Test {
protected:
    LetterScreenTest() {
        // The third code has ten characters but is typed with eight keys, two of them with
        // two-digit indices.
        prizes->_prizes = {{"12345678", engine::TemplateName("PF_Slingshot")},
                           {"11223344", engine::TemplateName("PF_Egg")},
                           {"1011012345", engine::TemplateName("PF_Petard")}};
        engine::GameObject& main = engine::GameObject::CreateDormant("MainScreen");
        main.AddComponent<UI::Root::Screens::MainScreen>();
        auto& stack = _navigators.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        stack.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        stack.Settings().ScreensTemplates.emplace_back(&main);
        stack.Settings().ScreensTemplates.emplace_back(&_template->Root());
        _container.Bind<Locations::Street::IMailboxService>().FromInstance(mailbox);
        _container.BindInstance(prizes);
        _container.Install(stack);
        _container.Start();
        // The main screen lies below the letter, so the stack has a screen to return to when the
        // letter closes.
        Screens().Push<UI::Root::Screens::MainScreen>();
        _letter = &Screens().Push<LetterScreen>();
        // Lets the 0.3 s fade-in end, so each test starts with a fully visible panel.
        Seconds(0.4f);
    }
    ~LetterScreenTest() override { _container.Dispose(); }

    Navigation::Stack::StackNavigator& Screens() {
        return *_container.Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }
    // Time moves in whole frames of 1/60 s, so 0.4 s is about 24 frames.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    void Press(const std::string& path) {
        _letter->GetTransform().Find(path)->GetGameObject().GetComponent<engine::ui::Button>()->Press();
    }
    void Keys(const std::vector<int>& keys) {
        for (int key : keys) {
            Press("Panel/Keyboard/Key" + std::to_string(key));
        }
    }
    void Close() { Press("Panel/CloseButton"); }
    // CheckCode logs one such line for each comparison, so the count tells how often a code was
    // checked.
    int CodeChecks() const {
        int checks = 0;
        for (const engine::LogEntry& entry : _log.Entries()) {
            checks += entry.message.find("LetterScreen: code") != std::string::npos ? 1 : 0;
        }
        return checks;
    }
    bool LetterShows() { return Screens().Current() == _letter; }
    int ShownEmoji() {
        int shown = 0;
        for (int cell = 0; cell < LetterScreen::CELL_COUNT; ++cell) {
            shown += _letter->IsEmojiShown(cell) ? 1 : 0;
        }
        return shown;
    }

    // The order matters: the runtime and the assets must exist before the template is loaded, and
    // members are destroyed in reverse. The log capture comes last, yet still before the
    // constructor body runs.
    engine::Runtime _runtime;
    engine::Assets _assets{"content"};
    std::shared_ptr<engine::Template> _template = _assets.LoadTemplate("LetterScreen");
    engine::DiContainer _container;
    engine::GameObject& _navigators = engine::GameObject::Create("Navigators");
    std::shared_ptr<FakeMailbox> mailbox = std::make_shared<FakeMailbox>();
    std::shared_ptr<Locations::Street::EmojiCodePrizeData> prizes =
        std::make_shared<Locations::Street::EmojiCodePrizeData>();
    LetterScreen* _letter = nullptr;
    engine::LogCapture _log;
};

TEST_F(LetterScreenTest, TheCodeIsEveryKeyIndexInDecimalOneAfterAnother) {
    struct Case {
        std::vector<int> keys;
        const char* code;
    };
    // Index 10 adds two characters, and zeros are kept: {0, 0} gives "00".
    for (const Case& c : {Case{{1, 2, 3, 4, 5, 6, 7, 8}, "12345678"},
                          Case{{10, 11, 0, 1, 2, 3, 4, 5}, "1011012345"}, Case{{0, 0}, "00"}, Case{{}, ""}}) {
        EXPECT_EQ(LetterScreenController::CodeText(c.keys), c.code);
    }
}

TEST_F(LetterScreenTest, SevenKeysThenCloseFadesPopsAndReportsFalseWithoutComparing) {
    EXPECT_FLOAT_EQ(_letter->PanelAlpha(), 1.0f) << "faded in";
    Keys({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(ShownEmoji(), 7);
    auto key = KeyboardEmojiData::Load()->GetIndexSprite(7);
    ASSERT_NE(key, nullptr);
    // Seven keys fill cells 0 to 6, so the key with index 7, pressed last, shows in Cell6.
    EXPECT_EQ(_letter->GetTransform()
                  .Find("Panel/Cells/Cell6/Emoji")
                  ->GetGameObject()
                  .GetComponent<engine::ui::Image>()
                  ->GetSprite(),
              key);
    Close();
    Close();  // a second tap while it fades changes nothing
    // At 0.2 s the 0.3 s fade is still running; the next 0.2 s carry it past the end.
    Seconds(0.2f);
    EXPECT_TRUE(LetterShows()) << "the panel fades for 0.3 s first";
    Seconds(0.2f);
    EXPECT_FALSE(LetterShows());
    // Exactly one report, though the button was pressed twice.
    EXPECT_EQ(mailbox->finished, std::vector<bool>{false});
    EXPECT_FALSE(_log.Contains("LetterScreen: code"));
    EXPECT_NE(dynamic_cast<UI::Root::Screens::MainScreen*>(Screens().Current()), nullptr);
}

TEST_F(LetterScreenTest, AWrongCodeShakesShowsTheNoticeIgnoresANinthKeyAndClearsAfterTwoSeconds) {
    Keys({8, 7, 6, 5, 4, 3, 2, 1});
    // No frame has run since the eighth key: the cells turn red within the press itself.
    EXPECT_EQ(_letter->CellBackground(0), engine::Color(0.95f, 0.5f, 0.45f, 1.0f));
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(_letter->NoticeAlpha(), 1.0f);
    EXPECT_NE(_letter->GetTransform().Find("Panel/Cells/Cell3")->LocalEulerAngles().z, 0.0f) << "shaking";
    // The eight wrong keys are still held at this point, so this press must neither start a second
    // check nor ask for a cell that does not exist.
    Keys({9});
    EXPECT_EQ(CodeChecks(), 1) << "the ninth key is ignored";
    EXPECT_FALSE(_log.Contains("no input cell"));
    // 0.6 + 1.5 = 2.1 s after the eighth key, just past the 2 s of the notice, so the input has
    // been cleared.
    Seconds(1.5f);
    EXPECT_EQ(ShownEmoji(), 0);
    EXPECT_EQ(_letter->CellBackground(0), engine::Color(1, 1, 1, 1));
    // The notice fades and the cells settle after the input is cleared, so these checks wait until
    // 2.7 s.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(_letter->NoticeAlpha(), 0.0f);
    EXPECT_NEAR(_letter->GetTransform().Find("Panel/Cells/Cell3")->LocalEulerAngles().z, 0.0f, 0.01f)
        << "back at rest";
    Keys({4});
    EXPECT_TRUE(_letter->IsEmojiShown(0)) << "input starts again from the first cell";
    EXPECT_EQ(ShownEmoji(), 1);
    EXPECT_TRUE(mailbox->written.empty());
    EXPECT_TRUE(LetterShows());
}

TEST_F(LetterScreenTest, ClosingDuringTheWrongNoticeLeavesTheInputAndReportsFalse) {
    Keys({8, 7, 6, 5, 4, 3, 2, 1});
    // Halfway through the 2 s notice, so the close has a running flow to cancel.
    Seconds(1.0f);
    Close();
    Seconds(0.4f);
    EXPECT_FALSE(LetterShows());
    EXPECT_EQ(mailbox->finished, std::vector<bool>{false});
    // Goes on to 2.4 s after the last key, beyond the point where the notice would have ended, to
    // show that the cancelled flow raises nothing later.
    Seconds(1.0f);
    EXPECT_EQ(_log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(LetterScreenTest, ACodeRewardedBeforeIsTreatedAsWrong) {
    // The code is in the prize table, so only this entry turns it into a wrong one.
    mailbox->got = {"11223344"};
    Keys({1, 1, 2, 2, 3, 3, 4, 4});
    EXPECT_EQ(_letter->CellBackground(7), engine::Color(0.95f, 0.5f, 0.45f, 1.0f));
    // Past the 2 s notice: the input is cleared, but the letter stays open, hence no report at
    // all.
    Seconds(2.1f);
    EXPECT_EQ(ShownEmoji(), 0);
    EXPECT_TRUE(mailbox->written.empty());
    EXPECT_TRUE(mailbox->finished.empty());
}

TEST_F(LetterScreenTest, AGoodCodeWithKeysOfTenAndMoreLightsTheCellsClosesAndReportsTrue) {
    Keys({10, 11, 0, 1, 2, 3, 4, 5});
    // The mailbox is told during the last key press, before any frame runs.
    EXPECT_EQ(mailbox->written, std::vector<std::string>{"1011012345"});
    EXPECT_EQ(_letter->CellBackground(4), engine::Color(0.55f, 0.9f, 0.5f, 1.0f));
    // If this press worked, the letter would be gone after the 0.3 s fade and would report false;
    // the checks at 1.0 s and after closing rule out both.
    Close();  // the close button is dead now
    Seconds(1.0f);
    EXPECT_TRUE(LetterShows());
    // The lighting of the cells and the fade together end between 1.0 and 1.4 s.
    Seconds(0.4f);
    EXPECT_FALSE(LetterShows());
    EXPECT_EQ(mailbox->finished, std::vector<bool>{true});
}

}  // namespace
}  // namespace game::Screens

namespace game::Screens {
namespace {

// The shipped letter drawn offscreen on the game's 540 x 960 screen after a wrong code: the red cells,
// the notice and the keys' emoji; the picture is kept as letter_screen.png in the temporary folder.
TEST(LetterScreenPicture, AWrongCodeShowsRedCellsOverTheEmojiKeyboard) {
    engine::HeadlessPlatformSettings settings;
    settings.Width = 540;
    settings.Height = 960;
    settings.Graphics = true;
    engine::Runtime runtime;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    try {
        platform = std::make_unique<engine::HeadlessPlatform>(settings);
    } catch (const std::runtime_error& error) {
        // A machine that cannot create the offscreen platform skips the test instead of failing
        // it.
        GTEST_SKIP() << "no offscreen graphics: " << error.what();
    }
    engine::Assets assets(CATGAME_SOURCE_CONTENT_DIR);
    engine::PlatformDriver driver(runtime, *platform);
    driver.SetClearColor(engine::Color(0.5f, 0.6f, 0.7f, 1));

    const auto letterTemplate = assets.LoadTemplate("LetterScreen");
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& stack = canvas.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
    stack.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    stack.Settings().ScreensTemplates.emplace_back(&letterTemplate->Root());
    auto mailbox = std::make_shared<FakeMailbox>();
    auto prizes = std::make_shared<Locations::Street::EmojiCodePrizeData>();
    engine::DiContainer container;
    container.Bind<Locations::Street::IMailboxService>().FromInstance(mailbox);
    container.BindInstance(prizes);
    container.Install(stack);
    container.Start();
    auto& navigator = *container.Resolve<Navigation::Stack::StackNavigator>(
        Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    LetterScreen& letter = navigator.Push<LetterScreen>();
    // 30 frames are 0.5 s, enough for the 0.3 s fade-in to finish before the keys are pressed.
    for (int i = 0; i < 30; ++i) {
        driver.RunFrame();
    }
    // No prize is put into the table, so these eight keys make a wrong code. Key 11 comes last and
    // so fills Cell7, which is sampled below.
    for (int key : {0, 4, 5, 6, 7, 8, 9, 11}) {
        letter.GetTransform()
            .Find("Panel/Keyboard/Key" + std::to_string(key))
            ->GetGameObject()
            .GetComponent<engine::ui::Button>()
            ->Press();
    }
    for (int i = 0; i < 45; ++i) {  // 0.75 s: the notice is in, the cells shake
        driver.RunFrame();
    }
    const engine::Image image = platform->ReadPixels();
    image.SavePng(std::filesystem::temp_directory_path() / "letter_screen.png");

    // Reads the colour at the middle of an element, taken as the midpoint of two opposite corners.
    // World y grows upwards while image rows count from the top, so y is flipped: at a height of
    // 960, y = 0 is row 959.
    auto rgb = [&](const char* path) {
        const auto corners = dynamic_cast<const engine::ui::RectTransform&>(*letter.GetTransform().Find(path))
                                 .GetWorldCorners();
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const std::uint32_t pixel =
            image.PixelAt(static_cast<int>(centre.x), image.Height() - 1 - static_cast<int>(centre.y));
        // Red sits in the highest byte, then green, then blue; the lowest byte is dropped.
        // 0xF28073FF gives 242, 128, 115.
        return std::array<int, 3>{static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xff),
                                  static_cast<int>((pixel >> 8) & 0xff)};
    };
    // The last cell's emoji is the moon, whose middle is cut away: the red cell shows there.
    const auto cell = rgb("Panel/Cells/Cell7");
    EXPECT_GT(cell[0], 200) << "a wrong cell is red";
    // A white cell would pass the red check as well, so green must also be low: the wrong colour's
    // 0.5 is about 128, while white has 255.
    EXPECT_LT(cell[1], 160);
    const auto heart = rgb("Panel/Keyboard/Key4/Icon");
    EXPECT_GT(heart[0], 200) << "the heart key";
    EXPECT_LT(heart[1], 100);
    container.Dispose();
}

}  // namespace
}  // namespace game::Screens
