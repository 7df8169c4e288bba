// The inventory bar while an item is dragged: the cells it marks, the pointer icon, what a release hands
// to the inventory, the hold that opens the bar, where collected items fly, and a burn that leaves coal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "game/Hud/Screens/InventoryScreenController.h"
#include "game/Hud/Screens/InventoryViewController.h"
#include "game/Hud/Screens/Testing_test.h"
#include "game/Hud/UI/Root/Inventory/InventoryScreen.h"
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Player/CameraRelated/Services/CameraStateService.h"
#include "game/World/Inventory/ICollectableItemPicker.h"
#include "game/World/Inventory/InventoryRepository.h"
#include "game/World/Inventory/InventoryService.h"
#include "game/World/ObjectsRestore/RecordingRestoreService_test.h"

namespace game::Screens {
namespace {

using CameraRelated::Services::CameraState;
using Inventory::ItemPickerPlaceType;
using Inventory::ViewStatus;
using UI::Root::Inventory::InventoryScreen;
using UI::Root::Inventory::InventoryView;
using UI::Root::Inventory::InventoryViewCell;

// A world object carrying a collectable, for the flights into the inventory.
class CollectableProp final : public engine::Component, public Inventory::ICollectable {
    ENGINE_COMPONENT(CollectableProp)

public:
    std::string GetCollectableName() const override { return name; }
    // Set by the test after the component is added and before anything asks for a flight target.
    std::string name;
};

// A 400 x 300 screen. The bar lies at the bottom (x 0..400, y 10..90) with its six cells of 50 x 50
// centred at x = 50 + 60 i, y = 50; the weapon cell sits above its left end, centred at (30, 150).
// The cells are copies of the prototype, which is outside the canvas.
constexpr const char* SCENE = R"({
  "name": "Root",
  "children": [
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"},
      {"type": "InventoryScreen", "fields": {"_inventoryView": {"ref": "Canvas/Bar", "component": "InventoryView"},
        "_inventoryButton": {"ref": "Canvas/Button", "component": "Button"}}}],
     "children": [
      {"name": "Button", "components": [{"type": "RectTransform", "fields": {"_anchoredPosition": {"x": 170, "y": 120}, "_sizeDelta": {"x": 40, "y": 40}}}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Shown", "components": [{"type": "RectTransform", "fields": {"_anchoredPosition": {"x": 0, "y": -100}}}]},
      {"name": "WeaponShown", "components": [{"type": "RectTransform", "fields": {"_anchoredPosition": {"x": -170, "y": 0}}}]},
      {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"_anchoredPosition": {"x": 0, "y": -100}, "_sizeDelta": {"x": 400, "y": 80}}},
        {"type": "Image"},
        {"type": "InventoryView", "fields": {"_inventoryPointer": {"ref": "Canvas/Bar/Pointer", "component": "Image"},
          "_cellTemplate": "Prototype", "_weaponCell": {"ref": "Canvas/Weapon", "component": "InventoryViewCell"},
          "_grid": "Canvas/Bar/Grid", "_showBoardPoint": "Canvas/Shown", "_showWeaponCellPoint": "Canvas/WeaponShown",
          "_cellStep": {"x": 60, "y": 0}}}],
       "children": [
        {"name": "Grid", "components": [{"type": "RectTransform", "fields": {"_anchoredPosition": {"x": -150, "y": 0}}}]},
        {"name": "Pointer", "active": false, "components": [{"type": "RectTransform", "fields": {"_sizeDelta": {"x": 40, "y": 40}}}, {"type": "Image", "fields": {"_raycastTarget": false}}]}
       ]},
      {"name": "Weapon", "components": [{"type": "RectTransform", "fields": {"_anchoredPosition": {"x": -170, "y": 0}, "_sizeDelta": {"x": 40, "y": 40}}},
        {"type": "Image"},
        {"type": "InventoryViewCell", "fields": {"_isWeaponCell": true, "_background": "Canvas/Weapon/Background",
          "_highlightBack": "Canvas/Weapon/Highlight", "_highlightArrow": "Canvas/Weapon/Highlight/Arrow"}}],
       "children": [
        {"name": "Background", "components": [{"type": "RectTransform"}]},
        {"name": "Highlight", "active": false, "components": [{"type": "RectTransform"}], "children": [
          {"name": "Arrow", "active": false, "components": [{"type": "RectTransform"}]}]}
       ]}
     ]},
    {"name": "Prototype", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": {"x": 50, "y": 50}}}, {"type": "Image"},
      {"type": "InventoryViewCell", "fields": {"_background": "Prototype/Background", "_highlightBack": "Prototype/Highlight",
        "_highlightArrow": "Prototype/Highlight/Arrow"}}],
     "children": [
      {"name": "Background", "components": [{"type": "RectTransform"}]},
      {"name": "Highlight", "active": false, "components": [{"type": "RectTransform"}], "children": [
        {"name": "Arrow", "active": false, "components": [{"type": "RectTransform"}]}]}
     ]}
  ]
})";

// Puts the real inventory view and its two controllers over a fake bag, picker, movement and cat.
// Build and TearDown can run many times within one test, which is how the tables give each row a
// fresh scene.
class InventoryDragTest : public ::testing::Test {
protected:
    InventoryDragTest() {
        // Matches the size the scene is laid out for, so pointer coordinates in the tests are the
        // scene's own. The size is global, which is why the destructor sets another one for
        // whatever runs next.
        engine::Screen::SetSize(400, 300);
        engine::InputDriver::Reset();
    }
    ~InventoryDragTest() override {
        // Normally the test framework has called TearDown already, and this second call returns at
        // its first check.
        TearDown();
        engine::InputDriver::Reset();
        engine::Screen::SetSize(1080, 1920);
    }

    // The bar over a bag of `slots` slots; `items` go in before the bar draws.
    // `service` replaces the recording bag for both controllers.
    void Build(int slots, const std::vector<std::pair<int, std::string>>& items = {},
               std::shared_ptr<Inventory::IInventoryService> service = nullptr) {
        // Always made anew, so the releases and taken slots recorded in it belong to the current
        // Build. When a service is given, the controllers get that one and this bag stays
        // unconnected.
        _inventory = std::make_shared<Testing::FakeInventory>(slots);
        for (const auto& [slot, name] : items) {
            _inventory->Put(slot, name, 1);
        }
        _template = UI::Testing::TemplateFromJson("DragScene", SCENE);
        _root = &UI::Testing::InstantiateInto(*_template, _container);
        _screen = _root->GetTransform().Find("Canvas")->GetGameObject().GetComponent<InventoryScreen>();
        _view = _screen->View();
        _raycaster = &engine::GameObject::Create("GlobalUIRaycaster")
                          .AddComponent<UI::UIRaycaster::GlobalUIRaycaster>();
        std::shared_ptr<Inventory::IInventoryService> bag = service ? service : _inventory;
        // The view, the screen and the raycaster belong to the scene, so they are lent without
        // ownership. Both controllers must receive the same bag, or the bar and the flights would
        // work from different contents.
        _viewController = engine::MakeWith<InventoryViewController>(Borrow(_view), bag, _picker, _camera,
                                                                    Borrow(_raycaster), nullptr, nullptr);
        _viewController->Initialize();
        _screenController = engine::MakeWith<InventoryScreenController>(Borrow(_screen), _movement,
                                                                        _locations, _cat, bag, _picker);
        _screenController->Initialize();
        Frame();
        Seconds(0.3f);  // the start-up hide
    }
    // The inventory button opens the bar.
    void Open() {
        // Raises the button's event directly, without a pointer press, then waits 15 frames for
        // the bar to move.
        _screen->OnInventoryButtonClicked()();
        Seconds(0.3f);
    }
    void TearDown() override {
        // Nothing has been built, or it has been taken down already: the tables call TearDown
        // themselves and the framework calls it once more.
        if (!_viewController) {
            return;
        }
        // The controllers go before the scene objects, because their borrowed pointers do not keep
        // those alive.
        _viewController->Dispose();
        _screenController->Dispose();
        _viewController.reset();
        _screenController.reset();
        engine::GameObject::Destroy(*_root);
        engine::GameObject::Destroy(_raycaster->GetGameObject());
        Frame();
    }
    template <class T>
    static std::shared_ptr<T> Borrow(T* object) {
        // The empty deleter leaves the object to the scene. The pointer must not be used after the
        // object has been destroyed.
        return std::shared_ptr<T>(object, [](T*) {});
    }
    void Frame() {
        engine::ui::Canvas::RefreshAll();
        _runtime.Frame(FRAME);
    }
    void Seconds(float seconds) {
        // Runs one frame per 0.02 s. The small tolerance keeps summed rounding errors from adding
        // a frame: for 0.3 s the sum after 15 steps may be a hair below 0.3, and the loop still
        // stops there.
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) {
            Frame();
        }
    }
    static void PointAt(float x, float y) {
        // Changes only the input state. No frame runs here, so the controllers see the new
        // position when the test next steps a frame or releases the item.
        engine::InputDriver::BeginFrame();
        engine::InputDriver::Move(x, y);
    }
    void Hover(bool over) {
        // Calls the view's handlers directly with empty event data, so focus can be switched
        // independently of where PointAt has put the pointer.
        engine::ui::PointerEventData data;
        if (over) {
            _view->OnPointerEnter(data);
        } else {
            _view->OnPointerExit(data);
        }
    }
    // The slots of the six cells that are marked, and whether the weapon cell is.
    std::vector<int> Marked() const {
        std::vector<int> slots;
        for (const auto& ref : _view->InventoryCells()) {
            if (Highlighted(*ref.Get())) {
                // This is the slot number in the bag. With slot 0 for the weapon, the six cells of
                // an unscrolled bar report 1 to 6.
                slots.push_back(ref.Get()->CellRelativeIndex());
            }
        }
        return slots;
    }
    static bool Highlighted(InventoryViewCell& cell) {
        return cell.GetTransform().Find("Highlight")->GetGameObject().ActiveSelf();
    }
    static bool ArrowShown(InventoryViewCell& cell) {
        // The arrow lies inside the highlight but has a flag of its own, so a marked cell can be
        // told apart with and without it.
        return cell.GetTransform().Find("Highlight/Arrow")->GetGameObject().ActiveSelf();
    }
    engine::GameObject& Pointer() const { return _view->InventoryPointer()->GetGameObject(); }

    // Fifty frames a second. The waits in the tests are multiples of this step, so they come out
    // as whole frames.
    static constexpr float FRAME = 0.02f;
    engine::Runtime _runtime;
    engine::DiContainer _container;
    std::shared_ptr<engine::Template> _template;
    engine::GameObject* _root = nullptr;
    InventoryScreen* _screen = nullptr;
    InventoryView* _view = nullptr;
    UI::UIRaycaster::GlobalUIRaycaster* _raycaster = nullptr;
    std::shared_ptr<Testing::FakeInventory> _inventory;
    // These doubles and the camera service live for the whole test and are shared by every Build
    // in it, unlike the bag. A test that counts their records must allow for earlier calls.
    std::shared_ptr<Testing::FakePicker> _picker = std::make_shared<Testing::FakePicker>();
    std::shared_ptr<CameraRelated::Services::CameraStateService> _camera =
        std::make_shared<CameraRelated::Services::CameraStateService>();
    std::shared_ptr<Testing::FakeMovement> _movement = std::make_shared<Testing::FakeMovement>();
    std::shared_ptr<Testing::FakeLocations> _locations = std::make_shared<Testing::FakeLocations>();
    std::shared_ptr<Testing::FakeCatInteraction> _cat = std::make_shared<Testing::FakeCatInteraction>();
    std::shared_ptr<InventoryViewController> _viewController;
    std::shared_ptr<InventoryScreenController> _screenController;
};

TEST_F(InventoryDragTest, ADraggedItemMarksItsStackOrEveryEmptyCellByTable) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> bag;
        const char* dragged;
        std::vector<int> marked;
        bool weaponMarked;
    };
    // Seven slots are the weapon slot 0 and bar slots 1 to 6. With Sock in 2 and Key in 4, a
    // dragged Bone may go to 1, 3, 5, 6 or the weapon cell, while a dragged Key may only join slot
    // 4.
    const std::vector<Case> cases = {
        {"a new kind: every empty cell and the empty weapon cell",
         {{2, "Sock"}, {4, "Key"}},
         "Bone",
         {1, 3, 5, 6},
         true},
        {"a kind with a stack: only its cell", {{2, "Sock"}, {4, "Key"}}, "Key", {4}, false},
        {"a new kind with a weapon held: the weapon cell is not empty",
         {{0, "Slingshot"}, {3, "Sock"}},
         "Bone",
         {1, 2, 4, 5, 6},
         false},
        {"a stack in the weapon slot: no cell", {{0, "Slingshot"}}, "Slingshot", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(7, c.bag);
        // No frame runs between the pick and the checks, so the marks and the pointer icon must
        // appear in the pick itself. The bar has not been opened either.
        _picker->Pick(c.dragged);
        EXPECT_EQ(Marked(), c.marked);
        EXPECT_EQ(Highlighted(*_view->WeaponCell()), c.weaponMarked);
        for (const auto& ref : _view->InventoryCells()) {
            InventoryViewCell& cell = *ref.Get();
            // The arrow belongs to empty cells only: a cell marked because it holds the matching
            // stack is highlighted without one.
            EXPECT_EQ(ArrowShown(cell), Highlighted(cell) && cell.Amount == 0) << cell.CellRelativeIndex();
            // Compared in both directions, so an animation left running on a hidden arrow fails as
            // well.
            EXPECT_EQ(cell.IsArrowAnimating(), ArrowShown(cell)) << cell.CellRelativeIndex();
        }
        EXPECT_TRUE(Pointer().ActiveSelf()) << "the pointer icon shows";
        _picker->Release(false);
        EXPECT_EQ(Marked(), std::vector<int>{}) << "a release clears the marks";
        EXPECT_FALSE(Highlighted(*_view->WeaponCell()));
        EXPECT_FALSE(Pointer().ActiveSelf());
        TearDown();
    }
}

TEST_F(InventoryDragTest, AReleaseHandsTheInventoryWhatTheBarSawByTable) {
    struct Case {
        const char* what;
        int slots;
        int scroll;
        int takenFrom;  // -1: a world item
        float x, y;
        bool byClick;
        ViewStatus expected;
    };
    // The expected triple is focus, slot under the pointer and slot the item came from, with -1
    // for none. Cells are 50 wide and 60 apart, so x = 170 is the centre of the third, and x = 80
    // falls in the gap between 75 and 85: focused, but no slot. The weapon cell counts as focused
    // although it lies outside the bar.
    const std::vector<Case> cases = {
        {"world item on the cell of slot 3", 7, 0, -1, 170, 50, false, {true, 3, -1}},
        {"world item on the bar between cells", 7, 0, -1, 80, 50, false, {true, -1, -1}},
        {"world item off the bar, a tap", 7, 0, -1, 200, 250, true, {false, -1, -1}},
        {"world item off the bar, a drop", 7, 0, -1, 200, 250, false, {false, -1, -1}},
        {"world item on the weapon cell", 7, 0, -1, 30, 150, false, {true, 0, -1}},
        {"bar item from slot 4 back on the bar", 7, 0, 4, 80, 50, false, {true, -1, 4}},
        {"bar item from slot 4 onto slot 1", 7, 0, 4, 50, 50, false, {true, 1, 4}},
        {"bar item from slot 2 into the world", 7, 0, 2, 200, 250, false, {false, -1, 2}},
        {"a scrolled window: the first cell shows slot 2", 9, 1, -1, 50, 50, false, {true, 2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.slots, {{1, "Sock"}, {2, "Key"}, {4, "Bone"}});
        Open();
        for (int i = 0; i < c.scroll; ++i) {
            // One step moves the window by one slot: with nine slots the first cell then shows
            // slot 2 instead of 1.
            _view->ScrollCellBoard()(1);
        }
        if (c.takenFrom >= 0) {
            // The centre of the slot's cell in an unscrolled bar: slot 4 gives 50 + 60 * 3 = 230.
            // No row combines a scroll with an item taken from the bar.
            PointAt(50 + 60.0f * static_cast<float>(c.takenFrom - 1), 50);
            _view->InventoryItemClicked()(c.takenFrom);
            // The camera is locked by the tap on the cell, before the picker reports any item.
            EXPECT_EQ(_camera->CurrentCameraState().Value(), CameraState::LOCK_SCROLLING);
            EXPECT_EQ(_inventory->taken, std::vector<int>{c.takenFrom});
            // The pick is raised by hand after the bag has recorded the take. The name is Bone
            // whichever slot was tapped, as only slot numbers matter here.
            _picker->Pick("Bone", ItemPickerPlaceType::Inventory);
        } else {
            _picker->Pick("Crate");
        }
        Frame();
        // No hover event is sent and no frame runs before the release, so the status must come
        // from the pointer's position at that moment.
        PointAt(c.x, c.y);
        _picker->Release(c.byClick);
        ASSERT_EQ(_inventory->releases.size(), 1u);
        const ViewStatus& status = _inventory->releases[0];
        EXPECT_EQ(status.IsFocused, c.expected.IsFocused);
        EXPECT_EQ(status.IndexOfSelected, c.expected.IndexOfSelected);
        EXPECT_EQ(status.IndexOfLastUsed, c.expected.IndexOfLastUsed);
        EXPECT_EQ(_inventory->clicks[0], c.byClick);
        // The lock must end with the release, wherever the item was dropped.
        EXPECT_EQ(_camera->CurrentCameraState().Value(), CameraState::DEFAULT);
        EXPECT_FALSE(_view->IsFocused());
        EXPECT_FALSE(Pointer().ActiveSelf());
        TearDown();
    }
}

// Follows one drag through entering the bar, moving over it, leaving it and losing the item, with
// the picker's visibility calls as the record: one false on entering, one true on leaving.
TEST_F(InventoryDragTest, OverTheBarTheItemShrinksAwayAndThePointerIconFollowsTheFinger) {
    Build(7, {{2, "Sock"}});
    Open();
    engine::Transform& pointer = Pointer().GetTransform();
    _picker->Pick("Sock");
    PointAt(120, 40);
    Frame();
    EXPECT_TRUE(_picker->visibility.empty()) << "not focused yet";
    EXPECT_NE(pointer.Position().x, 120.0f) << "the icon follows only over the bar";

    Hover(true);
    EXPECT_EQ(_picker->visibility, std::vector<bool>{false});
    // Waits for the scale change to finish, with 0.05 s to spare. The icon ends at 0.5 over the
    // bar and at 0.01 after leaving it.
    Seconds(InventoryViewController::HANDLE_FOCUS_DURATION + 0.05f);
    EXPECT_NEAR(pointer.LocalScale().x, 0.5f, 1e-3f);
    PointAt(140, 60);
    Frame();
    EXPECT_NEAR(pointer.Position().x, 140.0f, 1e-3f);
    EXPECT_NEAR(pointer.Position().y, 60.0f, 1e-3f);

    Hover(false);
    EXPECT_EQ(_picker->visibility, (std::vector<bool>{false, true}));
    Seconds(InventoryViewController::HANDLE_FOCUS_DURATION + 0.05f);
    EXPECT_NEAR(pointer.LocalScale().x, 0.01f, 1e-3f);
    // The finger goes far from the bar, yet the icon must keep x = 140 from its last frame there.
    PointAt(300, 250);
    Frame();
    EXPECT_NEAR(pointer.Position().x, 140.0f, 1e-3f) << "off the bar it stays";

    _picker->destroyed();  // the dragged item burned in the world
    EXPECT_FALSE(Pointer().ActiveSelf());
    EXPECT_TRUE(Marked().empty());
    EXPECT_TRUE(_inventory->releases.empty()) << "nothing to place";
    EXPECT_EQ(_camera->CurrentCameraState().Value(), CameraState::DEFAULT);
    // Counted only after the item is lost, so the comparison below sees nothing but calls caused
    // by the new hover.
    const std::size_t calls = _picker->visibility.size();
    Hover(true);
    EXPECT_FALSE(_view->IsFocused());
    EXPECT_EQ(_picker->visibility.size(), calls) << "no drag: hovering changes nothing";
}

TEST_F(InventoryDragTest, HoldingADraggedItemOpensTheBarUntilItsReleaseAndATapNeverOpensIt) {
    Build(7);
    ASSERT_FALSE(_screenController->IsInventoryOpen());

    _picker->Pick("Crate");
    // Ten frames make 200 ms, short of the 250 ms hold. The four frames further down bring it to
    // 280 ms, just past it.
    Seconds(0.2f);
    EXPECT_FALSE(_screenController->IsInventoryOpen());
    Seconds(0.08f);
    EXPECT_TRUE(_screenController->IsInventoryOpen()) << "after 250 ms";
    EXPECT_TRUE(_screenController->OpenedByPicker());
    _picker->Release(false);
    Seconds(0.3f);
    EXPECT_FALSE(_screenController->IsInventoryOpen()) << "closed again by the release";

    _picker->Pick("Crate");
    Seconds(0.1f);
    _picker->Release(true);  // a tap
    // Together with the 100 ms before the tap this goes well beyond 250 ms, so a timer that
    // survived the release would have opened the bar by now.
    Seconds(0.5f);
    EXPECT_FALSE(_screenController->IsInventoryOpen());

    _picker->Pick("Crate");  // an item from the bar, released before the hold ends (never a tap)
    Seconds(0.1f);
    _picker->Release(false);
    Seconds(0.5f);
    EXPECT_FALSE(_screenController->IsInventoryOpen()) << "nothing held any more when the time is up";

    _picker->Pick("Crate");  // taken from the bar and put back at once, then the next item grabbed
    Seconds(0.1f);
    _picker->Release(false);
    Seconds(0.1f);
    _picker->Pick("Crate");
    // Counted from the first pick, its release comes at 100 ms, the second pick at 200 and this
    // check at 300. The first hold's 250 ms are over, but the second hold is only 100 ms old. The
    // next wait takes it to 280.
    Seconds(0.1f);
    EXPECT_FALSE(_screenController->IsInventoryOpen()) << "the first hold's time counts for nothing now";
    Seconds(0.18f);
    EXPECT_TRUE(_screenController->IsInventoryOpen()) << "250 ms of this hold";
    _picker->Release(false);
    Seconds(0.3f);
    EXPECT_FALSE(_screenController->IsInventoryOpen());

    _screen->OnInventoryButtonClicked()();
    Seconds(0.3f);
    _picker->Pick("Crate");
    // Longer than the hold time, so the picker's timer runs out while the bar is already open. The
    // release must not then treat the bar as opened by the drag.
    Seconds(0.4f);
    _picker->Release(false);
    Seconds(0.3f);
    EXPECT_TRUE(_screenController->IsInventoryOpen()) << "opened by the button: stays through a drag";
}

TEST_F(InventoryDragTest, ItemsFlyToTheirStackTheFirstEmptyCellOrTheButtonByTable) {
    struct Case {
        const char* what;
        int slots;
        std::vector<std::pair<int, std::string>> bag;
        bool open;
        const char* item;
        const char* target;  // a cell by its slot ("3"), or "button"
    };
    // Only cells the open bar shows can be a target; otherwise the item flies to the button. Sock
    // and Key in slots 1 and 2 send a Bone to slot 3, although slot 0 is empty too: the weapon
    // cell takes no flights, unlike the marks of a drag. With nine slots the unscrolled window
    // ends at slot 6, so a stack in slot 8 is out of sight.
    const std::vector<Case> cases = {
        {"bar closed", 7, {{2, "Sock"}}, false, "Sock", "button"},
        {"its stack is shown", 7, {{2, "Sock"}}, true, "Sock", "2"},
        {"a new kind: the first empty cell", 7, {{1, "Sock"}, {2, "Key"}}, true, "Bone", "3"},
        {"a new kind, the bag full",
         7,
         {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}, {6, "F"}},
         true,
         "Bone",
         "button"},
        {"its stack in the weapon slot", 7, {{0, "Slingshot"}}, true, "Slingshot", "button"},
        {"its stack outside the window", 9, {{8, "Sock"}}, true, "Sock", "button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.slots, c.bag);
        if (c.open) {
            Open();
        }
        engine::GameObject& prop = engine::GameObject::Create("Prop");
        prop.AddComponent<CollectableProp>().name = c.item;
        // Asks for the destination directly instead of playing a flight, so no frames are needed
        // before the check.
        engine::Transform* target = _movement->target(prop.GetTransform());
        if (std::string(c.target) == "button") {
            EXPECT_EQ(target, _screen->InventoryButtonTransform());
        } else {
            ASSERT_NE(target, nullptr);
            const InventoryViewCell* cell = target->GetGameObject().GetComponent<InventoryViewCell>();
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->CellRelativeIndex(), std::stoi(c.target));
        }
        TearDown();
        // The prop was created outside the scene, so TearDown does not remove it.
        engine::GameObject::Destroy(prop);
    }
}

// The real bag under the bar: a burning item counts down in its cell, its time left is written back, and
// when it burns it leaves one coal, which a second burned item joins.
TEST_F(InventoryDragTest, AnItemThatBurnsInTheBarBecomesCoal) {
    auto states = engine::MakeWith<InteractableObjectsBase::PersistentStatesRepository>(
        std::make_shared<InteractableObjectsBase::StatesConfig>());
    auto repository = engine::MakeWith<Inventory::InventoryRepository>(
        nullptr, std::make_shared<ObjectsRestore::Testing::RecordingRestoreService>(), states, nullptr);
    auto bag = engine::MakeWith<Inventory::InventoryService>(repository, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Writes a burning item straight into the repository's model. This has to happen before Build,
    // so that the bar finds it during its start-up frames.
    auto burning = [&](int slot, float left) {
        auto& data = repository->GetInventoryModel().Collectables[static_cast<std::size_t>(slot)];
        data.Item = std::make_shared<Inventory::InventoryItem>();
        data.Item->Name = "Paper";
        data.Item->State = InteractableObjectsBase::StateType::Burning;
        data.Item->RemainingStateTime = left;
        data.Item->StateDuration = 5;
        data.Amount = 1;
    };
    // Build runs for about 0.32 s: the first item burns out within that time, the second outlasts
    // it.
    burning(2, 0.1f);
    burning(5, 0.6f);
    Build(7, {}, bag);  // the stand-ins' frame pictures: none, so the frame is left out
    // A reference to the live model, so the later checks see each change without fetching it
    // again.
    const auto& slots = repository->GetInventoryModel().Collectables;
    ASSERT_TRUE(slots[5].Item);
    // Build spends one frame of 0.02 s and then 0.3 s, which leaves about 0.28 s. The tolerance
    // allows for a frame more or less.
    EXPECT_NEAR(slots[5].Item->RemainingStateTime, 0.6f - 0.32f, 0.03f) << "the time left is written back";
    // Slot 2 burned during the start-up frames: its coal went to the first free slot.
    ASSERT_TRUE(slots[1].Item);
    EXPECT_EQ(slots[1].Item->Name, "Coal");
    EXPECT_EQ(slots[1].Amount, 1);
    EXPECT_FALSE(slots[2].Item) << "the burned item left its slot";
    // Cell 0 of the unscrolled bar shows slot 1, just as cell 4 in the last check shows slot 5.
    EXPECT_EQ(_view->InventoryCells()[0].Get()->Amount, 1) << "the bar shows the coal";
    // Longer than the 0.28 s the second item has left, so it burns out during this wait.
    Seconds(0.4f);
    EXPECT_FALSE(slots[5].Item);
    EXPECT_EQ(slots[1].Amount, 2) << "the second coal joins the stack";
    EXPECT_FALSE(_view->InventoryCells()[4].Get()->IsBurning());
}

}  // namespace
}  // namespace game::Screens
