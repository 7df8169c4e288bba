/*
 * Tests the inventory bar from single cell to whole screen, with real UI components built from
 * JSON templates and fakes in place of the game services. Time moves only when a test runs frames
 * on its runtime, so animations and countdowns advance by known steps. The tests raise the view's
 * and the services' events directly, then look at what the components show, what the fakes
 * recorded and what the controllers report. The first group covers cells, the bar and the view
 * controller; the second covers the screen controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Text.h"
#include "game/Inventory/IInventoryService.h"
#include "game/Screens/InventoryScreenController.h"
#include "game/Screens/InventoryViewController.h"
#include "game/Screens/Testing_test.h"
#include "game/UI/Root/Inventory/InventoryScreen.h"
#include "game/UI/UiTesting_test.h"

namespace game::Screens {
namespace {

using InteractableObjectsBase::StateType;
using UI::Root::Inventory::InventoryCellData;
using UI::Root::Inventory::InventoryScreen;
using UI::Root::Inventory::InventoryView;
using UI::Root::Inventory::InventoryViewCell;

// IS_WEAPON is a placeholder that makes this invalid JSON until Make replaces it. The children
// start inactive, so one that is active later was switched on by the cell.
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

// Builds single cells outside a bar, so that a cell's display and countdown can be tested without
// a view or an inventory.
class InventoryCellTest : public ::testing::Test {
protected:
    InventoryViewCell& Make(bool weapon) {
        std::string json = CELL;
        // The 9 is the length of the placeholder IS_WEAPON; it must change if the placeholder is
        // renamed.
        json.replace(json.find("IS_WEAPON"), 9, weapon ? "true" : "false");
        // The template is stored in the fixture, so it lives until the test ends, even when one
        // test makes several cells.
        _templates.push_back(UI::Testing::TemplateFromJson(weapon ? "Weapon" : "Cell", json));
        engine::GameObject& root = UI::Testing::InstantiateInto(*_templates.back(), _container);
        // Runs one frame before the cell is handed out, so a test that counts frames starts
        // counting after this one.
        _runtime.Frame(FRAME);
        return *root.GetComponent<InventoryViewCell>();
    }
    // Reads the child's own active flag, not whether its parents are active. A wrong child name
    // would dereference null.
    static bool Shown(InventoryViewCell& cell, const char* child) {
        return cell.GetTransform().Find(child)->GetGameObject().ActiveSelf();
    }
    static std::string AmountText(InventoryViewCell& cell) {
        return cell.GetTransform()
            .Find("Amount")
            ->GetGameObject()
            .GetComponent<engine::ui::Text>()
            ->GetText();
    }

    static constexpr float FRAME = 0.02f;
    // Declared first and therefore destroyed last, after the container and the templates.
    engine::Runtime _runtime;
    engine::DiContainer _container;
    std::vector<std::shared_ptr<engine::Template>> _templates;
};

TEST_F(InventoryCellTest, TheCellShowsItsDataByTable) {
    // One row gives the data for a cell and the expected visibility of each child. The expected
    // burning value is checked twice, on the container and on IsBurning.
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
    InventoryCellData wet = one;
    wet.ShowBorder = true;
    InventoryCellData burning = one;
    burning.ShowBurningTimer = true;
    burning.RemainingTime = 3;
    burning.StartTime = 6;
    // The pairs to compare: an amount of 1 shows the item without a number while 2 adds the text
    // "2", and the same single item shows the unequip button in a weapon cell but not in a plain
    // one. An empty weapon slot shows no button either.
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
        // Each row gets a new cell, so nothing left visible by an earlier row can hide a mistake.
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

// Follows one cell through three contents: an item whose time is already out, one with a little
// time left, and one that does not burn. The last must silence the countdown of the one before it.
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
    // UpdateData alone must not report the burn, even with no time left; the report belongs to the
    // next frame.
    EXPECT_TRUE(burned.empty());
    _runtime.Frame(FRAME);
    EXPECT_EQ(burned, std::vector<int>{3});
    EXPECT_FALSE(Shown(cell, "Burning"));
    // A further frame with the same data must not report again, since each report would cost the
    // inventory an item and add a coal.
    _runtime.Frame(FRAME);
    EXPECT_EQ(burned.size(), 1u) << "it burns once";

    data.RemainingTime = 0.05f;
    cell.UpdateData(data);
    _runtime.Frame(FRAME);
    // One report came from the first countdown and one from this frame, which leaves 0.05 - 0.02 =
    // 0.03 seconds.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NEAR(left.back(), 0.03f, 1e-5f);
    InventoryCellData stone;  // the burning item left; a stone that does not burn is shown
    stone.amount = 1;
    stone.inventoryRelatedIndex = 3;
    cell.UpdateData(stone);
    // Five frames make 0.1 seconds, well past the 0.03 that was left, so a countdown still running
    // would have burned by now. Both counts must stay as they were.
    for (int i = 0; i < 5; ++i) {
        _runtime.Frame(FRAME);
    }
    EXPECT_EQ(burned.size(), 1u);
    EXPECT_EQ(left.size(), 2u);
}

// Plays the service and its repository in one object, so Repository returns the fake itself. Calls
// are counted or listed and leave the model alone: deleting a slot does not empty it, and no
// change event follows.
class FakeInventory final : public Inventory::IInventoryService, public Inventory::IInventoryRepository {
public:
    explicit FakeInventory(int slots) { model.Collectables.resize(static_cast<std::size_t>(slots)); }
    IInventoryRepository& Repository() override { return *this; }
    Inventory::InventoryModel& GetInventoryModel() override { return model; }
    engine::Event<const Inventory::InventoryModel&>& OnModelChanged() override { return changed; }
    engine::Event<>& SelectWeapon() override { return select; }
    engine::Event<>& DeselectWeapon() override { return deselect; }
    void ExecuteDeselectWeapon() override { ++deselects; }
    void GetItemFromInventory(int slot) override { taken.push_back(slot); }
    void DeleteItemFromInventory(int slot) override { deleted.push_back(slot); }
    void CreateCoal() override { ++coals; }
    void HandleItemReleased(const Inventory::ViewStatus&, bool) override {}

    Inventory::InventoryModel model;
    engine::Event<const Inventory::InventoryModel&> changed;
    engine::Event<> select, deselect;
    int deselects = 0, coals = 0;
    std::vector<int> taken, deleted;
};

// The bar and the weapon cell share one marker as their shown position, so one expected height
// serves both. It lies at 50, away from the hidden height, which lets the tests tell the two
// states apart.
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

// Builds a bar with its screen and weapon cell but no controller; the tests drive the view
// directly or add a controller of their own.
class InventoryBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        _template = UI::Testing::TemplateFromJson("Inventory", VIEW);
        _root = &UI::Testing::InstantiateInto(*_template, _container);
        // These pointers do not own anything: the components belong to the instantiated object
        // tree.
        _screen = _root->GetComponent<InventoryScreen>();
        _view = _screen->View();
        _runtime.Frame(FRAME);
    }
    float BarY() const { return _view->GetTransform().Position().y; }
    float WeaponY() const { return _view->WeaponCell()->GetTransform().Position().y; }
    void Seconds(float seconds) {
        // The small tolerance absorbs float error in the sum. For 0.3 seconds this runs 15 frames;
        // without it, a sum landing just under 0.3 would add a sixteenth.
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

TEST_F(InventoryBarTest, ShowAndHideMoveTheBarAndTheWeaponCellByTable) {
    const float shown = _root->GetTransform().Find("Shown")->Position().y;
    struct Case {
        const char* what;
        void (*run)(InventoryView&);
        bool barShown, weaponShown;
    };
    // The rows run in order on the same view, and each starts where the last one ended. The fifth,
    // for example, begins with both parts shown and must bring the bar down while the weapon cell
    // stays up, so reordering the rows changes what they prove.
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
        // Lets the move finish before the heights are read; in the middle of the animation neither
        // expected height would match.
        Seconds(0.3f);
        EXPECT_NEAR(BarY(), c.barShown ? shown : InventoryView::HiddenY, 1e-3f);
        EXPECT_NEAR(WeaponY(), c.weaponShown ? shown : InventoryView::HiddenY, 1e-3f);
    }
}

// Interrupts a hide with a show. Whoever waits for the hide must still be released, or they would
// wait for an animation that no longer exists, while listeners must not hear of a hide that was
// never completed.
TEST_F(InventoryBarTest, AShowKillingAHideEndsTheHidesWaitAndReportsVisibilityInOrder) {
    std::vector<bool> visibility;
    _screen->InventoryVisibilityChanged().Add([&](bool visible) { visibility.push_back(visible); });
    bool hideDone = false;
    _screen->HideInventoryAndInvokeUIChangeEvent(true, [&] { hideDone = true; });
    // Stops partway through the hide, which the next check confirms; with the hide already
    // finished there would be nothing to interrupt.
    Seconds(0.1f);
    EXPECT_TRUE(_view->IsAnimating());
    bool waited = false;
    _view->WhenAnimationEnds([&] { waited = true; });
    _screen->ShowInventory(true);
    EXPECT_TRUE(hideDone) << "the killed hide's wait ends at once";
    EXPECT_TRUE(waited);
    EXPECT_EQ(visibility, (std::vector<bool>{true})) << "the cut hide reports nothing";
    EXPECT_TRUE(_screen->InventoryVisible);
    Seconds(0.3f);
    EXPECT_FALSE(_view->IsAnimating());
    // With no animation running, the callback must be called before WhenAnimationEnds returns, not
    // kept for a later animation.
    bool atOnce = false;
    _view->WhenAnimationEnds([&] { atOnce = true; });
    EXPECT_TRUE(atOnce);
}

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
        auto controller = engine::MakeWith<InventoryViewController>(
            std::shared_ptr<InventoryView>(_view, [](InventoryView*) {}), inventory);
        controller->Initialize();
        EXPECT_EQ(inventory->deselects, 1) << "start-up puts a left weapon back";
        for (int direction : c.directions) {
            _view->ScrollCellBoard()(direction);
        }
        EXPECT_EQ(controller->BoardStartIndex(), c.start);
        // A burn report must lead to both a deletion of that slot and one coal, which the checks
        // below verify separately.
        _view->ObjectBurned()(4);
        _view->UnequipWeapon()();
        EXPECT_EQ(inventory->deleted, std::vector<int>{4});
        EXPECT_EQ(inventory->coals, 1);
        EXPECT_EQ(inventory->deselects, 2);
        // The view is shared by all the rows, so a controller that stayed attached would also
        // react to the next row's events.
        controller->Dispose();
        _view->ObjectBurned()(4);
        EXPECT_EQ(inventory->coals, 1) << "no handler after dispose";
    }
}

// CreateCellData is static, so it can be tested on a bare model without a view or a service. Slot
// 4 holds a burning item with half its time left, and slot 12 lies past the nine slots.
TEST(InventoryViewControllerTest, CellDataFollowsTheSlot) {
    Inventory::InventoryModel model;
    model.Collectables.resize(9);
    auto& item = model.Collectables[4];
    item.Item = std::make_shared<Inventory::InventoryItem>();
    item.Item->Name = "Paper";
    item.Item->State = StateType::Burning;
    item.Item->RemainingStateTime = 2;
    item.Item->StateDuration = 4;
    item.Amount = 3;
    const InventoryCellData data = InventoryViewController::CreateCellData(model, 4);
    EXPECT_EQ(data.amount, 3);
    EXPECT_EQ(data.itemName, "Paper");
    EXPECT_EQ(data.condition, "Burning");
    EXPECT_TRUE(data.ShowBorder);
    EXPECT_TRUE(data.ShowBurningTimer);
    EXPECT_FLOAT_EQ(data.RemainingTime, 2);
    EXPECT_FLOAT_EQ(data.StartTime, 4);
    const InventoryCellData outside = InventoryViewController::CreateCellData(model, 12);
    EXPECT_EQ(outside.amount, 0);
    EXPECT_EQ(outside.inventoryRelatedIndex, 12);
}

}  // namespace
}  // namespace game::Screens

namespace game::Screens {
namespace {

// Its interaction completes at once and does not raise the event; the test raises the event itself
// when it wants the bar closed.
class FakeCatInteraction final : public CatInteractionService::ICatInteractionService {
public:
    engine::Event<>& CatInteracted() override { return interacted; }
    engine::Task<> InteractAsync(Factory, CatInteractionService::InteractionArguments) override { co_return; }
    void CancelInteraction() override {}
    engine::Event<> interacted;
};

// Unlike the bar template above, this one has a button, for toggling and as a fly target, and
// names no weapon cell.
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

// Runs the screen controller on a real screen with fake services. The services are shared pointers
// in the fixture, so a test can raise their events and can build a second controller on the same
// ones.
class InventoryScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        _template = UI::Testing::TemplateFromJson("InventoryScreen", SCREEN);
        _root = &UI::Testing::InstantiateInto(*_template, _container);
        _screen = _root->GetComponent<InventoryScreen>();
        _controller = engine::MakeWith<InventoryScreenController>(
            std::shared_ptr<InventoryScreen>(_screen, [](InventoryScreen*) {}), _movement, _locations, _cat);
        // The controller receives the current location while it initializes and hides the bar, so
        // each test starts with that hide under way.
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
    std::shared_ptr<InventoryScreenController> _controller;
};

// Checks the timing of the open flag as well as the triggers: showing sets it at once, hiding
// clears it after the animation. The bar is then reopened for each outside trigger, first a cat
// interaction and then a change of location.
TEST_F(InventoryScreenTest, TheButtonTogglesTheBarAndInteractionsAndLocationsCloseIt) {
    Seconds(0.3f);  // the start-up hide
    EXPECT_FALSE(_controller->IsInventoryOpen());
    _screen->OnInventoryButtonClicked()();
    EXPECT_TRUE(_controller->IsInventoryOpen()) << "visible before the animation";
    _screen->OnInventoryButtonClicked()();
    EXPECT_TRUE(_controller->IsInventoryOpen()) << "hidden only after the animation";
    Seconds(0.3f);
    EXPECT_FALSE(_controller->IsInventoryOpen());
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
    // An assertion that ends the test here, because calling an empty function below would throw.
    ASSERT_TRUE(_movement->target);
    engine::GameObject& item = engine::GameObject::Create("Item");
    EXPECT_EQ(_movement->target(item.GetTransform()), _screen->InventoryButtonTransform());
    _screen->ShowInventory(true);
    // No cells built in this bar: the button again.
    EXPECT_EQ(_movement->target(item.GetTransform()), _screen->InventoryButtonTransform());

    // Another controller's function (the screen pushed again) stays when this one goes.
    auto other = engine::MakeWith<InventoryScreenController>(
        std::shared_ptr<InventoryScreen>(_screen, [](InventoryScreen*) {}), _movement, _locations, _cat);
    // Initializing the second controller replaces the stored function, so disposing the first must
    // leave it alone. Disposing the second, its owner, must then clear it.
    other->Initialize();
    _controller->Dispose();
    EXPECT_TRUE(_movement->target) << "not this controller's any more";
    other->Dispose();
    EXPECT_FALSE(_movement->target) << "cleared: no flight calls into a destroyed controller";
}

}  // namespace
}  // namespace game::Screens
