// The street's mailbox from its shipped template, with the real letter screen on the game stack, the real
// mailbox and restore services over saves in memory, and fakes of the camera services.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Hud/Screens/Testing_test.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterScreen.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Locations/Street/Mailbox/EmojiCodePrizeData.h"
#include "game/Locations/Street/Mailbox/MailboxProps.h"
#include "game/Locations/Street/Mailbox/MailboxService.h"
#include "game/Locations/Street/PrizeBox.h"
#include "game/Locations/Street/StreetFakes_test.h"
#include "game/Monetisation/Customization/ICustomizable.h"
#include "game/Monetisation/ObjectiveRewardSystem/Testing_test.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/Cat/StandIns/CatStage.h"
#include "game/Player/InputRelated/InputStateService.h"
#include "game/World/CollectableCreator/ICollectable.h"
#include "game/World/ObjectsRestore/ObjectsRestoreService.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::Locations::Street {
namespace {

using InputRelated::InputState;
using UI::Root::Screens::LetterScreen;
using UI::Root::Screens::MainScreen;

// The fixed step of every simulated frame; the tolerances of the timing checks have to leave room
// for a few of these.
constexpr float FRAME = 1.0f / 60.0f;

// Serves just the numbers a test puts into `values`. An absent key gives an empty variant, which
// stands for a game that has received no remote configuration.
class Remote final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        const auto found = values.find(std::string(key));
        return found == values.end()
                   ? Core::Services::RemoteConfig::ParameterVariant()
                   : Core::Services::RemoteConfig::ParameterVariant(engine::JsonValue(found->second));
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }
    std::map<std::string, double> values;
};

// Counts the calls that stop the scrolling. ShowLetter makes one per letter, so the count also
// tells whether a tap has started a letter.
class Scroller final : public CameraRelated::Services::IGameCameraScrollerService {
public:
    void PointerDown(const engine::Plane&) override {}
    void PointerUp() override {}
    void ForceScrollingDisable() override { ++stops; }
    int stops = 0;
};

// Records the camera's moves; every move ends at once.
class ZoomMoves final : public CameraRelated::Services::IZoomCameraService {
public:
    engine::Task<> Zoom(const engine::Vector3& position, float duration, engine::Ease, bool resetPosition,
                        engine::CancellationToken) override {
        // The text is compared whole by the tests: to_string writes six decimals, so 0.5 s reads
        // as 0.500000, and the suffix appears only when the flag is set.
        moves.push_back("zoom " + Text(position) + " in " + std::to_string(duration) +
                        (resetPosition ? " reset" : ""));
        return engine::Task<void>::Completed();
    }
    engine::Task<> Zoom(engine::Transform&, float, engine::Ease, bool, engine::CancellationToken) override {
        moves.push_back("zoom to a frame");
        return engine::Task<void>::Completed();
    }
    void SetTargetTransform(engine::Transform&, const engine::Vector3&) override {}
    engine::Task<> Return(float duration, engine::Ease, bool preserveXPos,
                          engine::CancellationToken) override {
        moves.push_back("return in " + std::to_string(duration) + (preserveXPos ? " keeping x" : ""));
        return engine::Task<void>::Completed();
    }
    engine::Task<> Return(float, const engine::Vector3&, engine::Ease, bool,
                          engine::CancellationToken) override {
        moves.push_back("return to a point");
        return engine::Task<void>::Completed();
    }
    static std::string Text(const engine::Vector3& v) {
        char text[64];
        // Two decimals hide the rounding noise of the camera's float arithmetic, so that positions
        // can be compared as text.
        std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
        return text;
    }
    std::vector<std::string> moves;
};

using Flights = Screens::Testing::FakeMovement;

// The services of the game scene and the game stack with the main screen on it; the mailbox is made by
// Load (a street load) and goes with Unload.
class MailboxScene : public ::testing::Test {
protected:
    // Both codes consist of eight single digits, so eight presses type either of them.
    static constexpr const char* BERET = "12345678";
    static constexpr const char* PANAMA = "11223344";

    MailboxScene() {
        Cat::CatStage::LoadPhysicsSettings();
        // Set by hand, so that the tests with these codes do not depend on the shipped table.
        prizes->_prizes = {{BERET, engine::TemplateName("PF_Customization_Beret")},
                           {PANAMA, engine::TemplateName("PF_Customization_Panama")}};
        // No SceneEnvironmentProvider is bound below, so the mailbox looks for its camera with a
        // null provider; this tagged camera is the one in the scene.
        engine::GameObject& camera = engine::GameObject::Create("Camera");
        camera.AddComponent<engine::Camera>();
        camera.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        // The expected numbers follow from this position: the letter stops at z -7, one unit
        // ahead, and the pull back ends at z -10, two units behind.
        camera.GetTransform().SetPosition(engine::Vector3(0, 1.5f, -8));
        // Dormant, since it serves as the template from which the navigator makes its main screen,
        // and is not itself a screen in use.
        engine::GameObject& main = engine::GameObject::CreateDormant("MainScreen");
        main.AddComponent<MainScreen>();
        auto& stack = _navigators.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        stack.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        stack.Settings().ScreensTemplates.emplace_back(&main);
        // The root of the shipped letter screen, so the buttons pressed by path in the tests are
        // the real ones.
        stack.Settings().ScreensTemplates.emplace_back(&_letterTemplate->Root());

        // Each fake is cast to the interface it is bound as, while the fixture keeps the concrete
        // pointer to read what was recorded.
        container->Bind<Core::Services::Saving::ISavingService>().FromInstance(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
        container->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(
            std::static_pointer_cast<Core::Services::RemoteConfig::IRemoteConfigService>(remote));
        container->BindInstance(std::make_shared<ObjectsRestore::ObjectsUpdateConfig>());
        container
            ->BindInterfacesAndSelfTo<ObjectsRestore::ObjectsRestoreService,
                                      ObjectsRestore::IObjectsRestoreService>()
            .AsSingle();
        container
            ->BindInterfacesAndSelfTo<InputRelated::InputStateService, InputRelated::IInputStateService>()
            .AsSingle();
        container->Bind<CameraRelated::Services::IGameCameraScrollerService>().FromInstance(
            std::static_pointer_cast<CameraRelated::Services::IGameCameraScrollerService>(scroller));
        container->Bind<CameraRelated::Services::IZoomCameraService>().FromInstance(
            std::static_pointer_cast<CameraRelated::Services::IZoomCameraService>(zoom));
        container->Bind<CameraRelated::Services::ICollectableObjectMovementService>().FromInstance(
            std::static_pointer_cast<CameraRelated::Services::ICollectableObjectMovementService>(flights));
        container->Bind<Customization::ICustomizationService>().FromInstance(
            std::static_pointer_cast<Customization::ICustomizationService>(found));
        container->Bind<Inventory::IInventoryService>().FromInstance(
            std::static_pointer_cast<Inventory::IInventoryService>(bag));
        container->BindInstance(prizes);
        // Bound as in MailboxInstaller, but with the table above in place of the loaded one.
        container->BindInterfacesAndSelfTo<MailboxService, IMailboxService>().AsSingle();
        container->Install(stack);
        // Started after the last binding, and before the stack is resolved for the first time.
        container->Start();
        // ShowLetter pops the current screen, so the main screen has to be up before a mailbox is
        // tapped.
        Screens().Push<MainScreen>();
        Frames(2);
    }
    // The body runs before the members are destroyed, so the container lets go of its objects
    // while the runtime, the clock and the fakes still exist.
    ~MailboxScene() override { container->Dispose(); }

    Navigation::Stack::StackNavigator& Screens() {
        return *container->Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }
    MailboxService& Service() { return *container->Resolve<MailboxService>(); }
    InputState Input() {
        return container->Resolve<InputRelated::IInputStateService>()->CurrentInputState().Value();
    }

    MailboxProps& Load() {
        engine::InstantiateParams params;
        // Away from the origin, so that world and local positions of the parts differ.
        params.position = engine::Vector3(4, 0, -2);
        engine::GameObject& root =
            assets.Instantiate(assets.LoadTemplate("PF_Mailbox"), params, container.get());
        _mailbox = root.GetComponent<MailboxProps>();
        // One frame lets Start run, which sets the state, shows or hides the envelope and puts the
        // boxes back.
        Frames(1);
        return *_mailbox.Get();
    }
    void Unload() {
        // The Ref is empty when no mailbox stands, so a second Unload only runs a frame.
        if (MailboxProps* mailbox = _mailbox.Get()) {
            engine::Object::Destroy(mailbox->GetGameObject());
        }
        Frames(1);
    }
    // Needs a standing mailbox: after Unload the Ref is empty until the next Load.
    MailboxProps& Mailbox() { return *_mailbox.Get(); }
    engine::Transform& Part(const std::string& path) { return *Mailbox().GetTransform().Find(path); }
    bool EnvelopeShown() { return Part("Envelope").GetGameObject().ActiveSelf(); }
    bool Glowing() {
        return Part("Envelope/LetterLight")
            .GetGameObject()
            .GetComponent<engine::ParticleSystem>()
            ->IsPlaying();
    }
    // The bus is active from BusMove to BusLeft, so the two edges of this value mark the end of
    // the posting and the end of the delivery.
    bool BusOut() { return Part("MailBus").GetGameObject().ActiveSelf(); }

    void Tap() {
        Part("Body").GetGameObject().GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    }
    // Null whenever another screen is on top, which is how the tests see that the letter has
    // closed.
    LetterScreen* Letter() { return dynamic_cast<LetterScreen*>(Screens().Current()); }
    void Type(const std::vector<int>& keys) {
        LetterScreen* letter = Letter();
        // Leaves only this helper; the calling test goes on after the recorded failure.
        ASSERT_NE(letter, nullptr);
        for (int key : keys) {
            letter->GetTransform()
                .Find("Panel/Keyboard/Key" + std::to_string(key))
                ->GetGameObject()
                .GetComponent<engine::ui::Button>()
                ->Press();
        }
    }
    // Tap, wait for the letter screen and type the keys.
    void Write(const std::vector<int>& keys) {
        Tap();
        // The screen comes after 1.2 s of tweens and the wait for the end of the frame, so 1.4 s
        // leaves about 0.2 s to spare.
        Seconds(1.4f);
        Type(keys);
    }
    // Writes the code and runs frames until the bus drives off.
    void Reward(const std::vector<int>& keys) {
        Write(keys);
        // The bus has to be seen coming first: before the posting ends it is inactive too, and
        // waiting only for its absence would end at once.
        Until([&] { return BusOut(); }, 5.0f);
        Until([&] { return !BusOut(); }, 5.0f);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(FRAME);
        }
    }
    // Rounds to the nearest frame: 1.4 s makes 84 frames. Without the half, a quotient just under
    // 84 would be cut to 83.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    // Frames until `done`, at most `limit` seconds; the seconds it took.
    float Until(const std::function<bool()>& done, float limit) {
        int frames = 0;
        // The condition is tested before the first frame, so one that already holds takes 0 s.
        while (!done() && frames * FRAME < limit) {
            runtime.Frame(FRAME);
            ++frames;
        }
        // Expected, not asserted, so that the time is still returned; the limit keeps a condition
        // that never comes true from hanging the run.
        EXPECT_TRUE(done()) << "not within " << limit << " s";
        return static_cast<float>(frames) * FRAME;
    }
    std::vector<std::string> BoxPrizes() {
        std::vector<std::string> names;
        for (PrizeBox* box : Mailbox().PrizeBoxes()) {
            // Instances are named after their template with (Clone) behind it, so the name tells
            // which prize the box carries.
            names.push_back(box->Prize() ? box->Prize()->Name() : "(none)");
        }
        return names;
    }
    int Logged(const std::string& text) {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            // Matches any part of a message and counts an entry once, however often the text
            // occurs in it.
            count += entry.message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // The prize boxes standing in the scene, whoever made them.
    int BoxesInScene() {
        int boxes = 0;
        // Goes through the scene's roots and not through the mailbox's own list, so a box left by
        // an earlier visit is found as well.
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            boxes += static_cast<int>(root->GetComponentsInChildren<PrizeBox>(true).size());
        }
        return boxes;
    }
    bool Opened(const std::string& code) {
        // The same key and the same default as in MailboxProps::Start, so this is the answer the
        // next start will get.
        return saving->GetPackage<bool>(MailboxProps::PrizeOpenedKey(code), false)->Item();
    }

    // Held by the fixture so that a test can move the hours of the letter's absence with Advance
    // instead of waiting for them.
    std::shared_ptr<engine::FakeClock> clock =
        std::make_shared<engine::FakeClock>(engine::DateTime::FromUnixMilliseconds(1'790'000'000'000LL));
    // Members are built in this order and destroyed in the reverse one: the clock is replaced
    // before the runtime exists and restored after it has gone.
    engine::ClockOverride clockOverride{clock};
    engine::Runtime runtime;
    engine::Assets assets{CATGAME_SOURCE_CONTENT_DIR};
    engine::LogCapture log;
    std::shared_ptr<Core::Services::Saving::Testing::MemorySaving> saving =
        std::make_shared<Core::Services::Saving::Testing::MemorySaving>();
    std::shared_ptr<Remote> remote = std::make_shared<Remote>();
    std::shared_ptr<Scroller> scroller = std::make_shared<Scroller>();
    std::shared_ptr<ZoomMoves> zoom = std::make_shared<ZoomMoves>();
    std::shared_ptr<Flights> flights = std::make_shared<Flights>();
    std::shared_ptr<ObjectiveRewardSystem::Testing::FoundItems> found =
        std::make_shared<ObjectiveRewardSystem::Testing::FoundItems>();
    std::shared_ptr<Testing::FakeBag> bag = std::make_shared<Testing::FakeBag>();
    std::shared_ptr<EmojiCodePrizeData> prizes = std::make_shared<EmojiCodePrizeData>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();

private:
    // Loads through `assets`, so it has to be declared after it; the constructor's body then finds
    // the template ready.
    std::shared_ptr<engine::Template> _letterTemplate = assets.LoadTemplate("LetterScreen");
    engine::GameObject& _navigators = engine::GameObject::Create("Navigators");
    engine::Ref<MailboxProps> _mailbox;
};

// One entry per key press. They spell the codes 12345678 and 11223344 of the fixture.
const std::vector<int> BERET_KEYS{1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> PANAMA_KEYS{1, 1, 2, 2, 3, 3, 4, 4};

TEST_F(MailboxScene, AGoodCodePostsTheLetterAndTheBusLeavesTheBoxAt255sAndGivesTheInputBackAt425s) {
    MailboxProps& mailbox = Load();
    ASSERT_TRUE(EnvelopeShown());
    EXPECT_TRUE(Glowing());
    Tap();
    EXPECT_EQ(mailbox.State(), MailboxProps::LetterState::Reading);
    Seconds(1.4f);
    EXPECT_EQ(scroller->stops, 1);
    EXPECT_FALSE(Glowing());
    EXPECT_EQ(Input(), InputState::BLOCK);
    ASSERT_NE(Letter(), nullptr) << "the main screen was popped for the letter";
    // One screen and not two: the letter replaces the main screen and does not lie over it.
    EXPECT_EQ(Screens().StackSize(), 1u);
    EXPECT_NEAR(Part("Envelope").Position().z, -7.0f, 1e-3) << "one unit in front of the camera";

    Type(BERET_KEYS);
    EXPECT_TRUE(Service().GotPrizeCodes().empty()) << "rewarded only when the box comes";
    const float posting = Until([&] { return BusOut(); }, 5.0f);
    // 1.3 s pass until the letter screen reports the finish; then 0.9 s of folding, 0.3 s to the
    // entry, 0.4 s for the door and 0.3 s for the flag.
    EXPECT_NEAR(posting, 1.3f + 1.9f, 0.1f) << "the letter's close, then the posting";
    EXPECT_FALSE(EnvelopeShown()) << "in the mailbox";
    EXPECT_EQ(Letter(), nullptr);
    EXPECT_EQ(mailbox.State(), MailboxProps::LetterState::Delivering);
    ASSERT_EQ(zoom->moves.size(), 1u);
    EXPECT_EQ(zoom->moves[0], "zoom (0.00, 1.50, -10.00) in 0.500000 reset") << "two units back";

    Seconds(2.5f);
    EXPECT_TRUE(mailbox.PrizeBoxes().empty());
    EXPECT_TRUE(Service().GotPrizeCodes().empty());
    Seconds(0.1f);
    EXPECT_EQ(BoxPrizes(), std::vector<std::string>{"PF_Customization_Beret(Clone)"}) << "at 2.55 s";
    EXPECT_EQ(Service().GotPrizeCodes(), std::vector<std::string>{BERET});
    const engine::Vector3 spawn = Part("PrizeBoxSpawnPoint").Position();
    const engine::Vector3 box = mailbox.PrizeBoxes()[0]->GetTransform().Position();
    EXPECT_NEAR((box - spawn).Magnitude(), 0.0f, 1e-3);
    // The bus set off again about 0.05 s ago, but its easing starts slowly: (0.05 / 1.7) squared
    // is about 0.1 % of the way, which the tolerance covers.
    EXPECT_NEAR(Part("MailBus").Position().x, Part("BusPrizePoint").Position().x, 0.05f) << "stopped by it";

    Seconds(1.6f);  // 4.2 s
    EXPECT_EQ(Input(), InputState::BLOCK);
    EXPECT_TRUE(BusOut());
    Seconds(0.1f);  // 4.3 s
    EXPECT_EQ(Input(), InputState::INPUT);
    EXPECT_FALSE(BusOut());
    EXPECT_NE(dynamic_cast<MainScreen*>(Screens().Current()), nullptr);
    EXPECT_EQ(zoom->moves.back(), "return in 0.500000");
    EXPECT_EQ(mailbox.State(), MailboxProps::LetterState::Empty);

    // Empty: a tap only squashes.
    Tap();
    EXPECT_TRUE(mailbox.IsSquashing());
    // Longer than a letter needs to come, so the main screen still on top and the single scrolling
    // stop prove that none was started.
    Seconds(1.4f);
    EXPECT_NE(dynamic_cast<MainScreen*>(Screens().Current()), nullptr);
    EXPECT_EQ(scroller->stops, 1);
}

TEST_F(MailboxScene, ClosingTheLetterPutsTheEnvelopeBackGlowingAndMarksNothing) {
    MailboxProps& mailbox = Load();
    const engine::Vector3 envelopeAt = Part("Envelope").Position();
    // Three keys are fewer than a code has, so the letter is left half written when it is closed.
    Write({1, 2, 3});
    Letter()
        ->GetTransform()
        .Find("Panel/CloseButton")
        ->GetGameObject()
        .GetComponent<engine::ui::Button>()
        ->Press();
    // The screen's close, then the 1.2 s of the rollback (0.9 s of folding and 0.3 s of flight),
    // and 0.1 s to spare.
    Seconds(0.3f + 1.2f + 0.1f);
    EXPECT_EQ(mailbox.State(), MailboxProps::LetterState::Waiting);
    EXPECT_TRUE(EnvelopeShown());
    EXPECT_TRUE(Glowing());
    EXPECT_NEAR((Part("Envelope").Position() - envelopeAt).Magnitude(), 0.0f, 1e-3);
    EXPECT_NEAR(Part("Envelope/Letter").LocalPosition().y, 0.0f, 1e-3) << "folded back in";
    EXPECT_EQ(Input(), InputState::INPUT);
    EXPECT_NE(dynamic_cast<MainScreen*>(Screens().Current()), nullptr);
    EXPECT_FALSE(BusOut());
    EXPECT_TRUE(Service().GotPrizeCodes().empty());
    // Only GoodCodeWritten starts an absence, and closing the letter does not lead there.
    EXPECT_TRUE(Service().CanShowLetter()) << "the letter is not kept away";
    EXPECT_TRUE(zoom->moves.empty());

    // And it can be read again.
    Write(BERET_KEYS);
    Until([&] { return BusOut(); }, 5.0f);
}

TEST_F(MailboxScene, ATapWhileTheBoxSquashesDoesNotRestartTheSquashButStillShowsTheLetter) {
    remote->values["mailRestoreTime"] = 1;
    Load();
    // The letter away: the first tap only squashes.
    Service().GoodCodeWritten("00000000");
    // Only the service was told of the code, so nothing is posted. The new mailbox asks
    // CanShowLetter in its Start and comes up empty.
    Unload();
    Load();
    ASSERT_FALSE(EnvelopeShown());
    engine::Transform& body = Part("Body");
    const engine::Vector3 rest = body.LocalScale();
    Tap();
    // Within the first half of the squash, which lasts 0.15 s, so the depth is still growing here
    // and one frame later.
    Seconds(0.1f);
    const float squashed = body.LocalScale().z;
    EXPECT_GT(squashed, rest.z);
    Tap();
    Frames(1);
    EXPECT_GT(body.LocalScale().z, squashed) << "the same squash goes on";
    // About 0.37 s since the first tap, past the 0.3 s of a whole squash.
    Seconds(0.25f);
    EXPECT_NEAR(body.LocalScale().z, rest.z, 1e-4);
    EXPECT_NEAR(body.LocalScale().y, rest.y, 1e-4);
    EXPECT_FALSE(Mailbox().IsSquashing());

    // With the envelope there, a tap during a squash still brings the letter.
    clock->Advance(engine::TimeSpan::FromHours(1));
    // The hour is up, but the envelope returns only when a new mailbox starts.
    Unload();
    Load();
    ASSERT_TRUE(EnvelopeShown());
    Tap();
    Seconds(0.05f);
    ASSERT_TRUE(Mailbox().IsSquashing());
    Seconds(1.4f);
    EXPECT_NE(Letter(), nullptr);
}

TEST_F(MailboxScene, ARewardedCodeIsRefusedLikeACodeOfNoPrize) {
    Load();
    Reward(BERET_KEYS);
    clock->Advance(engine::TimeSpan::FromHours(1));
    Unload();
    Load();
    ASSERT_TRUE(EnvelopeShown());
    // The first code is in the table but already rewarded, the second is in no table; the letter
    // screen has to treat both alike.
    for (const std::vector<int>& keys : {BERET_KEYS, std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}}) {
        // The reward above logged a good code as well, so the count has to start from nothing in
        // each round.
        log.Clear();
        Write(keys);
        Seconds(2.2f);
        EXPECT_EQ(Logged("MailboxService: good code"), 0);
        EXPECT_NE(Letter(), nullptr) << "still writing";
        EXPECT_EQ(Letter()->IsEmojiShown(0), false) << "the input is cleared";
        Letter()
            ->GetTransform()
            .Find("Panel/CloseButton")
            ->GetGameObject()
            .GetComponent<engine::ui::Button>()
            ->Press();
        // Lets the rollback finish: a tap brings the next round's letter only in Waiting.
        Seconds(1.6f);
    }
    EXPECT_EQ(Service().GotPrizeCodes(), std::vector<std::string>{BERET});
}

TEST_F(MailboxScene, AnUnopenedBoxComesBackAtEveryStartAndAnOpenedOneNever) {
    Load();
    Reward(BERET_KEYS);
    clock->Advance(engine::TimeSpan::FromHours(2));
    Unload();
    Load();
    Reward(PANAMA_KEYS);
    // The first box was put back by Start and the second came by bus, so both ways end in the same
    // list.
    ASSERT_EQ(BoxPrizes(),
              (std::vector<std::string>{"PF_Customization_Beret(Clone)", "PF_Customization_Panama(Clone)"}));

    // Both unopened: both back at the spawn point, in the order of their reward.
    Unload();
    Load();
    EXPECT_EQ(BoxPrizes(),
              (std::vector<std::string>{"PF_Customization_Beret(Clone)", "PF_Customization_Panama(Clone)"}));
    const engine::Vector3 spawn = Part("PrizeBoxSpawnPoint").Position();
    for (PrizeBox* box : Mailbox().PrizeBoxes()) {
        EXPECT_NEAR((box->GetTransform().Position() - spawn).Magnitude(), 0.0f, 1e-3);
    }
    // Putting boxes back goes through SpawnPrize alone and must not record the codes a second
    // time.
    EXPECT_EQ(Service().GotPrizeCodes(), (std::vector<std::string>{BERET, PANAMA}));

    // The beret's box is opened: it never comes again; the panama's still does.
    Mailbox().PrizeBoxes()[0]->Open();
    Seconds(0.5f);
    EXPECT_TRUE(Opened(BERET));
    EXPECT_FALSE(Opened(PANAMA));
    // The prize in the box reached the customisation service, so opening does more than set the
    // saved flag.
    EXPECT_EQ(found->found, Customization::FoundItemsList{Customization::CustomizationItemType::Beret});
    // Two visits, because a box put back once and left unopened must come back the next time too.
    for (int visit = 0; visit < 2; ++visit) {
        Unload();
        Load();
        EXPECT_EQ(BoxPrizes(), std::vector<std::string>{"PF_Customization_Panama(Clone)"});
    }
    // A box goes with the street: no box of an earlier visit stands beside the new one.
    EXPECT_EQ(BoxesInScene(), 1);
}

TEST_F(MailboxScene, ARewardedCodeTheTableNoLongerHoldsMakesNoBox) {
    // Two ways to get no box: this code has no entry, so the table returns an empty name, while
    // the other has an entry whose template cannot be made.
    Service().AddGotPrizeCode("55555555");
    Service().AddGotPrizeCode(PANAMA);
    // Erased first, since emplace on a map leaves an existing entry as it is.
    prizes->_prizes.erase(PANAMA);
    prizes->_prizes.emplace(PANAMA, "PF_NoSuchPrize");
    Load();
    EXPECT_TRUE(Mailbox().PrizeBoxes().empty());
    EXPECT_EQ(Logged("MailboxProps: the code 55555555 carries no prize in the table; no box"), 1);
    EXPECT_EQ(Logged("MailboxProps: no prize PF_NoSuchPrize for the code 11223344; no box"), 1);
    // Also rules out a box left in the scene without being listed by the mailbox.
    EXPECT_EQ(BoxesInScene(), 0);
}

TEST_F(MailboxScene, TheLetterIsBackAtTheFirstStartAfterTheServedHours) {
    struct Case {
        const char* name;
        std::optional<double> hours;
        double waited;
        bool back;
    };
    // The second and third cases stand close on either side of the limit: 0.99 h is too short, and
    // exactly 1 h is enough. The last one shows that parts of an hour count.
    const Case cases[] = {
        {"no remote value: the next visit", std::nullopt, 0.0, true},
        {"served 1 h, a visit within it", 1.0, 0.99, false},
        {"served 1 h, a visit after it", 1.0, 1.0, true},
        {"served 0.5 h", 0.5, 0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case; otherwise the hours of the case before would still be served.
        remote->values.clear();
        if (c.hours) {
            remote->values["mailRestoreTime"] = *c.hours;
        }
        Load();
        ASSERT_TRUE(EnvelopeShown());
        Write(c.hours ? PANAMA_KEYS : BERET_KEYS);
        Until([&] { return BusOut(); }, 5.0f);
        Seconds(0.1f);
        // Without a served value the letter is not kept away at all, so there is no absence to
        // check.
        if (c.hours) {
            EXPECT_FALSE(Service().CanShowLetter()) << "away";
        }
        Until([&] { return !BusOut(); }, 5.0f);
        // Holds for the case without an absence too: the service would allow a letter, but this
        // mailbox does not ask again.
        EXPECT_FALSE(EnvelopeShown()) << "read only when the mailbox starts";
        clock->Advance(engine::TimeSpan::FromHours(c.waited));
        Unload();
        Load();
        EXPECT_EQ(EnvelopeShown(), c.back);
        EXPECT_EQ(Mailbox().State(),
                  c.back ? MailboxProps::LetterState::Waiting : MailboxProps::LetterState::Empty);
        // Two more hours outlast every case's absence, so the next one starts with the letter
        // there.
        clock->Advance(engine::TimeSpan::FromHours(2));
        Unload();
        // Every code rewards once: the next case writes its code anew.
        saving->packages.erase(MailboxService::GOT_PRIZE_CODES_KEY.Name());
        // The service still holds the package fetched before the erase; initialising again fetches
        // an empty one.
        container->Resolve<MailboxService>()->Initialize();
    }
}

// Whether `code` can be typed as `keys` presses of the keyboard's keys 0 to 11 (each in decimal).
bool Typeable(const std::string& code, int keys) {
    if (code.empty() || keys == 0) {
        return code.empty() && keys == 0;
    }
    // Tries one digit as one key first and falls back to a pair. For 1011 in two presses the
    // single 1 fails, since 011 is no single key; the pair 10 leaves 11, which is one key.
    if (Typeable(code.substr(1), keys - 1)) {
        return true;
    }
    // Of the numbers up to 11 only 10 and 11 have two digits, hence a 1 followed by at most a 1.
    return code.size() >= 2 && code[0] == '1' && code[1] <= '1' && Typeable(code.substr(2), keys - 1);
}

TEST(MailboxServiceTest, TheShippedTableHoldsThreeCodesOfEightKeysEachWithACarriableOrCustomisationPrize) {
    // The runtime comes before the assets, as in the fixture, and a plain TEST is enough because
    // no mailbox or container is needed.
    engine::Runtime runtime;
    engine::Assets assets{CATGAME_SOURCE_CONTENT_DIR};
    Cat::CatStage::LoadPhysicsSettings();
    const std::shared_ptr<EmojiCodePrizeData> table = EmojiCodePrizeData::Load();
    const std::vector<std::string> codes = table->GetPrizeCodes();
    ASSERT_EQ(codes.size(), 3u);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(Typeable(code, 8));
        // Loading the template by the name in the table also catches a prize whose name does not
        // match the shipped content.
        const std::shared_ptr<engine::Template> prize = assets.LoadTemplate(table->GetEmojiCodePrize(code));
        const engine::GameObject& root = prize->Root();
        const bool body = root.GetComponent<engine::Rigidbody>() != nullptr;
        const bool item = root.GetComponent<Customization::ICustomizable>() != nullptr ||
                          root.GetComponent<CollectableCreator::ICollectable>() != nullptr;
        // Both are required: a rigid body, and a component that makes the prize either a
        // customisation item or a collectable.
        EXPECT_TRUE(body && item);
    }
    // SpawnPrize relies on this empty name to tell that a code has no prize.
    EXPECT_EQ(table->GetEmojiCodePrize("00000000"), "");
}

}  // namespace
}  // namespace game::Locations::Street
