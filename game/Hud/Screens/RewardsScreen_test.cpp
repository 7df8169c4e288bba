/*
 * Runs the rewards screen and its controller without a window, frame by frame, and checks
 * counters, pictures, animation stages and draw order. The fixture's Open builds the screen from a
 * small JSON template and makes the controller by hand, with fixed balances and, unless picture
 * data is given, a source that records the kinds it is asked for. Tests then press OK, let time
 * pass with Seconds and read the state of the screen and controller. The last test stands apart
 * from the fixture: it draws the shipped template and checks real pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"
#include "game/Hud/Screens/RewardsScreenController.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Monetisation/Customization/CustomizationItemRepository.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Screens {
namespace {

using UI::Root::Screens::RewardParams;
using UI::Root::Screens::RewardsScreen;
using UI::Root::Screens::RewardType;

// Holds fixed balances and ignores every attempt to change them. A counter that goes from 250 to
// 350 therefore shows that the screen added the prize itself, not that it read a new balance.
class FakeCurrency final : public Core::Currency::ICurrencyService {
public:
    engine::Event<Core::Currency::CurrencyType, int>& CurrencyChanged() override { return changed; }
    int GetCurrencyAmount(Core::Currency::CurrencyType type) const override {
        // Whatever is not SOFT gets the hard balance.
        return type == Core::Currency::CurrencyType::SOFT ? soft : hard;
    }
    void SetCurrency(Core::Currency::CurrencyType, int) override {}
    void AddCurrency(Core::Currency::CurrencyType, int) override {}
    bool TrySubtractCurrency(Core::Currency::CurrencyType, int) override { return false; }
    int GetRequiredSoftValue(int) const override { return 0; }
    // Exists so that CurrencyChanged has an event to return; no test raises it.
    engine::Event<Core::Currency::CurrencyType, int> changed;
    int soft = 250;
    int hard = 7;
};

// A cut-down screen with the parts the tests look at. Plain strings such as "Soft" name a child by
// its path, while a ref and component pair names a component on that child. The tests find the
// same children by name, so a rename has to be made in both places. It lists no installer, which
// is why Open makes the controller itself.
constexpr const char* SCREEN = R"({
  "name": "RewardsScreen",
  "components": [{"type": "RectTransform"},
    {"type": "RewardsScreen", "fields": {"_rewardImage": {"ref": "Picture", "component": "Image"},
      "_softTransform": "Soft", "_hardTransform": "Hard", "_inventoryTransform": "Inventory",
      "_customTransform": "Custom", "_background": {"ref": "Background", "component": "Image"},
      "_greenBackground": {"ref": "Green", "component": "Image"},
      "_rewardContainerCanvasGroup": {"ref": "Container", "component": "CanvasGroup"},
      "_okButton": {"ref": "Ok", "component": "Button"}, "_starsTransform": ["Container/Star1", "Container/Star2"]}}],
  "children": [
    {"name": "Background", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Green", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"_type": "Filled"}}]},
    {"name": "Container", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}], "children": [
      {"name": "Star1", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Star2", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Soft", "components": [{"type": "RectTransform"}]},
    {"name": "Hard", "components": [{"type": "RectTransform"}]},
    {"name": "Inventory", "components": [{"type": "RectTransform"}]},
    {"name": "Custom", "components": [{"type": "RectTransform"}]}
  ]
})";

class RewardsScreenTest : public ::testing::Test {
protected:
    // With `pictures` the shipped pictures are used instead of the recording source.
    void Open(std::vector<RewardParams> rewards, std::shared_ptr<RewardsScreenData> data = nullptr,
              std::shared_ptr<Inventory::CollectableViewConfig> items = nullptr,
              std::shared_ptr<Customization::ICustomizationItemRepository> customization = nullptr) {
        _template = UI::Testing::TemplateFromJson("RewardsScreen", SCREEN);
        _scope = _container.CreateChild();  // one list per screen
        // Bind returns a function that puts the list into the scope. It runs before the template
        // is instantiated, because the screen is made from that scope and needs its list there.
        RewardsScreen::Bind(std::move(rewards))(*_scope);
        _root = &UI::Testing::InstantiateInto(*_template, *_scope);
        _screen = _root->GetComponent<RewardsScreen>();
        // The arguments follow the order of the controller's Uses list. The empty deleter lets a
        // shared_ptr point at a screen that its game object owns. The null navigator makes Close
        // return at once, so the screen stays for checks after the last prize, and the null soap
        // and food catalogues send the controller to the shipped ones.
        _controller = engine::MakeWith<RewardsScreenController>(
            std::shared_ptr<RewardsScreen>(_screen, [](RewardsScreen*) {}), _currency, nullptr, data, items,
            customization, nullptr, nullptr);
        // Has to come before Initialize, which builds the catalogue source only when none is set.
        // The recording source returns null, so no picture is loaded.
        if (!data) {
            _controller->SetPictureSource([this](const RewardParams& reward) {
                _pictured.push_back(reward.rewardType);
                return nullptr;
            });
        }
        _controller->Initialize();
        _runtime.Frame(FRAME);
    }
    // Runs whole frames until the time is covered. The small margin keeps rounding in the summed
    // steps from adding a frame: 0.5 s gives 25 frames. A time between two frames is rounded up,
    // so 0.35 s gives 18 frames, or 0.36 s. Zero or less runs none.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) {
            _runtime.Frame(FRAME);
        }
    }
    // Asks for the object's own active flag, whatever its parents are. The name has to be a path
    // in SCREEN.
    bool TargetShown(const char* name) {
        return _root->GetTransform().Find(name)->GetGameObject().ActiveSelf();
    }

    // Fifty frames to the second; the moments checked in the animation test are whole multiples of
    // it.
    static constexpr float FRAME = 0.02f;
    // Declared first, so it is made before the container, template and controller below and
    // destroyed after them.
    engine::Runtime _runtime;
    engine::DiContainer _container;
    std::shared_ptr<engine::DiContainer> _scope;
    std::shared_ptr<engine::Template> _template;
    engine::GameObject* _root = nullptr;
    RewardsScreen* _screen = nullptr;
    std::shared_ptr<FakeCurrency> _currency = std::make_shared<FakeCurrency>();
    std::shared_ptr<RewardsScreenController> _controller;
    // The kinds the recording source was asked for, in order; stays empty when Open gets picture
    // data.
    std::vector<RewardType> _pictured;
};

TEST_F(RewardsScreenTest, ASoftPrizeFliesToItsCounterWhichAddsItAndOkWaitsForTheAppearAndTheFlight) {
    Open({RewardParams(RewardType::SoftCurrency, 100, "", false),
          RewardParams(RewardType::Food, 1, "Fish", false)});
    // The counters start at the fake's balances, before any prize is added.
    EXPECT_EQ(_screen->SoftAmount(), 250);
    EXPECT_EQ(_screen->HardAmount(), 7);
    EXPECT_TRUE(TargetShown("Soft"));
    EXPECT_FALSE(TargetShown("Inventory"));

    _screen->HandleOkButtonClick();  // during the appear animation
    Seconds(0.5f);
    EXPECT_EQ(_screen->SoftAmount(), 250) << "OK ignored while appearing";
    Seconds(RewardsScreen::APPEAR_DURATION);
    // Two presses with no frame between them. The first clears _canInteract, so the second is
    // dropped; if both counted, the index would pass 1 below.
    _screen->HandleOkButtonClick();
    _screen->HandleOkButtonClick();  // while flying
    Seconds(0.35f);
    // The first prize has reached its counter: 250 + 100 = 350, with the hard counter left alone.
    EXPECT_EQ(_screen->SoftAmount(), 350);
    EXPECT_EQ(_screen->HardAmount(), 7);
    Seconds(0.5f);
    EXPECT_EQ(_controller->CurrentRewardIndex(), 1) << "one flight for two presses";
    EXPECT_TRUE(TargetShown("Inventory"));
    EXPECT_FALSE(TargetShown("Soft"));
    // The source is asked once for each prize, when that prize is set up and not in advance.
    EXPECT_EQ(_pictured, (std::vector<RewardType>{RewardType::SoftCurrency, RewardType::Food}));

    _screen->HandleOkButtonClick();
    Seconds(1.0f);
    // The index now equals the list's size. The controller goes on to Close, which returns for
    // want of a navigator, so the counters can still be read.
    EXPECT_EQ(_controller->CurrentRewardIndex(), 2);
    EXPECT_EQ(_screen->SoftAmount(), 350) << "a food prize changes no counter";
    _screen->HandleOkButtonClick();  // after the last prize: nothing more to fly
    Seconds(1.0f);
    EXPECT_EQ(_controller->CurrentRewardIndex(), 2);
}

// The screen lives on the project's navigators, whose canvas is made before the game scene's HUD: it
// draws over the HUD all the same, and takes the taps there.
TEST_F(RewardsScreenTest, TheScreenDrawsOverTheHudMadeAfterIt) {
    // This canvas is made before the HUD's, so the order of creation alone would not put the
    // screen on top.
    engine::GameObject& project = engine::GameObject::Create("ProjectNavigators");
    project.AddComponent<engine::ui::Canvas>();
    Open({RewardParams(RewardType::SoftCurrency, 100, "", false)});
    // Open makes the screen without a parent, so it is moved under the project's canvas
    // afterwards.
    _root->GetTransform().SetParent(&project.GetTransform(), false);
    engine::GameObject& hud = engine::GameObject::Create("Hud");
    hud.AddComponent<engine::ui::Canvas>();
    _runtime.Frame(FRAME);
    const std::vector<engine::ui::Canvas*> order = engine::ui::Canvas::SortedCanvases();
    engine::ui::Image& background =
        *_root->GetTransform().Find("Background")->GetGameObject().GetComponent<engine::ui::Image>();
    // Looks for the canvas that really draws the background, compared by address, instead of
    // taking it to be the project's: the screen may draw through a canvas of its own.
    const auto drawing = std::find_if(order.begin(), order.end(), [&background](engine::ui::Canvas* canvas) {
        const auto drawn = canvas->DrawnGraphics();
        return std::find(drawn.begin(), drawn.end(), &background) != drawn.end();
    });
    const auto hudAt = std::find(order.begin(), order.end(), hud.GetComponent<engine::ui::Canvas>());
    // Both searches must have found something, since the end iterator is not to be dereferenced or
    // measured against below.
    ASSERT_NE(drawing, order.end());
    ASSERT_NE(hudAt, order.end());
    // A later place in the sorted list means drawn later, and so on top.
    EXPECT_GT(drawing - order.begin(), hudAt - order.begin());
    EXPECT_NE((*drawing)->GetComponent<engine::ui::GraphicRaycaster>(), nullptr) << "and takes the taps";
}

TEST_F(RewardsScreenTest, TheScreenFadesInThenTheStarsTwinkleAndThePrizeFloatsUntilItFlies) {
    Open({RewardParams(RewardType::SoftCurrency, 100, "", false),
          RewardParams(RewardType::HardCurrency, 5, "", false)});
    auto& background =
        *_root->GetTransform().Find("Background")->GetGameObject().GetComponent<engine::ui::Image>();
    auto& green = *_root->GetTransform().Find("Green")->GetGameObject().GetComponent<engine::ui::Image>();
    auto& container =
        *_root->GetTransform().Find("Container")->GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    engine::Transform& picture = *_root->GetTransform().Find("Picture");
    engine::Transform& ok = *_root->GetTransform().Find("Ok");
    engine::Transform& star = *_root->GetTransform().Find("Container/Star1");
    // Background 0-0.4 s, green fill to 0.6, the container to 0.8, the picture to 1.1, OK to 1.7; a
    // negative value stands for "under way" (strictly between 0 and 1).
    struct Moment {
        float at;  // seconds since the screen started
        float background, fill, container, picture, okScale;
    };
    // Each row falls within one stage. The second, for example, says that at 0.5 s the background
    // is done (1), the green fill is under way (-1), and the container, picture and OK button have
    // not begun (0).
    const std::vector<Moment> moments = {
        {0.2f, -1, 0, 0, 0, 0},  {0.5f, 1, -1, 0, 0, 0}, {0.7f, 1, 1, -1, 0, 0},
        {0.96f, 1, 1, 1, -1, 0}, {1.3f, 1, 1, 1, 1, -1}, {1.72f, 1, 1, 1, 1, 1},
    };
    // A settled value may be off by 0.02; one under way must be clear of both ends, between 0.01
    // and 0.99.
    auto expect = [](float actual, float expected, const char* what) {
        if (expected < 0) {
            EXPECT_GT(actual, 0.01f) << what;
            EXPECT_LT(actual, 0.99f) << what;
        } else {
            EXPECT_NEAR(actual, expected, 0.02f) << what;
        }
    };
    float now = FRAME;  // Open ran the first frame
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Only the time since the last row is run: from 0.02 to 0.2 s that is 0.18 s, or nine
        // frames. As all moments are whole frames, no rounding builds up from row to row.
        Seconds(m.at - now);
        now = m.at;
        expect(background.GetColor().a, m.background, "background");
        expect(green.FillAmount(), m.fill, "green fill");
        expect(container.Alpha(), m.container, "container");
        // For the picture and the OK button a negative entry skips the check, so the rows at 0.96
        // and 1.3 s say nothing about a scale that is still changing.
        if (m.picture >= 0) {
            expect(picture.LocalScale().x, m.picture, "picture");
        }
        if (m.okScale >= 0) {
            expect(ok.LocalScale().x, m.okScale, "OK button");
        }
        // Taps and twinkling both begin when the appear animation ends, so only the last row, at
        // 1.72 s, expects them, with both stars at work.
        EXPECT_EQ(_screen->CanInteract(), m.at >= 1.7f);
        EXPECT_EQ(_screen->TwinklingStars(), m.at < 1.7f ? 0 : 2);
    }
    // The star's delay varies, so no single frame is sure to catch it small. The smallest scale
    // over 100 frames, 2 s, covers the longest delay and the whole shrinking.
    float smallest = 1;
    for (int i = 0; i < 100; ++i) {  // a star's delay (up to 1 s) and its shrinking (1 s)
        Seconds(FRAME);
        smallest = std::min(smallest, star.LocalScale().x);
    }
    EXPECT_LT(smallest, 0.2f) << "the stars twinkle";

    EXPECT_TRUE(_screen->IsFloating()) << "the first prize floats from the start";
    EXPECT_GT(picture.LocalPosition().y, 1.0f);
    EXPECT_GT(picture.LocalRotation().EulerAngles().z, 0.5f);
    _screen->HandleOkButtonClick();
    EXPECT_FALSE(_screen->IsFloating()) << "the flight ends the float";
    // Just long enough for the flight to end and the next prize to be set up, but not for its
    // pop-in to finish, which is why its scale is still below 1.
    Seconds(0.72f);
    EXPECT_EQ(_controller->CurrentRewardIndex(), 1);
    EXPECT_FALSE(_screen->IsFloating()) << "the next prize pops in first";
    EXPECT_LT(picture.LocalScale().x, 1.0f);
    // The rest of the pop-in, after which the float takes over again.
    Seconds(0.32f);
    EXPECT_TRUE(_screen->IsFloating());
    // The soft prize has landed by now and must not have touched this counter.
    EXPECT_EQ(_screen->HardAmount(), 7);
    _screen->HandleOkButtonClick();
    Seconds(0.72f);
    // The second prize goes to the hard counter: 7 + 5 = 12.
    EXPECT_EQ(_screen->HardAmount(), 12);
}

// The picture of a prize by its kind and batch flag, from the shipped pictures: the currencies' own,
// an item kind's from the item pictures, a single food's and soap's from their catalogues, the batch
// pictures (empty in the shipped data: a plain picture) for batches. The screen
// lives on the project's navigator, which the game scene's catalogues do not reach: it reads the shipped
// ones.
TEST_F(RewardsScreenTest, ThePrizesPictureFollowsItsKindAndBatchByTable) {
    // Has to live while the screens are opened: Open passes no catalogues, so the controller loads
    // them through Assets::TryCurrent.
    engine::Assets assets(CATGAME_SOURCE_CONTENT_DIR);
    const auto data = assets.LoadConfig<RewardsScreenData>();
    // What a prize's image turns out to show. None is no sprite at all; Plain is a sprite without
    // a texture, and also the answer for a centre colour that fits no other entry.
    enum class Shows { Coin, Gem, Coal, Apple, Lime, Plain, None };
    // Loads a picture the way the controller does, so the colours can be compared exactly. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value; a
    // missing texture gives a default colour instead.
    const auto centreOf = [](const char* key) {
        const auto sprite =
            Core::Currency::CurrencyIconProviderInstaller::LoadSprite(engine::AssetReference(key));
        const auto* texture = dynamic_cast<const engine::Texture2D*>(sprite->GetTexture().get());
        EXPECT_NE(texture, nullptr) << key;
        return texture ? texture->GetPixel(texture->Width() / 2, texture->Height() / 2) : engine::Color();
    };
    const engine::Color appleCentre = centreOf("foodApple");
    const engine::Color limeCentre = centreOf("soapLime");
    struct Case {
        RewardParams reward;
        Shows shows;
    };
    // The name matters only for single items: "Coal" is found and "Sock" is not, while the batches
    // of "Fish" and "Mint" go straight to their batch reference. "Hat" is no customization kind,
    // so the single one ends without a picture, yet its batch shows the plain one.
    const std::vector<Case> cases = {
        {RewardParams(RewardType::SoftCurrency, 100, "", false), Shows::Coin},
        {RewardParams(RewardType::SoftCurrency, 100, "", true), Shows::Coin},
        {RewardParams(RewardType::HardCurrency, 5, "", false), Shows::Gem},
        {RewardParams(RewardType::Trash, 1, "Coal", false), Shows::Coal},
        {RewardParams(RewardType::Trash, 1, "Coal", true), Shows::Coal},
        {RewardParams(RewardType::Trash, 1, "Sock", false), Shows::None},
        {RewardParams(RewardType::Food, 1, "Apple", false), Shows::Apple},
        {RewardParams(RewardType::Food, 1, "Fish", true), Shows::Plain},
        {RewardParams(RewardType::Soap, 1, "LIME", false), Shows::Lime},
        {RewardParams(RewardType::Soap, 1, "Mint", true), Shows::Plain},
        {RewardParams(RewardType::CustomizationItem, 1, "Hat", false), Shows::None},
        {RewardParams(RewardType::CustomizationItem, 1, "Hat", true), Shows::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.reward.rewardType)) + (c.reward.isBatch ? " batch" : ""));
        Open({c.reward}, data);
        const auto& sprite = _root->GetTransform()
                                 .Find("Picture")
                                 ->GetGameObject()
                                 .GetComponent<engine::ui::Image>()
                                 ->GetSprite();
        Shows shown = Shows::None;
        // Has to be asked before the texture is read, as a plain picture has none to sample.
        if (sprite && !sprite->GetTexture()) {
            shown = Shows::Plain;
        } else if (sprite) {
            const auto* texture = dynamic_cast<const engine::Texture2D*>(sprite->GetTexture().get());
            ASSERT_NE(texture, nullptr);
            const engine::Color centre = texture->GetPixel(texture->Width() / 2, texture->Height() / 2);
            // The order counts. The exact matches come first, since an apple or a lime might also
            // pass one of the loose tests below. After that, red 0.9 with green 0.7 reads as a
            // coin, red 0.3 with green 0.8 as a gem, and red 0.2 with green 0.2 as coal.
            shown = centre == appleCentre                ? Shows::Apple
                    : centre == limeCentre               ? Shows::Lime
                    : centre.r > 0.8f && centre.g > 0.6f ? Shows::Coin
                    : centre.g > 0.7f                    ? Shows::Gem
                    : centre.r < 0.3f                    ? Shows::Coal
                                                         : Shows::Plain;
        }
        // Compared as integers so that a failure prints readable numbers; the local enum has no
        // output of its own.
        EXPECT_EQ(static_cast<int>(shown), static_cast<int>(c.shows));
        // The old screen is removed and a frame run before the next row opens another, so that the
        // rows do not pile up screens.
        engine::GameObject::Destroy(*_root);
        _runtime.Frame(FRAME);
    }
}

TEST_F(RewardsScreenTest, ACustomisationItemShowsItsCataloguePicture) {
    engine::Assets assets(CATGAME_SOURCE_CONTENT_DIR);
    const auto data = assets.LoadConfig<RewardsScreenData>();
    // Handing the repository in tests the path where the catalogue is bound; the table test above
    // covers the one that loads it.
    const auto catalogue = engine::MakeWith<Customization::CustomizationItemRepository>(
        assets.LoadConfig<Customization::CustomizationItemConfig>());
    // Looks _root up on each call, so it serves the second screen as well as the first.
    auto picture = [this] {
        return _root->GetTransform()
            .Find("Picture")
            ->GetGameObject()
            .GetComponent<engine::ui::Image>()
            ->GetSprite();
    };
    Open({RewardParams(RewardType::CustomizationItem, 1, "Panama", false)}, data, nullptr, catalogue);
    const auto sprite = picture();
    // A plain picture would pass as a sprite, so the texture is asked for too.
    ASSERT_TRUE(sprite && sprite->GetTexture());
    const auto* texture = dynamic_cast<const engine::Texture2D*>(sprite->GetTexture().get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64) << "the catalogue's Customization/Panama";
    engine::GameObject::Destroy(*_root);
    _runtime.Frame(FRAME);
    // A name that is no item kind is the kind's first value, which the catalogue lacks: no picture.
    engine::LogCapture log;
    Open({RewardParams(RewardType::CustomizationItem, 1, "Hat", false)}, data, nullptr, catalogue);
    EXPECT_EQ(picture(), nullptr);
    // Shows that the missing picture comes from a lookup that found nothing, and not from a
    // catalogue that was never asked.
    EXPECT_TRUE(log.Contains("Customization item does not match the config"));
}

TEST_F(RewardsScreenTest, AnEmptyListShowsNothingAndReadsNoEntry) {
    // Initialize puts off the closing to a later frame, where the null navigator turns it into
    // nothing, so the screen is still there to be pressed.
    Open({});
    EXPECT_TRUE(_pictured.empty());
    Seconds(RewardsScreen::APPEAR_DURATION + 0.1f);
    // Pressed after the appear animation's time, so the press is not turned down merely for coming
    // too early.
    _screen->HandleOkButtonClick();
    Seconds(1.0f);
    EXPECT_EQ(_controller->CurrentRewardIndex(), 0);
}

// The shipped rewards screen with a coin prize, drawn offscreen on the game's 540 x 960 screen once it
// has faded in; the picture is kept as rewards_screen.png in the temporary folder.
TEST(RewardsScreenPicture, ACoinPrizeFloatsOverTheDarkenedScreenBesideItsCounter) {
    engine::HeadlessPlatformSettings settings;
    settings.Width = 540;
    settings.Height = 960;
    settings.Graphics = true;
    engine::Runtime runtime;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    // A machine without offscreen graphics skips the test instead of failing it.
    try {
        platform = std::make_unique<engine::HeadlessPlatform>(settings);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no offscreen graphics: " << error.what();
    }
    engine::Assets assets(CATGAME_SOURCE_CONTENT_DIR);
    engine::PlatformDriver driver(runtime, *platform);
    driver.SetClearColor(engine::Color(0.9f, 0.9f, 0.9f, 1));  // the scene behind: light

    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::DiContainer container;
    // The explicit interface type matters, because the controller asks for ICurrencyService and
    // not for FakeCurrency.
    container.BindInstance(
        std::shared_ptr<Core::Currency::ICurrencyService>(std::make_shared<FakeCurrency>()));
    // The id has to be the one in the controller's Uses list. The screen is never pushed on this
    // navigator, and no OK is pressed, so nothing is popped from it.
    container.BindInstance(engine::MakeWith<Navigation::Stack::StackNavigator>(nullptr, nullptr))
        .WithId(Core::NavigatorUtils::NavigatorsID::RootScreensHorizontal);
    RewardsScreen::Bind({RewardParams(RewardType::SoftCurrency, 100, "", false)})(container);
    const auto asset = assets.LoadTemplate("RewardsScreen");
    engine::GameObject& root = UI::Testing::InstantiateInto(*asset, container, &canvas.GetTransform());
    for (int i = 0; i < 150; ++i) {  // 2.5 s: the appear animation is over
        driver.RunFrame();
    }
    ASSERT_TRUE(root.GetComponent<RewardsScreen>()->CanInteract());
    const engine::Image image = platform->ReadPixels();
    image.SavePng(std::filesystem::temp_directory_path() / "rewards_screen.png");

    // Reads the pixel at the middle of a rectangle: corners 0 and 2 lie opposite each other, so
    // half their sum is the centre. World y grows upwards but image rows count downwards, hence
    // the flip: with a height of 960, y = 900 reads row 59. The packed pixel has red in its top
    // byte, then green, then blue.
    auto rgb = [&](const engine::Transform& transform) {
        const auto corners = dynamic_cast<const engine::ui::RectTransform&>(transform).GetWorldCorners();
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const std::uint32_t pixel =
            image.PixelAt(static_cast<int>(centre.x), image.Height() - 1 - static_cast<int>(centre.y));
        return std::array<int, 3>{static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xff),
                                  static_cast<int>((pixel >> 8) & 0xff)};
    };
    const auto coin = rgb(*root.GetTransform().Find("Reward/Picture"));
    EXPECT_GT(coin[0], 200) << "a gold coin";
    EXPECT_GT(coin[1], 150);
    EXPECT_LT(coin[2], 100);
    // A spot by the left edge, half-way down. The clear colour of 0.9 is about 230 in each
    // channel, near 690 in sum, so a sum below 150 means that something dark lies over it.
    const auto corner = std::array<int, 3>{static_cast<int>(image.PixelAt(5, 480) >> 24),
                                           static_cast<int>((image.PixelAt(5, 480) >> 16) & 0xff),
                                           static_cast<int>((image.PixelAt(5, 480) >> 8) & 0xff)};
    EXPECT_LT(corner[0] + corner[1] + corner[2], 150) << "the background covers the light scene";
    const engine::Transform& soft = *root.GetTransform().Find("SoftTarget");
    EXPECT_TRUE(soft.GetGameObject().ActiveSelf());
    // A soft prize switches on its own target and leaves the hard one off.
    EXPECT_FALSE(root.GetTransform().Find("HardTarget")->GetGameObject().ActiveSelf());
    EXPECT_EQ(root.GetTransform()
                  .Find("SoftTarget/Amount")
                  ->GetGameObject()
                  .GetComponent<engine::ui::Text>()
                  ->GetText(),
              "250");
    const auto counter = rgb(soft);
    // Compares brightness summed over the three channels; the margin of 40 keeps a slight shade
    // from passing as a panel.
    EXPECT_GT(counter[0] + counter[1] + counter[2], corner[0] + corner[1] + corner[2] + 40)
        << "the counter's panel stands out of the dark";
    // Takes the screen down with its canvas and runs one more frame while the container, assets
    // and driver are still alive.
    engine::GameObject::Destroy(canvas);
    driver.RunFrame();
}

}  // namespace
}  // namespace game::Screens
