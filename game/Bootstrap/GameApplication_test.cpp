/*
 * Runs the whole game headless against a temporary data folder and checks its start-up, its saves
 * and its teardown. Most tests go through GameRun, which owns a log capture, an engine Runtime and
 * the application; they step a fixed number of frames, then inspect the log, the project container
 * and the container of the scene's SceneContext. What reached the disk is read back with Stored
 * after the run's block has closed. A test therefore has to trigger a save, by a focus loss or a
 * quit, before its run ends if it compares stored text.
 */
#include "game/Bootstrap/GameApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/Preferences.h"
#include "game/Bootstrap/SceneContext.h"
#include "game/Bootstrap/StartUpTesting_test.h"
#include "game/Core/LoadScreen/LoadScreen.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/Core/Signals/CatLoadedSignal.h"
#include "game/Data/ICurrencyService.h"
#include "game/Debugger/GameDebugger.h"
#include "game/Debugger/IDebugCurrency.h"
#include "game/Hud/UI/Components/HeaderComponent/Header.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"
#include "game/LocalSource/ILocalSourceProvider.h"
#include "game/Utils/ObjectPool/IPoolsService.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Bootstrap {
namespace {

// CATGAME_SOURCE_DIR names the source tree's root. Without it the path is relative, so the tests
// must then be started from the directory that holds "content".
std::filesystem::path ContentRoot() {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

// One run of the game on a data folder, 240 frames long unless told otherwise.
GameApplicationSettings Settings(const std::filesystem::path& dataDir) {
    // The fields left alone keep their defaults: the simulated SDKs are made, the tutorial is not
    // skipped and no services address is given.
    GameApplicationSettings settings;
    settings.DataDir = dataDir;
    settings.ContentRoot = ContentRoot();
    return settings;
}

// Holds one game from construction to teardown. The application is made on the Runtime in the
// constructor, but nothing advances until Frames is called.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dataDir)
        : _application(std::make_unique<GameApplication>(Settings(dataDir))) {}
    ~GameRun() {
        // Shuts the Runtime down before the application goes, so the application finds it already
        // stopped. The frame-by-frame teardown test needs the opposite order and for that reason
        // makes its own Runtime instead of using this class.
        _runtime.Shutdown();
        _application.reset();
    }
    // Time moves by a fixed sixtieth of a second per frame, whatever the machine's speed: 240
    // frames are 4 simulated seconds, 60 are one.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(1.0f / 60);
        }
    }
    GameApplication& Application() { return *_application; }
    engine::LogCapture& Log() { return _log; }

    // Messages of the log that contain `part`, in order.
    std::vector<std::string> Lines(const std::string& part) const {
        // Matches a plain substring and returns the whole messages, so a caller can check the
        // number of matches, their order and their full text at once. No match gives an empty
        // vector.
        std::vector<std::string> lines;
        for (const auto& entry : _log.Entries()) {
            if (entry.message.find(part) != std::string::npos) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }

private:
    // The order of these members matters. The capture comes first so that it records the
    // construction of the other two, and the Runtime must exist before the application is made on
    // it.
    engine::LogCapture _log;
    engine::Runtime _runtime;
    std::unique_ptr<GameApplication> _application;
};

std::string Stored(const std::filesystem::path& dataDir, const std::string& key) {
    engine::Preferences prefs(dataDir);
    return prefs.GetString(key, "<none>");
}

// The game destroyed at any frame of its start-up while its Runtime still runs (it then shuts the Runtime
// down itself, before its services and vendor objects go): no step of the start-up runs during the
// teardown, nothing but information is logged, and no routine is left waiting.
// The packages a first run stores, in the order they register.
constexpr const char* SAVED_KEYS =
    ",PURCHASED_MEGAPACK_KEY,SavingCurrency,PURCHASES/__QL_IN_APP_PURCHASES__,PURCHASES/"
    "CONFIRMED_TRANSACTIONS,"
    "IAP/Weight,IAP/Exhaustion,IAP/LastTimeOpen,monetization/subscription/shownCount,"
    "monetization/megapack/lastVariantIndex,monetization/megapack/shownCount,monetization/megapack/"
    "save,TUTORIAL,"
    "currentLocation,SavingPositionDataKey,ExitTime,Modifiers,Properties,ObjectsRestoringSet,"
    "FoundCustomizationItems,dummyPivotsAndRotationKey,WASHING_SAVE_KEY,INVENTORY_SAVES,REWARD_SYSTEM_SAVES,"
    "savingFood,GotPrizeCodes,CarObjectCollected,PetardCollected,LadderOpened,"
    "IS_BROKEN_PREFIX_KEY/Trampoline,"
    "IS_BROKEN_PREFIX_KEY/Swing,IS_BROKEN_PREFIX_KEY/Basketball,"
    "PlayerGotPrizeFromBasketball,PlayerOpenPrizeFromBasketball,IsNestDropped,HomelessPrizePresented,"
    "keyIsPicked,GlassMoneyHitCount,"
    "SlingshotBullets,EggBullets,PetardBullets,"
    "isLollipopInteracted,PIPE_RESET_TIME";

// Works in two passes. The first finds the frame on which the main screen appears; the second
// starts a new game for each frame count up to that one and destroys it there. If the screen came
// on frame 90, that makes 90 games and 4095 frames, so a longer start-up slows this test
// quadratically.
TEST(GameApplicationTest, DestroyedAtAnyFrameOfTheStartUpItEndsCleanly) {
    int mainScreenFrame = 0;
    {
        Utils::Testing::TempDir data;
        GameRun run(data.Path());
        // Stops at the first frame that shows the main screen. The limit of 300 frames, 5
        // simulated seconds, ends the search if it does not appear; the frame then stays 0 and the
        // assertion below fails.
        for (int frame = 1; frame <= 300 && mainScreenFrame == 0; ++frame) {
            run.Frames(1);
            mainScreenFrame = Testing::MainScreenShown() ? frame : 0;
        }
    }
    ASSERT_GT(mainScreenFrame, 0);
    for (int frames = 1; frames <= mainScreenFrame; ++frames) {
        SCOPED_TRACE("destroyed after frame " + std::to_string(frames));
        // Counted before this round's game exists, so routines that were already alive are not
        // held against it.
        const std::size_t routines = engine::LiveTaskRoutines();
        Utils::Testing::TempDir data;
        engine::LogCapture log;
        {
            engine::Runtime runtime;
            auto application = std::make_unique<GameApplication>(Settings(data.Path()));
            for (int i = 0; i < frames; ++i) {
                runtime.Frame(1.0f / 60);
            }
            // Remembers where the log stood, so that the entries of the teardown can be told from
            // those of the start-up.
            const std::size_t teardown = log.Entries().size();
            // The Runtime is still alive and has not been shut down here, which leaves the
            // shutdown to the application's destructor.
            application.reset();
            EXPECT_EQ(Testing::TeardownFaults(log.Entries(), teardown), std::vector<std::string>{});
        }
        // Compared after the inner block, when both the application and the Runtime are gone.
        EXPECT_EQ(engine::LiveTaskRoutines(), routines);
    }
}

TEST(GameApplicationTest, StartUpRunsTheChainLoadsTheGameSceneAndCountsSessions) {
    Utils::Testing::TempDir data;
    {
        GameRun run(data.Path());
        run.Frames(240);
        // The comparison is exact: a missing, repeated, additional or reordered progress step
        // fails it.
        EXPECT_EQ(run.Lines("Bootstrap: progress"),
                  (std::vector<std::string>{"Bootstrap: progress 0.1", "Bootstrap: progress 0.2",
                                            "Bootstrap: progress 0.3", "Bootstrap: progress 0.5",
                                            "Bootstrap: progress 0.7"}));
        EXPECT_EQ(run.Lines("Bootstrap: session"), std::vector<std::string>{"Bootstrap: session 1"});
        // Offline, the remote configuration has nothing to activate: logged, and the defaults answer.
        for (const auto& entry : run.Log().Entries()) {
            // An exception entry is accepted only when its message begins with "RemoteConfig: ";
            // finding that text further in does not count.
            if (entry.level == engine::LogLevel::Exception) {
                EXPECT_EQ(entry.message.rfind("RemoteConfig: ", 0), 0u) << entry.message;
            }
        }
        const auto scene = run.Lines("Scene \"Main\" loaded");
        ASSERT_EQ(scene.size(), 1u);
        ASSERT_NE(engine::SceneManager::GetGameScene(), nullptr);
        EXPECT_EQ(engine::SceneManager::GetGameScene()->Name(), "Main");

        // The cat spawns in "Main": the load screen has closed.
        auto root = run.Application().ProjectContainer().Resolve<Navigation::Stack::StackNavigator>(
            "RootHorizontalStackNavigator");
        EXPECT_EQ(root->StackSize(), 0u);
        EXPECT_EQ(run.Lines("Cat state: none -> CatIdleState").size(), 1u);

        // The focus loss makes the game save; the stored values checked below depend on it.
        engine::Application::NotifyFocus(false);
    }
    // Compares the stored index of packages as one string, in which a comma stands before each
    // key, the first included. A package that is added, removed or registered in another order
    // needs the same change in SAVED_KEYS.
    EXPECT_EQ(Stored(data.Path(), "savedKeys/__dic_keys__"), SAVED_KEYS);
    EXPECT_EQ(Stored(data.Path(), "savedKeys/currentLocation"),
              R"({"$type":"SaveContainer<LocationType>","Item":1})");

    // Starts on the folder the first run left behind, so the session count goes on from 1 to 2.
    // The first run's block has closed by now, so the two games do not overlap.
    GameRun second(data.Path());
    second.Frames(240);
    EXPECT_EQ(second.Lines("Bootstrap: session"), std::vector<std::string>{"Bootstrap: session 2"});
    // The cat's needs of the first run are loaded and caught up from the last quit.
    EXPECT_EQ(second.Lines("PropertiesProvider: saved needs loaded").size(), 1u);
    EXPECT_EQ(second.Lines("PropertiesProvider: last session quit time").size(), 1u);
    for (const auto& entry : second.Log().Entries()) {
        EXPECT_NE(entry.level, engine::LogLevel::Warning) << entry.message;
    }
}

TEST(GameApplicationTest, TheCatClosesTheLoadScreenAndOpensTheMainScreen) {
    Utils::Testing::TempDir data;
    GameRun run(data.Path());
    run.Frames(240);
    engine::DiContainer& project = run.Application().ProjectContainer();
    auto root = project.Resolve<Navigation::Stack::StackNavigator>("RootHorizontalStackNavigator");
    // The two stacks are separate: the root one in the project container is empty once the load
    // screen has gone, while the game one in the scene's container holds the main screen.
    EXPECT_EQ(root->StackSize(), 0u);
    auto* context = engine::GameObject::Find("SceneContext")->GetComponent<SceneContext>();
    ASSERT_NE(context, nullptr);
    auto game =
        context->GetContainer()->Resolve<Navigation::Stack::StackNavigator>("GameHorizontalStackNavigator");
    ASSERT_EQ(game->StackSize(), 1u);
    EXPECT_NE(dynamic_cast<UI::Root::Screens::MainScreen*>(game->Current()), nullptr);
    // The scene input asks the scene's UI raycaster whether the pointer is over the inventory bar.
    EXPECT_NE(context->GetContainer()->TryResolve<UI::UIRaycaster::GlobalUIRaycaster>(), nullptr);
}

TEST(GameApplicationTest, QuittingWithTheFocusSavesAsAFocusLossWould) {
    Utils::Testing::TempDir data;
    // A machine's own services key: used, and never written to the log.
    std::ofstream(data.Path() / "AnalyticsConfig.local.json")
        << R"({"_androidAnalyticsKeys": {"orbexApiKey": "sk-local-7f3a9c"}})";
    {
        GameRun run(data.Path());
        run.Frames(240);
        // Quitting must start from the focused state, otherwise the focus loss that the quit is
        // expected to bring would already have happened.
        ASSERT_TRUE(engine::Application::IsFocused());
        engine::Application::NotifyQuit();
        EXPECT_FALSE(engine::Application::IsFocused());
        // The size check guards the index of the last but one event. Their order is the point:
        // going to the background is reported before the quit.
        const auto events = run.Lines("<b>Action:</b>");
        ASSERT_GE(events.size(), 2u);
        EXPECT_NE(events[events.size() - 2].find("background"), std::string::npos);
        EXPECT_NE(events.back().find("quit"), std::string::npos);
        EXPECT_FALSE(run.Log().Contains("sk-local-7f3a9c"));
        EXPECT_TRUE(run.Log().Contains("Analytics keys taken from"));
    }
    // No focus loss was sent by this test, so the full key list shows that the quit alone saved
    // the packages.
    EXPECT_EQ(Stored(data.Path(), "savedKeys/__dic_keys__"), SAVED_KEYS);
}

// A saved location of another package type: reported, the game starts on the default location with the
// cat and the main screen, and the stored text is kept aside.
TEST(GameApplicationTest, ASavedLocationOfAnotherTypeStartsOnTheDefaultAndKeepsItsText) {
    Utils::Testing::TempDir data;
    // The currency package's type, under the location's key.
    const std::string wrong =
        R"({"$type":"SaveContainer<Nullable<List<Currency>>>","Item":{"$type":"List<Currency>","$values":[]}})";
    {
        engine::Preferences prefs(data.Path());
        // The package must also be named in the key index, written in the same form as the game's
        // own list, with a leading comma.
        prefs.SetString("savedKeys/__dic_keys__", ",currentLocation");
        prefs.SetString("savedKeys/currentLocation", wrong);
        ASSERT_TRUE(prefs.Save());
    }
    {
        GameRun run(data.Path());
        run.Frames(240);
        const auto warnings =
            run.Lines("package \"currentLocation\" holds SaveContainer<Nullable<List<Currency>>>");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(run.Lines("Cat state: none -> CatIdleState").size(), 1u);
        auto* context = engine::GameObject::Find("SceneContext")->GetComponent<SceneContext>();
        ASSERT_NE(context, nullptr);
        auto game = context->GetContainer()->Resolve<Navigation::Stack::StackNavigator>(
            "GameHorizontalStackNavigator");
        ASSERT_EQ(game->StackSize(), 1u);
        EXPECT_NE(dynamic_cast<UI::Root::Screens::MainScreen*>(game->Current()), nullptr);
        // This save replaces the mismatched text under the location's key with the default; the
        // copy set aside is checked separately below.
        engine::Application::NotifyFocus(false);
    }
    EXPECT_EQ(Stored(data.Path(), "savedKeys/currentLocation"),
              R"({"$type":"SaveContainer<LocationType>","Item":1})");
    EXPECT_EQ(Stored(data.Path(), "savedKeys.broken/currentLocation"), wrong);
}

TEST(GameApplicationTest, CorruptServicesSdkDataDoesNotStopTheStartUp) {
    Utils::Testing::TempDir data;
    {
        // The block closes this store before the game opens its own on the same folder.
        engine::Preferences prefs(data.Path());
        prefs.SetString("@ORBEX_SDK/USER_PROPERTIES", "{not json");
        ASSERT_TRUE(prefs.Save());
    }
    // A folder where the device-id file should be: it cannot be read.
    std::filesystem::create_directories(data.Path() / "@ORBEX_SDK" / "DP_IDS" / "IDFM");

    GameRun run(data.Path());
    run.Frames(240);
    EXPECT_EQ(run.Lines("Bootstrap: AppBootstrappedSignal").size(), 1u);
    EXPECT_EQ(run.Lines("Scene \"Main\" loaded").size(), 1u);
    // Both faults are reported, and the SDK went on from its defaults.
    EXPECT_EQ(run.Lines("can't read the stored user properties").size(), 1u);
    EXPECT_EQ(run.Lines("can't read the installation id").size(), 1u);
}

TEST(GameApplicationTest, TheProjectAndTheGameSceneHoldTheirNavigatorsAndServices) {
    using Core::NavigatorUtils::NavigatorsID;
    using Navigation::Queue::QueueNavigator;
    using Navigation::Stack::StackNavigator;
    Utils::Testing::TempDir data;
    GameRun run(data.Path());
    run.Frames(240);
    engine::DiContainer& project = run.Application().ProjectContainer();
    EXPECT_NE(project.Resolve<StackNavigator>(NavigatorsID::RootScreensHorizontal), nullptr);
    for (const char* id : {NavigatorsID::RootModalsHorizontal, NavigatorsID::OffersHorizontal}) {
        EXPECT_NE(project.Resolve<QueueNavigator>(id), nullptr) << id;
    }
    EXPECT_NE(project.Resolve<Debugger::GameDebugger>(), nullptr);

    // The debug menu's currency buttons reach the game's balances.
    auto currency = project.Resolve<Core::Currency::ICurrencyService>();
    auto debugCurrency = project.Resolve<Debugger::IDebugCurrency>();
    // Balances are read first instead of assumed, so the checks hold whatever amount a new game
    // starts with.
    const int hard = currency->GetCurrencyAmount(Core::Currency::CurrencyType::HARD);
    debugCurrency->AddCurrency(Debugger::DebugCurrencyType::HARD, 5);
    EXPECT_EQ(currency->GetCurrencyAmount(Core::Currency::CurrencyType::HARD), hard + 5);
    const int soft = currency->GetCurrencyAmount(Core::Currency::CurrencyType::SOFT);
    // Asks for one more than the balance, then for exactly the balance. With 100 coins, 101 is
    // refused and 100 is accepted, leaving 0; the second step would fail if the refused one had
    // taken anything.
    EXPECT_FALSE(debugCurrency->TrySubtractCurrency(Debugger::DebugCurrencyType::SOFT, soft + 1));
    EXPECT_TRUE(debugCurrency->TrySubtractCurrency(Debugger::DebugCurrencyType::SOFT, soft));
    EXPECT_EQ(currency->GetCurrencyAmount(Core::Currency::CurrencyType::SOFT), 0);

    auto* context = engine::GameObject::Find("SceneContext")->GetComponent<SceneContext>();
    ASSERT_NE(context, nullptr);
    // These services are looked up through the scene's container, not the project's, so the check
    // depends on "Main" having been loaded within the 240 frames.
    engine::DiContainer& scene = *context->GetContainer();
    for (const char* id : {NavigatorsID::GameScreensVertical, NavigatorsID::GameScreensHorizontal,
                           NavigatorsID::GameHorizontalAlertNavigator}) {
        EXPECT_NE(scene.Resolve<StackNavigator>(id), nullptr) << id;
    }
    EXPECT_NE(scene.Resolve<QueueNavigator>(NavigatorsID::GameHorizontalModalsNavigator), nullptr);
    EXPECT_NE(scene.Resolve<UI::Components::HeaderComponent::Header>(), nullptr);
    EXPECT_NE(scene.Resolve<Core::Services::Audio::IAudioService>(), nullptr);
    EXPECT_NE(scene.Resolve<Utils::ObjectPool::IPoolsService>(), nullptr);
    EXPECT_NE(scene.Resolve<LocalSource::ILocalSourceProvider>(), nullptr);
}

}  // namespace
}  // namespace game::Bootstrap
