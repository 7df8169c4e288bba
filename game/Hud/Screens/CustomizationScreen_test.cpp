/*
 * Drives the wardrobe frame by frame over real templates and a real container, and judges it by
 * what the screen shows, what the customisation service reports and how many template instances
 * are alive. The fixture binds the services, starts the container and puts the main screen on the
 * stack; a test that needs the wardrobe pushes it on top, presses its buttons and reads the
 * results. Loads and screen changes run over simulated frames, so a check made too early sees the
 * state before them. The doubles are shared members, which lets a test set a purse or an answer
 * beforehand and read the recorded calls afterwards. The last test needs no screen and checks the
 * shipped catalogue alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/Core/Services/Assets/AssetsService.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Hud/Screens/CustomizationScreenController.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationButtonScaler.h"
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Monetisation/Customization/CustomizationItemInstaller.h"
#include "game/Monetisation/Customization/PurchaseCustomizationItemsService.h"
#include "game/Monetisation/Customization/Testing/PurchaseFakes.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::Screens {
namespace {

using Customization::CustomizationAccessType;
using Customization::CustomizationHeaderType;
using Customization::CustomizationItemType;
using Customization::CustomizationType;
using UI::Root::Screens::CustomizationScreen;
using UI::Root::Screens::HeaderCustomizationContent;
using UI::Root::Screens::UICustomizationItem;
using Access = CustomizationAccessType;
using Item = CustomizationItemType;
using Slot = CustomizationType;

// Keeps each activity change as text in the order it came, so that a test can check both value and
// sequence: the type Washing with false is stored as "Washing off". The other calls leave no
// trace.
class Visualizing final : public Properties::IPropertyVisualizingService {
public:
    engine::ReactiveCommand<>& PropertyUpdated() override { return updated; }
    bool LockerHandleProperty() const override { return false; }
    void RegisterPropertyVisualizer(Properties::PropertyVisualizer&) override {}
    void UnregisterPropertyVisualizer(Properties::PropertyVisualizer&) override {}
    void SetPropertyVisualizerActivity(Properties::PropertyType type, bool isActive) override {
        calls.push_back(std::string(engine::EnumToString(type)) + (isActive ? " on" : " off"));
    }
    // The status is dropped, so LockerHandleProperty goes on answering false whatever was set.
    void SetLockerHandlePropertyStatus(bool) override {}
    engine::ReactiveCommand<> updated;
    std::vector<std::string> calls;
};

// Each row gives the item, its picture, access type, header and price. The rows are chosen for the
// tests: HEAD has four different access types, and its only EXCLUSIVE item stands second, so that
// grouping by header visibly moves it to the end. GLASS has two locked items, so that one can be
// found while the other stays locked. SHOES is left out on purpose, as a slot that lists nothing.
// Tests rely on these prices and counts, so a changed row changes their expected numbers.
std::shared_ptr<Customization::CustomizationItemConfig> Catalogue() {
    auto config = std::make_shared<Customization::CustomizationItemConfig>();
    config->CustomizationItemModel = {
        {Slot::HEAD,
         {{Item::Cap, "clothCap", Access::SOFT, CustomizationHeaderType::DEFAULT, 300},
          {Item::PirateHat, "clothPirateHat", Access::SUBSCRIPTION, CustomizationHeaderType::EXCLUSIVE, 0},
          {Item::Beret, "clothBeret", Access::HARD, CustomizationHeaderType::DEFAULT, 20},
          {Item::Panama, "clothPanama", Access::DEFAULT, CustomizationHeaderType::DEFAULT, 0}}},
        {Slot::GLASS,
         {{Item::GasMask, "clothGasMask", Access::DEFAULT_LOCKED, CustomizationHeaderType::DEFAULT, 0},
          {Item::PirateEyePatch, "clothPirateEyePatch", Access::DEFAULT_LOCKED,
           CustomizationHeaderType::DEFAULT, 0},
          {Item::HippieGlasses, "clothHippieGlasses", Access::SOFT, CustomizationHeaderType::DEFAULT, 120}}},
        {Slot::BODY,
         {{Item::RedShirt, "clothRedShirt", Access::DEFAULT, CustomizationHeaderType::DEFAULT, 0},
          {Item::GreenShirt, "clothGreenShirt", Access::SOFT, CustomizationHeaderType::DEFAULT, 100}}}};
    return config;
}

// The shipped wardrobe over the main screen on the game stack, with the shipped section and cell
// templates, customisation services and purchase service over a catalogue of three slots, a main camera,
// and doubles of the offers, the presenter, the purse, the exchanger, the subscription and the dirt.
class CustomizationScreenTest : public ::testing::Test {
protected:
    CustomizationScreenTest() {
        // Two bare screens are enough around the wardrobe: the main screen is what closing returns
        // to, and the shop is what a purchase with too few gems opens. All three must be among the
        // stack's templates before the stack is installed below.
        engine::GameObject& main = engine::GameObject::CreateDormant("MainScreen");
        main.AddComponent<UI::Root::Screens::MainScreen>();
        engine::GameObject& shopScreen = engine::GameObject::CreateDormant("ShopScreen");
        shopScreen.AddComponent<UI::Root::Screens::ShopScreen>();
        auto& stack = _navigators.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        stack.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        stack.Settings().ScreensTemplates.emplace_back(&main);
        stack.Settings().ScreensTemplates.emplace_back(&shopScreen);
        stack.Settings().ScreensTemplates.emplace_back(&_template->Root());
        // The first test reads this camera's target texture to see whether the wardrobe draws into
        // its background and lets go of the camera on closing.
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();

        _container
            .BindInterfacesAndSelfTo<Core::Services::Assets::AssetsService,
                                     Core::Services::Assets::IAssetsService>()
            .AsSingle();
        _container.Bind<Core::Services::Saving::ISavingService>().FromInstance(
            std::make_shared<Core::Services::Saving::Testing::MemorySaving>());
        _container.Install<Customization::CustomizationItemInstaller>(Catalogue());
        _container.Bind<OffersSystem::IOffersService>().FromInstance(offers);
        _container.Bind<OffersSystem::IOfferPresentingService>().FromInstance(presenting);
        _container.Bind<OffersSystem::ISubscriptionService>().FromInstance(subscription);
        _container.Bind<Core::Currency::ICurrencyService>().FromInstance(purse);
        _container.Bind<Core::Currency::ICurrencyExchanger>().FromInstance(exchanger);
        _container.Bind<OffersSystem::IShopService>().FromInstance(shop);
        _container.Bind<Properties::IPropertyVisualizingService>().FromInstance(visualizing);
        _container.Install<Customization::PurchaseCustomizationItemsServiceInstaller>();
        _container.Install(stack);
        // Every binding and install stands above this call, and the first Resolve and the first
        // Push come after it. A new double belongs above it too.
        _container.Start();
        customization = _container.Resolve<Customization::ICustomizationService>();
        // Records the values in order. The first test expects exactly {true} after opening, so the
        // list must still be empty when the wardrobe is pushed.
        _shopActive = customization->IsCustomizationShopActive().Subscribe(
            [this](bool active) { shopActive.push_back(active); });
        // The only bundle holds the cap and the pirate hat but not the beret. Buying the cap
        // therefore offers the bundle first, while buying the beret goes straight to the purchase
        // panel.
        offers->AddItemsOffer("megaPack", "[\"Cap\", \"PirateHat\"]");
        Screens().Push<UI::Root::Screens::MainScreen>();
        Seconds(0.1f);
    }
    ~CustomizationScreenTest() override {
        // The subscription ends before the container does, so that nothing happening during the
        // container's disposal can reach the callback, which writes into this fixture.
        _shopActive->Dispose();
        _container.Dispose();
    }

    Navigation::Stack::StackNavigator& Screens() {
        return *_container.Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    // The added half rounds to the nearest frame, since the cast alone would drop a whole frame
    // whenever the product falls just below a whole number. At 60 frames a second, 0.1 s gives 6
    // frames and 0.5 s gives 30.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Gives the screen 30 frames, enough for its first slot to be listed. Tests that interrupt the
    // load push the screen themselves and count frames instead.
    CustomizationScreen& Open() {
        CustomizationScreen& screen = Screens().Push<CustomizationScreen>();
        Seconds(0.5f);
        return screen;
    }
    // The path is relative to the given root, and the object there must carry a Button. A fatal
    // assertion returns only from the function it stands in, so after a wrong path the failure is
    // recorded but the calling test runs on.
    static void Press(engine::Transform& root, const char* path) {
        engine::Transform* found = root.Find(path);
        ASSERT_NE(found, nullptr) << path;
        found->GetGameObject().GetComponent<engine::ui::Button>()->Press();
    }
    // Only switches the matching toggle on; switching the previous one off is left to the screen,
    // and a test checks it. The new cells load over later frames, so advance time before reading
    // them. A slot without a toggle changes nothing.
    static void ChooseSlot(CustomizationScreen& screen, Slot slot) {
        for (auto* toggle : screen.CustomizationTypeToggles()) {
            if (toggle->Type() == slot) {
                toggle->GetToggle()->SetIsOn(true);
            }
        }
    }
    // Children without the section component are passed over, and the order is that of the
    // content's children, so index 0 is the first section listed.
    static std::vector<HeaderCustomizationContent*> Sections(CustomizationScreen& screen) {
        std::vector<HeaderCustomizationContent*> sections;
        for (engine::Transform* child : screen.CustomizationItemContent()->Children()) {
            if (auto* section = child->GetGameObject().GetComponent<HeaderCustomizationContent>()) {
                sections.push_back(section);
            }
        }
        return sections;
    }
    // Flattens the sections into one list, section by section. The pointers belong to the slot
    // shown now: a slot change removes these cells, so fetch the list again after one.
    static std::vector<UICustomizationItem*> Cells(CustomizationScreen& screen) {
        std::vector<UICustomizationItem*> cells;
        for (HeaderCustomizationContent* section : Sections(screen)) {
            for (engine::Transform* child : section->ItemsContent()->Children()) {
                cells.push_back(child->GetGameObject().GetComponent<UICustomizationItem>());
            }
        }
        return cells;
    }
    // Throws instead of returning null, so a cell that is not listed ends the test with the item's
    // name in the message. Use the reference at once, as it does not outlive a slot change.
    static UICustomizationItem& Cell(CustomizationScreen& screen, Item item) {
        for (UICustomizationItem* cell : Cells(screen)) {
            if (cell->ItemType() == item) {
                return *cell;
            }
        }
        throw std::runtime_error("no cell of " + std::string(engine::EnumToString(item)));
    }
    // This is a try-on: it changes the worn item but not the saved one, and closing the screen
    // undoes it.
    static void Select(CustomizationScreen& screen, Item item) { Cell(screen, item).SelectButton()->Press(); }
    // Owned and applied before the wardrobe opens.
    void Dress(Item item, Slot slot) {
        customization->AddCustomizationItem(item);
        customization->PutOn(item);
        // Worn and saved are separate states: PutOn changes what GetItemTypeWornProps answers,
        // this call what GetItemTypeCurrentProps answers. Both are set so that the screen opens
        // with the two in agreement.
        customization->SaveWornCustomizationItem(slot, item);
    }
    // The order is HEAD, GLASS, BODY; tests compare whole lists and also read index 0 as the head.
    std::vector<Item> Worn() {
        return {customization->GetItemTypeWornProps(Slot::HEAD),
                customization->GetItemTypeWornProps(Slot::GLASS),
                customization->GetItemTypeWornProps(Slot::BODY)};
    }
    // Asks the assets for the number of instances instead of walking the screen. That also counts
    // cells left behind by an abandoned load, and it still works when the screen is gone.
    std::size_t LiveCells() {
        return _assets.InstanceCount(*_assets.LoadTemplate("PF_CustomizationItemIcon"));
    }
    std::size_t LiveSections() { return _assets.InstanceCount(*_assets.LoadTemplate("PF_HeaderContent")); }
    // Pops until the main screen is on top, with half a second after each pop so that one change
    // ends before the next is judged. It relies on the main screen lying below, where the
    // constructor put it.
    void BackToMain() {
        while (dynamic_cast<UI::Root::Screens::MainScreen*>(Screens().Current()) == nullptr) {
            Screens().Pop();
            Seconds(0.5f);
        }
    }

    // The order of the members matters. _template is loaded from _assets in its initialiser, so
    // _assets must stand above it, and as members are destroyed in reverse, the runtime and the
    // assets outlive everything declared below them.
    engine::Runtime _runtime;
    engine::Assets _assets{CATGAME_SOURCE_CONTENT_DIR};
    std::shared_ptr<engine::Template> _template = _assets.LoadTemplate("CustomizationScreen");
    engine::DiContainer _container;
    engine::GameObject& _navigators = engine::GameObject::Create("Navigators");
    engine::Camera* camera = nullptr;
    std::shared_ptr<Customization::Testing::FakeOffers> offers =
        std::make_shared<Customization::Testing::FakeOffers>();
    std::shared_ptr<Customization::Testing::FakePresenting> presenting =
        std::make_shared<Customization::Testing::FakePresenting>();
    std::shared_ptr<Customization::Testing::FakeSubscription> subscription =
        std::make_shared<Customization::Testing::FakeSubscription>();
    std::shared_ptr<Customization::Testing::Purse> purse = std::make_shared<Customization::Testing::Purse>();
    std::shared_ptr<Customization::Testing::Exchanger> exchanger =
        std::make_shared<Customization::Testing::Exchanger>();
    std::shared_ptr<OffersSystem::ShopService> shop = std::make_shared<OffersSystem::ShopService>();
    std::shared_ptr<Visualizing> visualizing = std::make_shared<Visualizing>();
    std::shared_ptr<Customization::ICustomizationService> customization;
    // Declared before the subscription whose callback fills it, so it is also destroyed after that
    // subscription.
    std::vector<bool> shopActive;
    std::shared_ptr<engine::IDisposable> _shopActive;
    engine::LogCapture _log;
};

TEST_F(CustomizationScreenTest, TheBackgroundTextureIsFiveTimesTheImagesWholeSizeAndTheCameraDrawsIntoIt) {
    CustomizationScreen& screen = Open();
    ASSERT_NE(camera->TargetTexture(), nullptr);
    EXPECT_EQ(shopActive, std::vector<bool>{true});
    // Opening also turns the dirt off, with a single call; it would otherwise hide the clothes
    // being tried on.
    EXPECT_EQ(visualizing->calls, std::vector<std::string>{"Washing off"});

    auto& background = static_cast<engine::ui::RectTransform&>(*screen.GetTransform().Find("Background"));
    // With both anchors on the same point the size delta is the rectangle's size itself, whatever
    // the size of the parent.
    background.SetAnchorMin({0.5f, 0.5f});
    background.SetAnchorMax({0.5f, 0.5f});
    background.SetSizeDelta({300.6f, 420.2f});
    const std::shared_ptr<engine::RenderTexture> texture = screen.InitAndGetRenderTexture();
    // The size is cut to whole units before it is multiplied: 300.6 becomes 300 and gives 1500,
    // and 420.2 becomes 420 and gives 2100. Multiplying first would give 1503 and 2101, which is
    // why the test uses fractions.
    EXPECT_EQ(texture->Width(), 1500);
    EXPECT_EQ(texture->Height(), 2100);
    EXPECT_EQ(texture->DepthBits(), 24);
    EXPECT_EQ(background.GetGameObject().GetComponent<engine::ui::RawImage>()->GetTexture(), texture);

    Press(screen.GetTransform(), "CloseButton");
    Seconds(0.5f);
    EXPECT_EQ(camera->TargetTexture(), nullptr) << "the camera draws to the display again";
    EXPECT_EQ(shopActive, (std::vector<bool>{true, false}));
}

TEST_F(CustomizationScreenTest, ASectionIsAsHighAsItsRowsOfCellsWithPaddingsAndSpacings) {
    engine::GameObject& object = _assets.Instantiate(_assets.LoadTemplate("PF_HeaderContent"));
    auto& section = *object.GetComponent<HeaderCustomizationContent>();
    auto& grid = *section.ItemsContent()
                      ->GetGameObject()
                      .GetComponent<UI::Root::Screens::Shop::ManualLayout::ManualGrid::ManualGridGroup>();
    grid.SetConstraintsCount(3);
    grid.SetCellSize({100, 200});
    grid.SetSpacing({5, 20});
    grid.SetPaddings({0, 0, 10, 30});
    // Seven cells in three columns need three rows, the last one holding a single cell: 3 * 200
    // for the rows, 2 * 20 for the gaps between them and 10 + 30 of padding make 680.
    EXPECT_FLOAT_EQ(section.Init(7, CustomizationHeaderType::EXCLUSIVE), 680.0f);
    EXPECT_EQ(section.HeaderText(), "EXCLUSIVE");
    const auto& rect = static_cast<const engine::ui::RectTransform&>(section.GetTransform());
    EXPECT_FLOAT_EQ(rect.GetRect().height, 680.0f);
    // Six cells fill two rows exactly, so no empty third row may be added. The same section is
    // initialised a second time, so the height must be computed afresh and not added to the 680
    // from before.
    EXPECT_FLOAT_EQ(section.Init(6, CustomizationHeaderType::DEFAULT), 10 + 30 + 400 + 20.0f);
}

TEST_F(CustomizationScreenTest, TheActionButtonOfAnAccessTypeShowsAloneWithItsPrice) {
    CustomizationScreen& screen = Open();
    // One screen goes through the types in turn, so each change must also put away the button of
    // the type before it.
    for (Access type : {Access::NONE, Access::DEFAULT, Access::DEFAULT_LOCKED, Access::SOFT, Access::HARD,
                        Access::SUBSCRIPTION, Access::PURCHASE}) {
        SCOPED_TRACE(engine::EnumToString(type));
        screen.ChangeSelectButton(type, 150);
        EXPECT_EQ(screen.ShownButton(), type);
    }
    screen.ChangeSelectButton(Access::SOFT, 150);
    EXPECT_EQ(screen.GetTransform()
                  .Find("Actions/SoftButton/Price")
                  ->GetGameObject()
                  .GetComponent<engine::ui::Text>()
                  ->GetText(),
              "150");
    // ShownButton gives only one answer and could not reveal a second button left on, so the
    // active children are counted directly.
    int shown = 0;
    for (engine::Transform* button : screen.GetTransform().Find("Actions")->Children()) {
        shown += button->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(CustomizationScreenTest, TheToggleOnAtStartListsItsSlotAndAnotherToggleListsAnotherSlot) {
    CustomizationScreen& screen = Open();
    std::vector<UICustomizationItem*> cells = Cells(screen);
    ASSERT_EQ(cells.size(), 4u);
    // The catalogue lists the pirate hat second, but its EXCLUSIVE header first appears there,
    // after DEFAULT. The three DEFAULT items therefore come first and the hat is the fourth cell.
    ASSERT_EQ(Sections(screen).size(), 2u);
    EXPECT_EQ(Sections(screen)[0]->HeaderText(), "DEFAULT");
    EXPECT_EQ(Sections(screen)[1]->HeaderText(), "EXCLUSIVE");
    const std::vector<Item> order = {Item::Cap, Item::Beret, Item::Panama, Item::PirateHat};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(cells[i]->ItemType(), order[i]) << "sections by first appearance, items in catalogue order";
    }
    EXPECT_EQ(screen.ShownButton(), Access::NONE);

    auto toggles = screen.CustomizationTypeToggles();
    // There are six toggles although the catalogue has three slots, so the screen must cope with a
    // chosen slot that has no items.
    ASSERT_EQ(toggles.size(), 6u);
    EXPECT_TRUE(toggles[0]->GetToggle()->IsOn());
    ChooseSlot(screen, Slot::GLASS);
    Seconds(0.5f);
    EXPECT_FALSE(toggles[0]->GetToggle()->IsOn()) << "one slot at a time";
    EXPECT_EQ(Cells(screen).size(), 3u);
    // Three and not seven: the four cells of the head slot must be destroyed, not merely moved out
    // of the list.
    EXPECT_EQ(LiveCells(), 3u);
    EXPECT_EQ(LiveSections(), 1u);
    ChooseSlot(screen, Slot::SHOES);  // a slot the catalogue lacks lists nothing
    Seconds(0.5f);
    EXPECT_TRUE(Cells(screen).empty());
    EXPECT_EQ(LiveCells(), 0u);
}

TEST_F(CustomizationScreenTest, ClosingAfterTryOnsInSeveralSlotsLeavesTheCatDressedAsBefore) {
    // The head and body get saved items while the glasses slot stays empty, so the test covers
    // both ways of undoing a try-on: putting the saved item back and leaving the slot bare.
    Dress(Item::Panama, Slot::HEAD);
    Dress(Item::GreenShirt, Slot::BODY);
    const std::vector<Item> before = Worn();
    ASSERT_EQ(before, (std::vector<Item>{Item::Panama, Item::None, Item::GreenShirt}));
    // The same try-ons are made twice, once with the screen's own close button and once with a pop
    // the screen did not ask for. Restoring the clothes must not depend on the button's handler.
    for (const bool byCloseButton : {true, false}) {
        SCOPED_TRACE(byCloseButton ? "close button" : "popped by someone else");
        // Cleared for each pass, so that the last call checked below belongs to this opening and
        // not to the previous one.
        visualizing->calls.clear();
        CustomizationScreen& screen = Open();
        EXPECT_TRUE(Cell(screen, Item::Panama).IsSelectedShown()) << "the saved item is marked";
        EXPECT_TRUE(Cell(screen, Item::Panama).IsUnselectShown());
        Select(screen, Item::Cap);
        EXPECT_EQ(Worn()[0], Item::Cap);
        ChooseSlot(screen, Slot::GLASS);
        Seconds(0.5f);
        EXPECT_EQ(Worn()[0], Item::Panama) << "a slot change undoes the try-on";
        Select(screen, Item::HippieGlasses);
        ChooseSlot(screen, Slot::BODY);
        Seconds(0.5f);
        Select(screen, Item::RedShirt);
        // The glasses tried on in between are off again, as nothing was saved for that slot. Only
        // the try-on of the current slot is still worn when the screen closes.
        EXPECT_EQ(Worn(), (std::vector<Item>{Item::Panama, Item::None, Item::RedShirt}));
        if (byCloseButton) {
            Press(screen.GetTransform(), "CloseButton");
        } else {
            Screens().Pop();
        }
        Seconds(0.5f);
        EXPECT_NE(dynamic_cast<UI::Root::Screens::MainScreen*>(Screens().Current()), nullptr);
        EXPECT_EQ(Worn(), before);
        EXPECT_EQ(customization->GetItemTypeCurrentProps(Slot::BODY), Item::GreenShirt);
        ASSERT_FALSE(visualizing->calls.empty());
        EXPECT_EQ(visualizing->calls.back(), "Washing on")
            << "the dirt comes back whichever way the screen went";
        EXPECT_EQ(LiveCells(), 0u);
    }
    EXPECT_TRUE(_log.Contains("CustomizationScreen: trying on RedShirt"));
    EXPECT_TRUE(_log.Contains("CustomizationScreen: closed, the saved items worn again"));
}

TEST_F(CustomizationScreenTest, TheActionButtonFollowsAccessTypeFoundSubscriptionAndSavedAgainstWorn) {
    // The flags are the state set up before the wardrobe opens: found means already owned,
    // subscribed an active subscription, and saved an item that is owned, worn and saved. A null
    // price means that no price label is checked.
    struct Case {
        const char* name;
        Item item;
        bool found;
        bool subscribed;
        bool saved;
        Access shown;
        const char* price;
    };
    // The rows share one fixture, and a found item stays found, so their order matters. The cap
    // must be checked as unowned before the row that finds it, and the gems row for the beret must
    // come before the last row, which owns it.
    const std::vector<Case> cases = {
        {"free item", Item::Panama, false, false, false, Access::DEFAULT, nullptr},
        {"coins", Item::Cap, false, false, false, Access::SOFT, "300"},
        {"coins, found", Item::Cap, true, false, false, Access::DEFAULT, nullptr},
        {"gems", Item::Beret, false, false, false, Access::HARD, "20"},
        {"subscription", Item::PirateHat, false, false, false, Access::SUBSCRIPTION, nullptr},
        {"subscription, subscribed", Item::PirateHat, false, true, false, Access::DEFAULT, nullptr},
        {"the saved item", Item::Beret, true, false, true, Access::NONE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows that end with the apply button leave their item saved and worn. Both states are
        // emptied here, or the next wardrobe would open with the previous row's item.
        customization->SaveWornCustomizationItem(Slot::HEAD, Item::None);
        customization->TakeOff(Slot::HEAD);
        if (c.saved) {
            Dress(c.item, Slot::HEAD);
        }
        subscription->active.SetValue(c.subscribed);
        // The last row already owns its item through Dress, so it is added here only if it is not
        // found yet.
        if (c.found && !customization->CheckFoundCustomizationItem(c.item)) {
            customization->AddCustomizationItem(c.item);
        }
        CustomizationScreen& screen = Open();
        Select(screen, c.item);
        EXPECT_EQ(screen.ShownButton(), c.shown);
        EXPECT_TRUE(Cell(screen, c.item).IsSelectedShown());
        if (c.price) {
            const char* path =
                c.shown == Access::SOFT ? "Actions/SoftButton/Price" : "Actions/HardButton/Price";
            EXPECT_EQ(
                screen.GetTransform().Find(path)->GetGameObject().GetComponent<engine::ui::Text>()->GetText(),
                c.price);
        }
        // Applying saves the tried-on item. Worn and saved then agree, so no action is left to
        // offer and the button goes away.
        if (c.shown == Access::DEFAULT) {
            Press(screen.GetTransform(), "Actions/ApplyButton");
            EXPECT_EQ(customization->GetItemTypeCurrentProps(Slot::HEAD), c.item);
            EXPECT_EQ(screen.ShownButton(), Access::NONE);
            for (UICustomizationItem* cell : Cells(screen)) {
                EXPECT_EQ(cell->IsUnselectShown(), cell->ItemType() == c.item)
                    << "the take-off button on it only";
            }
        }
        BackToMain();
    }
}

TEST_F(CustomizationScreenTest, AFoundLockedItemShowsNoLockAndOffersApplyWhileAnotherStaysLocked) {
    // Both this item and the eye patch are DEFAULT_LOCKED in the catalogue, so any difference
    // between their cells comes from this one being found.
    customization->AddCustomizationItem(Item::GasMask);
    CustomizationScreen& screen = Open();
    ChooseSlot(screen, Slot::GLASS);
    Seconds(0.5f);
    EXPECT_FALSE(Cell(screen, Item::GasMask).IsLockedShown());
    EXPECT_TRUE(Cell(screen, Item::PirateEyePatch).IsLockedShown());
    Select(screen, Item::PirateEyePatch);
    EXPECT_EQ(screen.ShownButton(), Access::DEFAULT_LOCKED);
    Press(screen.GetTransform(), "Actions/LockedButton");  // no action
    EXPECT_EQ(customization->GetItemTypeCurrentProps(Slot::GLASS), Item::None);
    Select(screen, Item::GasMask);
    EXPECT_EQ(screen.ShownButton(), Access::DEFAULT);
    EXPECT_FALSE(Cell(screen, Item::PirateEyePatch).IsSelectedShown());
    Press(screen.GetTransform(), "Actions/ApplyButton");
    EXPECT_EQ(customization->GetItemTypeCurrentProps(Slot::GLASS), Item::GasMask);
    // The take-off button empties the slot.
    Cell(screen, Item::GasMask).UnselectButton()->Press();
    EXPECT_EQ(customization->GetItemTypeCurrentProps(Slot::GLASS), Item::None);
    // Checked besides the saved item, because emptying only the saved state would leave the mask
    // on the cat.
    EXPECT_EQ(customization->GetItemTypeWornProps(Slot::GLASS), Item::None);
    EXPECT_FALSE(Cell(screen, Item::GasMask).IsUnselectShown());
}

TEST_F(CustomizationScreenTest, ABundleRefusedAtThePriceOpensThePanelWhoseBundleButtonThenBuysIt) {
    CustomizationScreen& screen = Open();
    Select(screen, Item::Cap);
    Press(screen.GetTransform(), "Actions/SoftButton");
    Seconds(0.1f);
    // The cap is in the bundle, so its price button presents the bundle before anything else. The
    // double refuses, and the panel then offers the bundle again or the cap alone for coins; the
    // gem button stays hidden because the cap has a coin price.
    EXPECT_EQ(presenting->placements, std::vector<std::string>{"TryPurchaseMegaPackFromCustomization"});
    ASSERT_TRUE(screen.IsPurchasePanelShown());
    EXPECT_EQ(screen.PurchasePanelText(), "Buy Cap separately?");
    auto shown = [&](const char* path) {
        return screen.GetTransform().Find(path)->GetGameObject().ActiveSelf();
    };
    EXPECT_TRUE(shown("PurchasePanel/Window/BuyPackButton"));
    EXPECT_TRUE(shown("PurchasePanel/Window/BuySoftButton"));
    EXPECT_FALSE(shown("PurchasePanel/Window/BuyHardButton"));
    EXPECT_EQ(screen.ShownButton(), Access::SOFT);

    // The price button again, over the open panel: still one bundle per tap.
    Press(screen.GetTransform(), "Actions/SoftButton");
    Seconds(0.1f);
    // Clears the two earlier presentations, so that the single placement expected below can only
    // come from the panel's bundle button.
    presenting->placements.clear();
    presenting->result = true;
    // Plays the part of a successful purchase by handing over the cap while the bundle is on show.
    // The screen then has to close the panel and save the cap without another tap.
    presenting->onShow = [this](const std::string&) { customization->AddCustomizationItem(Item::Cap); };
    Press(screen.GetTransform(), "PurchasePanel/Window/BuyPackButton");
    Seconds(0.1f);
    EXPECT_EQ(presenting->placements, std::vector<std::string>{"TryPurchaseMegaPackFromCustomization"});
    EXPECT_FALSE(screen.IsPurchasePanelShown());
    EXPECT_EQ(customization->GetItemTypeCurrentProps(Slot::HEAD), Item::Cap);
    EXPECT_EQ(screen.ShownButton(), Access::NONE);
    EXPECT_EQ(purse->soft, 0) << "no coins were asked for";
}

TEST_F(CustomizationScreenTest, ShortGemsOpenTheShopAndLeaveThePanelOpenShortCoinsAskForTheShortfall) {
    // The beret costs 20 gems and the cap 300 coins, so the purse is 15 gems and 1 coin short.
    purse->hard = 5;
    purse->soft = 299;
    CustomizationScreen& screen = Open();
    Select(screen, Item::Beret);
    Press(screen.GetTransform(), "Actions/HardButton");
    Seconds(0.1f);
    EXPECT_TRUE(presenting->placements.empty()) << "the beret is in no bundle";
    ASSERT_TRUE(screen.IsPurchasePanelShown());
    EXPECT_FALSE(
        screen.GetTransform().Find("PurchasePanel/Window/BuyPackButton")->GetGameObject().ActiveSelf());
    Press(screen.GetTransform(), "PurchasePanel/Window/BuyHardButton");
    Seconds(0.5f);
    EXPECT_NE(dynamic_cast<UI::Root::Screens::ShopScreen*>(Screens().Current()), nullptr);
    EXPECT_EQ(shop->OpeningTab(), OffersSystem::FeatureType::HardCurrency);
    EXPECT_TRUE(screen.IsPurchasePanelShown());
    EXPECT_EQ(purse->hard, 5);
    EXPECT_FALSE(customization->CheckFoundCustomizationItem(Item::Beret));
    Screens().Pop();
    Seconds(0.5f);
    // The shop was pushed over the wardrobe, so popping it brings back the same screen object with
    // its panel still open, and the purchase can be tried again at once.
    ASSERT_EQ(Screens().Current(), &screen);
    purse->hard = 25;
    Press(screen.GetTransform(), "PurchasePanel/Window/BuyHardButton");
    // 25 gems less the price of 20 leave 5. The purchase completes within the press, so no frames
    // are needed before the checks.
    EXPECT_EQ(purse->hard, 5);
    EXPECT_FALSE(screen.IsPurchasePanelShown());
    EXPECT_EQ(customization->GetItemTypeCurrentProps(Slot::HEAD), Item::Beret);

    // Coins: 299 of 300 asks the exchanger for 1; 300 buys.
    presenting->result = false;
    Select(screen, Item::Cap);
    Press(screen.GetTransform(), "Actions/SoftButton");
    Seconds(0.1f);
    Press(screen.GetTransform(), "PurchasePanel/Window/BuySoftButton");
    EXPECT_EQ(exchanger->shown, std::vector<int>{1});
    EXPECT_EQ(purse->soft, 299);
    EXPECT_TRUE(screen.IsPurchasePanelShown());
    purse->soft = 300;
    Press(screen.GetTransform(), "PurchasePanel/Window/BuySoftButton");
    EXPECT_EQ(purse->soft, 0);
    EXPECT_TRUE(customization->CheckFoundCustomizationItem(Item::Cap));
    EXPECT_EQ(customization->GetItemTypeCurrentProps(Slot::HEAD), Item::Cap);
}

TEST_F(CustomizationScreenTest, SubscribingThroughTheButtonAppliesTheItemAtOnce) {
    CustomizationScreen& screen = Open();
    Select(screen, Item::PirateHat);
    ASSERT_EQ(screen.ShownButton(), Access::SUBSCRIPTION);
    // The subscription becomes active while its offer is on show. The hat is also in the bundle,
    // yet the single placement expected below shows that a subscription item presents only the
    // subscription.
    presenting->onShow = [this](const std::string&) { subscription->Activate(); };
    Press(screen.GetTransform(), "Actions/SubscriptionButton");
    Seconds(0.1f);
    EXPECT_EQ(presenting->placements, std::vector<std::string>{"CustomizationSubscription"});
    EXPECT_EQ(customization->GetItemTypeCurrentProps(Slot::HEAD), Item::PirateHat);
    EXPECT_EQ(screen.ShownButton(), Access::NONE);
}

TEST_F(CustomizationScreenTest, ASlotChangeDuringALoadGivesItUpAndMakesNothingUnderItsSections) {
    // The change comes 1, 2, 3, 4 or 6 frames after the push, to catch the load at different
    // steps. The second change, two frames later, interrupts the glasses as well, so two loads in
    // a row are given up before the body slot is listed.
    for (int framesBeforeChange : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(framesBeforeChange);
        // The error count below has to be that of this pass alone.
        _log.Clear();
        CustomizationScreen& screen = Screens().Push<CustomizationScreen>();
        Frames(1 + framesBeforeChange);
        ChooseSlot(screen, Slot::GLASS);
        Frames(2);
        ChooseSlot(screen, Slot::BODY);
        Seconds(0.5f);
        std::vector<UICustomizationItem*> cells = Cells(screen);
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0]->ItemType(), Item::RedShirt);
        EXPECT_EQ(cells[1]->ItemType(), Item::GreenShirt);
        EXPECT_EQ(LiveCells(), 2u) << "nothing of the given-up slots is left";
        EXPECT_EQ(LiveSections(), 1u);
        EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0u);
        BackToMain();
        EXPECT_EQ(LiveCells(), 0u);
    }
}

TEST_F(CustomizationScreenTest, AScreenClosedDuringItsLoadMakesNothingMore) {
    // The screen is popped while it is still loading, and no reference to it is kept. Instance
    // counts can still be read after it is gone, and a load that ran on would show there or as an
    // error in the log.
    for (int framesBeforeClose : {1, 2, 4}) {
        SCOPED_TRACE(framesBeforeClose);
        _log.Clear();
        Screens().Push<CustomizationScreen>();
        Frames(framesBeforeClose);
        Screens().Pop();
        Seconds(0.5f);
        EXPECT_EQ(LiveCells(), 0u);
        EXPECT_EQ(LiveSections(), 0u);
        EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(CustomizationScreenTest, TheApplyButtonGrowsInThenPulsesAndAnInterruptedEntryKeepsItsSize) {
    CustomizationScreen& screen = Open();
    engine::Transform& apply = *screen.GetTransform().Find("Actions/ApplyButton");
    auto* scaler = apply.GetGameObject().GetComponent<UI::Root::Screens::CustomizationButtonScaler>();
    ASSERT_NE(scaler, nullptr);
    // Read before the first animation starts, as the size that every later check is measured
    // against.
    const engine::Vector3 rest = apply.LocalScale();
    screen.ChangeSelectButton(Access::DEFAULT, 0);
    EXPECT_NEAR(apply.LocalScale().x, 0.01f, 1e-4f);
    // Twelve frames in, the button is still growing. Hiding it must restore the full scale at
    // once; otherwise the next entry could take the half-grown size for the button's own.
    Seconds(0.2f);
    screen.ChangeSelectButton(Access::SOFT, 10);  // hidden half-way in
    EXPECT_FLOAT_EQ(apply.LocalScale().x, rest.x);
    screen.ChangeSelectButton(Access::DEFAULT, 0);
    Seconds(0.6f);
    EXPECT_NEAR(apply.LocalScale().x, rest.x, 0.01f);
    EXPECT_TRUE(scaler->IsPulsing());
    // Together with the 0.6 s above this is 3.1 s after the second entry began, when the pulse is
    // expected at 0.96 of the full size. New durations in the scaler need new times here.
    Seconds(2.5f);
    EXPECT_NEAR(apply.LocalScale().x, rest.x * 0.96f, 0.01f);
}

TEST(CustomizationCatalogueTest, TheShippedCatalogueUsesOnlyAccessTypesACellShowsAndPicturesThatExist) {
    engine::Runtime runtime;
    engine::Assets assets{CATGAME_SOURCE_CONTENT_DIR};
    const auto catalogue = assets.LoadConfig<Customization::CustomizationItemConfig>();
    // An empty catalogue would pass the loops below without a single check, so it has to fail
    // here.
    ASSERT_FALSE(catalogue->CustomizationItemModel.empty());
    for (const auto& model : catalogue->CustomizationItemModel) {
        for (const auto& item : model.customizationItemsData) {
            SCOPED_TRACE(engine::EnumToString(item.itemType));
            EXPECT_NE(item.customizationAccessType, Access::PURCHASE);
            EXPECT_NE(item.customizationAccessType, Access::NONE);
            // A picture that cannot be loaded is expected to throw; the trace above then names the
            // item it belongs to.
            EXPECT_NO_THROW(assets.LoadPicture(item.sprite));
        }
    }
}

}  // namespace
}  // namespace game::Screens
