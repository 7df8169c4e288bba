/*
 * Checks the raycaster registry against a small scene built in code, with real canvases and
 * simulated pointer positions. The fixture builds two canvases but registers neither raycaster, so
 * the test can ask the same questions before and after registration. It then moves the pointer
 * from the cell to the bare bar and on to the other canvas.
 */
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/Root/Inventory/InventoryView.h"
#include "game/Hud/UI/Root/Inventory/InventoryViewCell.h"

namespace game::UI::UIRaycaster {
namespace {

using Root::Inventory::InventoryView;
using Root::Inventory::InventoryViewCell;

// A 400 x 300 screen: the inventory bar along the bottom (its own canvas and raycaster) with one cell
// at its left end, and another screen's panel on a second canvas in the middle.
class GlobalUIRaycasterTest : public ::testing::Test {
protected:
    // Positions are offsets from the parent's centre. The bar's centre is at (200, 150 - 120) =
    // (200, 30), so it covers x 0 to 400 and y 0 to 60. The cell's centre is at (200 - 170, 30) =
    // (30, 30), so it covers 5 to 55 on both axes.
    GlobalUIRaycasterTest() {
        engine::Screen::SetSize(400, 300);
        engine::InputDriver::Reset();
        engine::GameObject& inventoryCanvas = engine::GameObject::Create("InventoryCanvas");
        inventoryCanvas.AddComponent<engine::ui::Canvas>();
        _inventoryRaycaster = &inventoryCanvas.AddComponent<engine::ui::GraphicRaycaster>();
        engine::GameObject& bar = Box("Bar", inventoryCanvas.GetTransform(), {0, -120}, {400, 60});
        bar.AddComponent<InventoryView>();
        engine::GameObject& cell = Box("Cell", bar.GetTransform(), {-170, 0}, {50, 50});
        _cell = &cell.AddComponent<InventoryViewCell>();

        engine::GameObject& otherCanvas = engine::GameObject::Create("OtherCanvas");
        otherCanvas.AddComponent<engine::ui::Canvas>();
        otherCanvas.AddComponent<engine::ui::GraphicRaycaster>();
        // The panel carries an InventoryViewCell on purpose: a cast that wrongly reached this
        // canvas would find a cell and fail the last checks. It covers x 150 to 250 and y 100 to
        // 200, clear of the bar.
        Box("Panel", otherCanvas.GetTransform(), {0, 0}, {100, 100}).AddComponent<InventoryViewCell>();

        _raycaster = &engine::GameObject::Create("GlobalUIRaycaster").AddComponent<GlobalUIRaycaster>();
        // Runs once the whole tree stands, so that the canvases take in every box before the first
        // cast.
        engine::ui::Canvas::RefreshAll();
    }
    // Screen size and input are static state that outlives the fixture, so both are put back for
    // the tests that follow.
    ~GlobalUIRaycasterTest() override {
        engine::InputDriver::Reset();
        engine::Screen::SetSize(1080, 1920);
    }

    // The plain transform is replaced by a RectTransform before size and position are set, and the
    // Image gives the raycaster a graphic to hit.
    static engine::GameObject& Box(const char* name, engine::Transform& parent, engine::Vector2 position,
                                   engine::Vector2 size) {
        engine::GameObject& object = engine::GameObject::Create(name, &parent);
        auto& rect = object.ReplaceTransform<engine::ui::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        object.AddComponent<engine::ui::Image>();
        return object;
    }

    static void PointAt(float x, float y) {
        engine::InputDriver::BeginFrame();
        engine::InputDriver::Move(x, y);
    }

    // Declared first, so it exists before the constructor body creates any object.
    engine::Runtime _runtime;
    engine::ui::GraphicRaycaster* _inventoryRaycaster = nullptr;
    InventoryViewCell* _cell = nullptr;
    GlobalUIRaycaster* _raycaster = nullptr;
};

TEST_F(GlobalUIRaycasterTest, FindsTheInventoryCellUnderThePointerThroughTheRegisteredRaycaster) {
    PointAt(30, 30);  // over the cell
    // The pointer is already over the cell, so these misses come from the absent registration and
    // not from the position.
    EXPECT_FALSE(_raycaster->IsPointerOnUI(Raycasters::InventoryUIRaycaster));
    EXPECT_EQ(_raycaster->TryFindObjectByRaycast<InventoryViewCell>(Raycasters::InventoryUIRaycaster),
              nullptr);

    _raycaster->SetRaycasterForUI(Raycasters::InventoryUIRaycaster, _inventoryRaycaster);
    EXPECT_TRUE(_raycaster->IsPointerOnUI(Raycasters::InventoryUIRaycaster));
    EXPECT_EQ(_raycaster->TryFindObjectByRaycast<InventoryViewCell>(Raycasters::InventoryUIRaycaster), _cell);

    PointAt(300, 30);  // the bar without a cell
    EXPECT_TRUE(_raycaster->IsPointerOnUI(Raycasters::InventoryUIRaycaster));
    EXPECT_EQ(_raycaster->TryFindObjectByRaycast<InventoryViewCell>(Raycasters::InventoryUIRaycaster),
              nullptr);
    EXPECT_NE(_raycaster->TryFindObjectByRaycast<InventoryView>(Raycasters::InventoryUIRaycaster), nullptr);

    PointAt(200, 150);  // another screen's UI, which the registered raycaster does not see
    EXPECT_FALSE(_raycaster->IsPointerOnUI(Raycasters::InventoryUIRaycaster));
    EXPECT_EQ(_raycaster->TryFindObjectByRaycast<InventoryViewCell>(Raycasters::InventoryUIRaycaster),
              nullptr);
}

}  // namespace
}  // namespace game::UI::UIRaycaster
