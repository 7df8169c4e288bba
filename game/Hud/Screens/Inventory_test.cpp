/*
 * Tests the inventory bar from a single cell up to the whole screen, building small hierarchies
 * from JSON and replacing the game services with fakes. The tests raise the view's events by hand,
 * advance time frame by frame, and read back active flags, positions, scales and the calls the
 * fakes recorded. End states are checked after enough frames for the animation or countdown to
 * finish. Two tests use the shipped content instead: one checks the cell data built from its
 * configs, the other draws shipped cells and samples pixels, and is skipped where offscreen
 * graphics cannot be created.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Hud/Screens/InventoryScreenController.h"
#include "game/Hud/Screens/InventoryViewController.h"
#include "game/Hud/Screens/Testing_test.h"
#include "game/Hud/UI/Root/Inventory/InventoryScreen.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Player/CameraRelated/Services/CameraStateService.h"
#include "game/World/Inventory/CollectableViewConfig.h"
#include "game/World/Inventory/IInventoryService.h"
#include "game/World/Inventory/StatesViewConfig.h"

namespace game::Screens {
namespace {

using InteractableObjectsBase::StateType;
using UI::Root::Inventory::InventoryCellData;
using UI::Root::Inventory::InventoryScreen;
using UI::Root::Inventory::InventoryView;
using UI::Root::Inventory::InventoryViewCell;

// The children start inactive, so a child found active in a test was switched on by the cell
// itself. IS_WEAPON is a placeholder and not valid JSON; Make must replace it before the text is
// parsed.
constexpr const char* CELL = R"({
  "name": "Cell",
  "components": [{"type": "RectTransform"}, {"type": "Image"},
    {"type": "InventoryViewCell", "fields": {"_isWeaponCell": IS_WEAPON,
      "_itemSprite": {"ref": "Item", "component": "Image"}, "_stateVisualContainer": "State",
      "_burningTimerContainer": "Burning", "_burningTimerFillImage": {"ref": "Burning", "component": "Image"},
      "_amountContainer": "Amount", "_amountText": {"ref": "Amount", "component": "Text"},
      "_unequipWeaponButton": {"ref": "Unequip", "component": "Button"}}}],
  "children": [
    {"name": "Item", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "State", "active": false, "components": [{"type": "RectTransform"}]},
    {"name": "Burning", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"_type": "Filled"}}]},
    {"name": "Amount", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Unequip", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}
  ]
})";

// Builds cells from CELL one at a time. The runtime is declared first and is therefore destroyed
// last, after the container and the templates.
class InventoryCellTest : public ::testing::Test {
protected:
    InventoryViewCell& Make(bool weapon) {
        std::string json = CELL;
        // The 9 is the length of IS_WEAPON. The search is case-sensitive, so it passes over the
        // field name _isWeaponCell and hits the value after it.
        json.replace(json.find("IS_WEAPON"), 9, weapon ? "true" : "false");
        // The template is kept in the fixture for the whole test, because one test may build
        // several cells and go on using them.
        _templates.push_back(UI::Testing::TemplateFromJson(weapon ? "Weapon" : "Cell", json));
        engine::GameObject& root = UI::Testing::InstantiateInto(*_templates.back(), _container);
        // One frame passes before the cell is handed out, so a test that attaches listeners
        // afterwards does not count anything from this frame.
        _runtime.Frame(FRAME);
        return *root.GetComponent<InventoryViewCell>();
    }
    // Reads the child's own active flag, whatever its parents' state. The child must exist, since
    // the result of Find is used unchecked.
    static bool Shown(InventoryViewCell& cell, const char* child) {
        return cell.GetTransform().Find(child)->GetGameObject().ActiveSelf();
    }
    // The text is read even while the Amount object is inactive. That lets the table demand an
    // empty text for a hidden amount, so a stale number cannot linger there.
    static std::string AmountText(InventoryViewCell& cell) {
        return cell.GetTransform()
            .Find("Amount")
            ->GetGameObject()
            .GetComponent<engine::ui::Text>()
            ->GetText();
    }

    static constexpr float FRAME = 0.02f;
    engine::Runtime _runtime;
    engine::DiContainer _container;
    std::vector<std::shared_ptr<engine::Template>> _templates;
};

// Every row gets a new cell, so nothing shown by one row can carry over into the next. The amount
// is displayed from two upwards: one item shows its picture alone, two show the picture and the
// text 2. The unequip button needs both a weapon cell and an item in it.
TEST_F(InventoryCellTest, TheCellShowsItsDataByTable) {
    struct Case {
        const char* what;
        bool weapon;
        InventoryCellData data;
        bool item, amount, state, burning, unequip;
        const char* text;
    };
    InventoryCellData empty;
    InventoryCellData one;
    one.amount = 1;
    InventoryCellData two;
    two.amount = 2;
    // A copy of the one-item data, so the row differs from it by the frame alone. No border sprite
    // is assigned here: the State container follows the ShowBorder flag.
    InventoryCellData wet = one;
    wet.ShowBorder = true;
    InventoryCellData burning = one;
    burning.ShowBurningTimer = true;
    burning.RemainingTime = 3;
    burning.StartTime = 6;
    const std::vector<Case> cases = {
        {"empty", false, empty, false, false, false, false, false, ""},
        {"one", false, one, true, false, false, false, false, ""},
        {"two", false, two, true, true, false, false, false, "2"},
        {"weapon with one bullet", true, one, true, false, false, false, true, ""},
        {"empty weapon slot", true, empty, false, false, false, false, false, ""},
        {"a state frame", false, wet, true, false, true, false, false, ""},
        {"burning", false, burning, true, false, false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InventoryViewCell& cell = Make(c.weapon);
        cell.UpdateData(c.data);
        EXPECT_EQ(Shown(cell, "Item"), c.item);
        EXPECT_EQ(Shown(cell, "Amount"), c.amount);
        EXPECT_EQ(AmountText(cell), c.text);
        EXPECT_EQ(Shown(cell, "State"), c.state);
        EXPECT_EQ(Shown(cell, "Burning"), c.burning);
        EXPECT_EQ(Shown(cell, "Unequip"), c.unequip);
        EXPECT_EQ(cell.IsBurning(), c.burning);
    }
}

// Follows one cell through three contents under the same slot number: an item whose time is
// already out, an item with a little time left, and an item that does not burn. The slot number
// cannot tell them apart, so each UpdateData has to replace the countdown of the content before
// it.
TEST_F(InventoryCellTest, TheBurnCountdownReportsTheTimeLeftAndTheBurnOnlyForTheItemShown) {
    InventoryViewCell& cell = Make(false);
    std::vector<float> left;
    std::vector<int> burned;
    cell.UpdateRemainingBurnTime().Add([&](int slot, float remaining) {
        EXPECT_EQ(slot, 3);
        left.push_back(remaining);
    });
    cell.ObjectBurned().Add([&](int slot) { burned.push_back(slot); });

    InventoryCellData data;
    data.amount = 1;
    data.inventoryRelatedIndex = 3;
    data.ShowBurningTimer = true;
    data.RemainingTime = 0;  // already out: burns on the next frame
    data.StartTime = 5;
    cell.UpdateData(data);
    // UpdateData must not raise the burn itself, even with no time left; the event comes from the
    // next frame's update.
    EXPECT_TRUE(burned.empty());
    _runtime.Frame(FRAME);
    EXPECT_EQ(burned, std::vector<int>{3});
    EXPECT_FALSE(Shown(cell, "Burning"));
    // A further frame with the same data still in the cell: the finished countdown has to stay
    // finished, or the inventory would be told to burn the slot again.
    _runtime.Frame(FRAME);
    EXPECT_EQ(burned.size(), 1u) << "it burns once";

    // New data starts a new countdown in a cell that has already burned once. One frame of 0.02 s
    // takes 0.05 down to 0.03, which is the value reported last.
    data.RemainingTime = 0.05f;
    cell.UpdateData(data);
    _runtime.Frame(FRAME);
    // The count covers everything reported since the listener was added, including the first
    // countdown. ASSERT is used because left.back() needs a non-empty vector.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NEAR(left.back(), 0.03f, 1e-5f);
    InventoryCellData stone;  // the burning item left; a stone that does not burn is shown
    stone.amount = 1;
    stone.inventoryRelatedIndex = 3;
    cell.UpdateData(stone);
    // Five frames are 0.1 s, well past the 0.03 s the previous item had left. A countdown that
    // survived the change would have reported more times and burned the stone's slot by now.
    for (int i = 0; i < 5; ++i) {
        _runtime.Frame(FRAME);
    }
    EXPECT_EQ(burned.size(), 1u);
    EXPECT_EQ(left.size(), 2u);
}

using Testing::FakeInventory;

// The bar and the weapon cell both use Shown as their show point, so one height is the expected
// value for both. The weapon cell is a sibling of the bar and not its child, which lets the tests
// see it move separately.
constexpr const char* VIEW = R"({
  "name": "Inventory",
  "components": [{"type": "RectTransform"},
    {"type": "InventoryScreen", "fields": {"_inventoryView": {"ref": "Bar", "component": "InventoryView"}}}],
  "children": [
    {"name": "Shown", "components": [{"type": "RectTransform"}], "position": {"x": 0, "y": 50, "z": 0}},
    {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "InventoryView", "fields": {"_showBoardPoint": "Shown", "_showWeaponCellPoint": "Shown",
        "_weaponCell": {"ref": "Weapon", "component": "InventoryViewCell"}}}]},
    {"name": "Weapon", "components": [{"type": "RectTransform"}, {"type": "InventoryViewCell", "fields": {"_isWeaponCell": true}}]}
  ]
})";

// Instantiates VIEW for each test. The raw pointers refer to objects inside the instantiated
// hierarchy and are valid as long as those objects exist.
class InventoryBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        _template = UI::Testing::TemplateFromJson("Inventory", VIEW);
        _root = &UI::Testing::InstantiateInto(*_template, _container);
        _screen = _root->GetComponent<InventoryScreen>();
        _view = _screen->View();
        _runtime.Frame(FRAME);
    }
    float BarY() const { return _view->GetTransform().Position().y; }
    float WeaponY() const { return _view->WeaponCell()->GetTransform().Position().y; }
    // Runs frames until the given time has passed: 0.3 s is 15 frames of 0.02 s. The margin of
    // 1e-4 absorbs the rounding error of the summed floats, which could otherwise add a 16th
    // frame.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) {
            _runtime.Frame(FRAME);
        }
    }

    static constexpr float FRAME = 0.02f;
    engine::Runtime _runtime;
    engine::DiContainer _container;
    std::shared_ptr<engine::Template> _template;
    engine::GameObject* _root = nullptr;
    InventoryScreen* _screen = nullptr;
    InventoryView* _view = nullptr;
};

// The rows run in order on one view, so each starts from the position the previous one left.
// Show(false) in the second row finds the weapon cell hidden by the first and must leave it there;
// ShowWeaponCell in the fifth finds both shown and must send the bar away.
TEST_F(InventoryBarTest, ShowAndHideMoveTheBarAndTheWeaponCellByTable) {
    const float shown = _root->GetTransform().Find("Shown")->Position().y;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing; a
        // row that needs a capture would need another type here.
        void (*run)(InventoryView&);
        bool barShown, weaponShown;
    };
    const std::vector<Case> cases = {
        {"hide with the weapon cell", [](InventoryView& v) { v.Hide(true); }, false, false},
        {"show without it", [](InventoryView& v) { v.Show(false); }, true, false},
        {"hide without it", [](InventoryView& v) { v.Hide(false); }, false, false},
        {"show with it", [](InventoryView& v) { v.Show(true); }, true, true},
        {"weapon cell alone", [](InventoryView& v) { v.ShowWeaponCell(); }, false, true},
        {"weapon cell away", [](InventoryView& v) { v.HideWeaponCell(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run(*_view);
        // The wait must be longer than the slide, since the positions are compared with the end
        // points to within 0.001.
        Seconds(0.3f);
        EXPECT_NEAR(BarY(), c.barShown ? shown : InventoryView::HiddenY, 1e-3f);
        EXPECT_NEAR(WeaponY(), c.weaponShown ? shown : InventoryView::HiddenY, 1e-3f);
    }
}

// Cuts a hide short with a show. Whoever waits for the hide must be released, or code chained
// after it would hang, yet the hide must not report the bar as hidden when it is on its way back.
TEST_F(InventoryBarTest, AShowKillingAHideEndsTheHidesWaitAndReportsVisibilityInOrder) {
    std::vector<bool> visibility;
    _screen->InventoryVisibilityChanged().Add([&](bool visible) { visibility.push_back(visible); });
    bool hideDone = false;
    _screen->HideInventoryAndInvokeUIChangeEvent(true, [&] { hideDone = true; });
    // Long enough for the hide to be under way and short enough for it to be unfinished; the next
    // check makes sure of that.
    Seconds(0.1f);
    EXPECT_TRUE(_view->IsAnimating());
    bool waited = false;
    _view->WhenAnimationEnds([&] { waited = true; });
    // No frame runs between this call and the checks below, so both waiting callbacks have to be
    // called from inside ShowInventory.
    _screen->ShowInventory(true);
    EXPECT_TRUE(hideDone) << "the killed hide's wait ends at once";
    EXPECT_TRUE(waited);
    EXPECT_EQ(visibility, (std::vector<bool>{true})) << "the cut hide reports nothing";
    EXPECT_TRUE(_screen->InventoryVisible);
    Seconds(0.3f);
    EXPECT_FALSE(_view->IsAnimating());
    bool atOnce = false;
    // With nothing animating, the callback is called within the call itself, so callers need not
    // check IsAnimating first.
    _view->WhenAnimationEnds([&] { atOnce = true; });
    EXPECT_TRUE(atOnce);
}

// Slot 0 is the weapon's and the window shows six slots from the start index, so the start runs
// from 1 to slots minus 6. With 9 slots the last start is 3, and four steps forward stop there;
// with 7 slots it is 1 and the window cannot move. One step forward and two back end at 1, not 0.
TEST_F(InventoryBarTest, TheWindowScrollsWithinTheSlotsAndTheBarsEventsReachTheInventory) {
    struct Case {
        int slots;
        std::vector<int> directions;
        int start;
    };
    for (const Case& c :
         std::vector<Case>{{7, {1, 1}, 1}, {9, {1}, 2}, {9, {1, 1, 1, 1}, 3}, {9, {1, -1, -1}, 1}}) {
        SCOPED_TRACE(c.slots);
        auto inventory = std::make_shared<FakeInventory>(c.slots);
        // The arguments follow the order of the controller's Uses list; the three nulls are its
        // optional raycaster, picture config and state config. The view belongs to the scene, so
        // its shared_ptr gets a deleter that does nothing.
        auto controller = engine::MakeWith<InventoryViewController>(
            std::shared_ptr<InventoryView>(_view, [](InventoryView*) {}), inventory,
            std::make_shared<Testing::FakePicker>(),
            std::make_shared<CameraRelated::Services::CameraStateService>(), nullptr, nullptr, nullptr);
        controller->Initialize();
        EXPECT_EQ(inventory->deselects, 1) << "start-up puts a left weapon back";
        for (int direction : c.directions) {
            _view->ScrollCellBoard()(direction);
        }
        EXPECT_EQ(controller->BoardStartIndex(), c.start);
        // Raising the view's events by hand stands in for a cell burning out and a press on the
        // unequip button. The burn must empty slot 4 and add one coal; the unequip brings the
        // deselects to two, counting the one from start-up.
        _view->ObjectBurned()(4);
        _view->UnequipWeapon()();
        EXPECT_EQ(inventory->deleted, std::vector<int>{4});
        EXPECT_EQ(inventory->coals, 1);
        EXPECT_EQ(inventory->deselects, 2);
        // All rows share the fixture's view, so the controller has to let go of its events before
        // the next row attaches another one.
        controller->Dispose();
        _view->ObjectBurned()(4);
        EXPECT_EQ(inventory->coals, 1) << "no handler after dispose";
    }
}

// Cell data from the shipped pictures: the item's picture, and a state's frame and icon; a state the
// frames config lacks shows no frame.
TEST(InventoryViewControllerTest, CellDataCarriesTheItemsPictureAndItsStateFrameByTable) {
    // The item always has 2 s left of 4, but the times reach the cell data in the burning row
    // alone; the other rows expect zeros. The condition text names the state even when no frame is
    // found for it, as the row with the empty frames config shows.
    engine::Assets assets(CATGAME_SOURCE_CONTENT_DIR);
    const auto pictures = assets.LoadConfig<Inventory::CollectableViewConfig>();
    const auto states = assets.LoadConfig<Inventory::StatesViewConfig>();
    Inventory::StatesViewConfig noFrames;
    struct Case {
        const char* what;
        const char* name;
        StateType state;
        int amount;
        const Inventory::StatesViewConfig* frames;
        bool picture, border, timer;
        const char* condition;
    };
    const std::vector<Case> cases = {
        {"coal, plain", "Coal", StateType::Blank, 2, states.get(), true, false, false, "Blank"},
        {"a kind without a picture", "Sock", StateType::Blank, 1, states.get(), false, false, false, "Blank"},
        {"wet", "Coal", StateType::Wet, 1, states.get(), true, true, false, "Wet"},
        {"dirty", "Sock", StateType::Dirty, 1, states.get(), false, true, false, "Dirty"},
        {"burned", "Coal", StateType::Burned, 1, states.get(), true, true, false, "Burned"},
        {"burning", "Paper", StateType::Burning, 3, states.get(), false, true, true, "Burning"},
        {"a state without a frame", "Coal", StateType::Wet, 1, &noFrames, true, false, false, "Wet"},
        {"an empty slot", "", StateType::Blank, 0, states.get(), false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inventory::InventoryModel model;
        model.Collectables.resize(9);
        auto& slot = model.Collectables[4];
        // An amount of 0 leaves the slot without an Item, so the last row also checks that
        // CreateCellData copes with a slot that has none.
        if (c.amount > 0) {
            slot.Item = std::make_shared<Inventory::InventoryItem>();
            slot.Item->Name = c.name;
            slot.Item->State = c.state;
            slot.Item->RemainingStateTime = 2;
            slot.Item->StateDuration = 4;
            slot.Amount = c.amount;
        }
        const InventoryCellData data =
            InventoryViewController::CreateCellData(model, 4, pictures.get(), c.frames);
        EXPECT_EQ(data.inventoryRelatedIndex, 4);
        EXPECT_EQ(data.amount, c.amount);
        EXPECT_EQ(data.itemName, c.name);
        EXPECT_EQ(data.condition, c.condition);
        EXPECT_EQ(data.sprite != nullptr, c.picture);
        EXPECT_EQ(data.ShowBorder, c.border);
        EXPECT_EQ(data.BorderSprite != nullptr, c.border);
        EXPECT_EQ(data.StateIcon != nullptr, c.border);
        EXPECT_EQ(data.ShowBurningTimer, c.timer);
        EXPECT_FLOAT_EQ(data.RemainingTime, c.timer ? 2.0f : 0.0f);
        EXPECT_FLOAT_EQ(data.StartTime, c.timer ? 4.0f : 0.0f);
    }
    // Index 12 on a default model still gives usable data: the amount is 0, and the index is
    // passed through unchanged.
    const InventoryCellData outside = InventoryViewController::CreateCellData(Inventory::InventoryModel(), 12,
                                                                              pictures.get(), states.get());
    EXPECT_EQ(outside.amount, 0);
    EXPECT_EQ(outside.inventoryRelatedIndex, 12);
}

}  // namespace
}  // namespace game::Screens

namespace game::Screens {
namespace {

using Testing::FakeCatInteraction;

// The bar has no show points, weapon cell or arrows wired. The tests on it look at the open state
// and the flight target, not at positions.
constexpr const char* SCREEN = R"({
  "name": "Inventory",
  "components": [{"type": "RectTransform"},
    {"type": "InventoryScreen", "fields": {"_inventoryView": {"ref": "Bar", "component": "InventoryView"},
      "_inventoryButton": {"ref": "Button", "component": "Button"}}}],
  "children": [
    {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "InventoryView"}]}
  ]
})";

// Runs the screen controller against fakes that the tests can trigger and inspect. The controller
// is the last member, so it is destroyed first, while its fakes, the container and the runtime
// still exist.
class InventoryScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        _template = UI::Testing::TemplateFromJson("InventoryScreen", SCREEN);
        _root = &UI::Testing::InstantiateInto(*_template, _container);
        _screen = _root->GetComponent<InventoryScreen>();
        // The hierarchy owns the screen, hence the deleter that does nothing; the controller must
        // not delete it.
        _controller = engine::MakeWith<InventoryScreenController>(
            std::shared_ptr<InventoryScreen>(_screen, [](InventoryScreen*) {}), _movement, _locations, _cat,
            _inventory, _picker);
        _controller->Initialize();
        _runtime.Frame(0.02f);
    }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) {
            _runtime.Frame(0.02f);
        }
    }

    engine::Runtime _runtime;
    engine::DiContainer _container;
    std::shared_ptr<engine::Template> _template;
    engine::GameObject* _root = nullptr;
    InventoryScreen* _screen = nullptr;
    std::shared_ptr<Testing::FakeMovement> _movement = std::make_shared<Testing::FakeMovement>();
    std::shared_ptr<Testing::FakeLocations> _locations = std::make_shared<Testing::FakeLocations>();
    std::shared_ptr<FakeCatInteraction> _cat = std::make_shared<FakeCatInteraction>();
    std::shared_ptr<FakeInventory> _inventory = std::make_shared<FakeInventory>(7);
    std::shared_ptr<Testing::FakePicker> _picker = std::make_shared<Testing::FakePicker>();
    std::shared_ptr<InventoryScreenController> _controller;
};

// The open state changes at different ends of the two animations: at the start of a show, but at
// the finish of a hide. The second click comes with no frame in between, so it also checks that a
// click during the show turns the bar round.
TEST_F(InventoryScreenTest, TheButtonTogglesTheBarAndInteractionsAndLocationsCloseIt) {
    Seconds(0.3f);  // the start-up hide
    EXPECT_FALSE(_controller->IsInventoryOpen());
    _screen->OnInventoryButtonClicked()();
    EXPECT_TRUE(_controller->IsInventoryOpen()) << "visible before the animation";
    _screen->OnInventoryButtonClicked()();
    EXPECT_TRUE(_controller->IsInventoryOpen()) << "hidden only after the animation";
    Seconds(0.3f);
    EXPECT_FALSE(_controller->IsInventoryOpen());
    // Opens the bar twice and closes it by another route each time: first by a cat interaction,
    // then by a change of location.
    for (int i = 0; i < 2; ++i) {
        _screen->OnInventoryButtonClicked()();
        Seconds(0.3f);
        EXPECT_TRUE(_controller->IsInventoryOpen());
        if (i == 0) {
            _cat->interacted();
        } else {
            _locations->location.SetValue(GameLocations::LocationType::MALL);
        }
        Seconds(0.3f);
        EXPECT_FALSE(_controller->IsInventoryOpen()) << i;
    }
}

TEST_F(InventoryScreenTest, ItemsFlyToTheButtonWhileTheBarIsClosedAndTheTargetGoesWithTheController) {
    // The controller installs this function in Initialize. The lines below call it, so the test
    // stops here if it is missing.
    ASSERT_TRUE(_movement->target);
    engine::GameObject& item = engine::GameObject::Create("Item");
    EXPECT_EQ(_movement->target(item.GetTransform()), _screen->InventoryButtonTransform());
    _screen->ShowInventory(true);
    // No cells built in this bar: the button again.
    EXPECT_EQ(_movement->target(item.GetTransform()), _screen->InventoryButtonTransform());

    // Another controller's function (the screen pushed again) stays when this one goes.
    auto other = engine::MakeWith<InventoryScreenController>(
        std::shared_ptr<InventoryScreen>(_screen, [](InventoryScreen*) {}), _movement, _locations, _cat,
        _inventory, _picker);
    other->Initialize();
    // The order matters: the first controller goes after the second has installed its own
    // function. Clearing the target without checking whose it is would leave the newer
    // controller's items with no place to fly to.
    _controller->Dispose();
    EXPECT_TRUE(_movement->target) << "not this controller's any more";
    other->Dispose();
    EXPECT_FALSE(_movement->target) << "cleared: no flight calls into a destroyed controller";
}

}  // namespace
}  // namespace game::Screens

namespace game::Screens {
namespace {

using UI::Root::Inventory::InventoryScrollButton;

// Next has an uneven rest scale of 2 by 1, which tells shrinking relative to the rest scale apart
// from setting a fixed 0.7 on both axes.
constexpr const char* ARROWS = R"({
  "name": "Bar",
  "components": [{"type": "RectTransform"},
    {"type": "InventoryView", "fields": {"_nextButton": {"ref": "Next", "component": "InventoryScrollButton"},
      "_prevButton": {"ref": "Prev", "component": "InventoryScrollButton"}}}],
  "children": [
    {"name": "Next", "scale": {"x": 2, "y": 1, "z": 1}, "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
      {"type": "InventoryScrollButton", "fields": {"_button": {"ref": "Next", "component": "Button"}, "_view": "Next"}}]},
    {"name": "Prev", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
      {"type": "InventoryScrollButton", "fields": {"_button": {"ref": "Prev", "component": "Button"}, "_view": "Prev"}}]}
  ]
})";

// The scroll arrows: pressed, an arrow shrinks to 0.7 of its rest size and comes back when let go; its
// clicks scroll the bar by one either way, until the bar goes.
TEST(InventoryScrollButtonTest, AnArrowShrinksWhilePressedAndItsClicksScrollTheBar) {
    engine::Runtime runtime;
    engine::DiContainer container;
    const auto asset = UI::Testing::TemplateFromJson("Arrows", ARROWS);
    engine::GameObject& root = UI::Testing::InstantiateInto(*asset, container);
    runtime.Frame(0.02f);
    auto& view = *root.GetComponent<InventoryView>();
    engine::Transform& next = *root.GetTransform().Find("Next");
    auto& arrow = *next.GetGameObject().GetComponent<InventoryScrollButton>();
    std::vector<int> scrolls;
    view.ScrollCellBoard().Add([&](int direction) { scrolls.push_back(direction); });

    engine::ui::PointerEventData press;
    arrow.OnPointerDown(press);
    // Fifteen frames are 0.3 s, enough for the shrink to end. The expected scale is 2 x 0.7 = 1.4
    // across and 1 x 0.7 = 0.7 down, while z keeps its 1.
    for (int i = 0; i < 15; ++i) {
        runtime.Frame(0.02f);
    }
    EXPECT_NEAR(next.LocalScale().x, 1.4f, 1e-3f);
    EXPECT_NEAR(next.LocalScale().y, 0.7f, 1e-3f);
    EXPECT_NEAR(next.LocalScale().z, 1.0f, 1e-3f);
    arrow.OnPointerUp(press);
    for (int i = 0; i < 15; ++i) {
        runtime.Frame(0.02f);
    }
    EXPECT_NEAR(next.LocalScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(next.LocalScale().y, 1.0f, 1e-3f);

    next.GetGameObject().GetComponent<engine::ui::Button>()->OnClick()();
    root.GetTransform().Find("Prev")->GetGameObject().GetComponent<engine::ui::Button>()->OnClick()();
    EXPECT_EQ(scrolls, (std::vector<int>{1, -1}));
    // Destroys the view component and leaves the arrows in place, so Next can still be clicked
    // afterwards. The frame that follows lets the removal take effect before that click.
    engine::GameObject::Destroy(view);
    runtime.Frame(0.02f);
    next.GetGameObject().GetComponent<engine::ui::Button>()->OnClick()();
    EXPECT_EQ(scrolls.size(), 2u) << "the bar's listeners went with it";
}

}  // namespace
}  // namespace game::Screens

namespace game::Screens {
namespace {

// Three shipped cells drawn offscreen with the shipped pictures: two coals, a wet coal in its blue frame,
// and burning paper with half its time left; the picture is kept as inventory_cells.png in the
// temporary folder.
TEST(InventoryCellPicture, CellsShowTheItemsPictureItsStateFrameAndTheBurnTimeLeft) {
    engine::HeadlessPlatformSettings settings;
    settings.Width = 400;
    settings.Height = 200;
    settings.Graphics = true;
    engine::Runtime runtime;
    // Declared outside the try block so that it outlives it. A platform that cannot be created
    // throws, and the test is then skipped, not failed.
    std::unique_ptr<engine::HeadlessPlatform> platform;
    try {
        platform = std::make_unique<engine::HeadlessPlatform>(settings);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no offscreen graphics: " << error.what();
    }
    engine::Assets assets(CATGAME_SOURCE_CONTENT_DIR);
    engine::PlatformDriver driver(runtime, *platform);
    // On a white background a picture that was not drawn leaves bright pixels, so the dark coal
    // check below cannot pass by accident.
    driver.SetClearColor(engine::Color(1, 1, 1, 1));
    const auto pictures = assets.LoadConfig<Inventory::CollectableViewConfig>();
    const auto states = assets.LoadConfig<Inventory::StatesViewConfig>();

    Inventory::InventoryModel model;
    // Fills an existing slot of the model; the slot number must lie within its default size, as
    // the vector is not resized here. The 20 of 40 seconds affect the drawing of the burning item
    // alone.
    auto put = [&](int slot, const char* name, StateType state, int amount) {
        auto& data = model.Collectables[static_cast<std::size_t>(slot)];
        data.Item = std::make_shared<Inventory::InventoryItem>();
        data.Item->Name = name;
        data.Item->State = state;
        data.Item->RemainingStateTime = 20;
        data.Item->StateDuration = 40;
        data.Amount = amount;
    };
    put(1, "Coal", StateType::Blank, 2);
    put(2, "Coal", StateType::Wet, 1);
    put(3, "Paper", StateType::Burning, 1);

    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    const auto asset = assets.LoadTemplate("PF_InventoryCell");
    std::vector<InventoryViewCell*> cells;
    for (int i = 0; i < 3; ++i) {
        engine::InstantiateParams params;
        params.parent = &canvas.GetTransform();
        engine::GameObject& cell = assets.Instantiate(asset, params);
        // Casting to a reference throws if the prefab's root has no RectTransform, so a wrong
        // prefab stops the test here.
        dynamic_cast<engine::ui::RectTransform&>(cell.GetTransform())
            .SetAnchoredPosition(engine::Vector2(60.0f + 100.0f * static_cast<float>(i), 0));
        cells.push_back(cell.GetComponent<InventoryViewCell>());
    }
    driver.RunFrame();
    for (int i = 0; i < 3; ++i) {
        const InventoryCellData data =
            InventoryViewController::CreateCellData(model, i + 1, pictures.get(), states.get());
        // The picture is put on the image directly from the cell data. Paper has no picture in the
        // shipped config, so the third cell gets a null sprite and shows its frame and timer.
        cells[static_cast<std::size_t>(i)]->ItemSprite()->SetSprite(data.sprite);
        cells[static_cast<std::size_t>(i)]->UpdateData(data);
    }
    for (int i = 0; i < 20; ++i) {
        driver.RunFrame();
    }
    const engine::Image image = platform->ReadPixels();
    image.SavePng(std::filesystem::temp_directory_path() / "inventory_cells.png");

    // Cell i spans x 60 + 100 i .. + 62 and y 69 .. 131 (from the bottom).
    auto rgb = [&](int x, int yFromBottom) {
        // PixelAt counts rows from the top, so the height is turned round: in a 200-pixel image,
        // 100 from the bottom is row 99. Red is in the highest byte, then green and blue; the
        // lowest byte is dropped.
        const std::uint32_t pixel = image.PixelAt(x, image.Height() - 1 - yFromBottom);
        return std::array<int, 3>{static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xff),
                                  static_cast<int>((pixel >> 8) & 0xff)};
    };
    // The middle of the first cell, which spans x 60 to 122. A sum under 150 out of 765 means
    // nearly black.
    const auto coal = rgb(91, 100);
    EXPECT_LT(coal[0] + coal[1] + coal[2], 150) << "the coal's picture";
    const auto frame = rgb(162, 100);  // the wet coal's left edge
    EXPECT_GT(frame[2], frame[0] + 60) << "a blue frame";
    // Two pixels inside the first cell's left edge, the same offset as the sample at 162 in the
    // second cell, so the two differ by the state frame.
    const auto plainEdge = rgb(62, 100);
    EXPECT_LT(std::abs(plainEdge[2] - plainEdge[0]), 40) << "no frame on the plain coal";
    const auto burnt = rgb(270, 72);  // the timer's left quarter
    const auto left = rgb(350, 72);   // its right quarter
    // White and grey have equal red and blue, so a lead of 100 for red needs a truly coloured
    // pixel.
    EXPECT_GT(burnt[0], burnt[2] + 100) << "the time left in orange";
    EXPECT_LT(left[0], left[2] + 60) << "the time gone";
    engine::GameObject::Destroy(canvas);
    // One more frame lets the destruction finish while the driver, the platform and the assets
    // still exist.
    driver.RunFrame();
}

}  // namespace
}  // namespace game::Screens
