#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/Image.h"
#include "game/Hud/UI/Root/Inventory/InventoryCellData.h"
#include "game/Hud/UI/Root/Inventory/InventoryScrollButton.h"
#include "game/Hud/UI/Root/Inventory/InventoryViewCell.h"

namespace game::UI::Root::Inventory {

// The inventory bar: the weapon cell, a row of cells made from a template, two scroll arrows and the
// drag pointer. It draws what its controller gives it, slides in and out, and raises its cells' events.
// While an item is dragged (focus enabled), the pointer entering and leaving the bar sets its focus.
class InventoryView final : public engine::Component,
                            public engine::ui::IPointerEnterHandler,
                            public engine::ui::IPointerExitHandler {
    ENGINE_COMPONENT(InventoryView)

public:
    // The world y of the hidden bar and weapon cell, below the screen.
    static constexpr float HiddenY = -200;
    static constexpr float MoveDuration = 0.25f;
    static constexpr int SCROLL_SHIFT = 1;

    using Done = std::function<void()>;

    // Element 0 goes to the weapon cell, the others to the row (rebuilt when its length differs).
    void UpdateView(const std::vector<InventoryCellData>* data);
    void SetCellData(InventoryViewCell& cell, const InventoryCellData& data);

    // The animations run `done` once when they complete or are killed (a newer one kills the running one).
    void Show(bool withWeaponCell, Done done = {});
    void Hide(bool withWeaponCell, Done done = {});
    void ShowWeaponCell(Done done = {});
    void HideWeaponCell(Done done = {});
    bool IsAnimating() const { return _sequence.IsActive(); }
    // Runs `done` at once when no show or hide runs, else when the running one ends.
    void WhenAnimationEnds(Done done);

    void EnableFocus() { _enabledFocus = true; }
    void DisableFocus();
    void ChangeFocus(bool focused);
    bool IsFocused() const;

    const std::vector<engine::Ref<InventoryViewCell>>& InventoryCells() const noexcept {
        return _inventoryCells;
    }
    InventoryViewCell* WeaponCell() const { return _weaponCell.Get(); }
    engine::ui::Image* InventoryPointer() const { return _inventoryPointer.Get(); }
    // The bar canvas's raycaster: the one set in the template, else the one of the canvas above.
    engine::ui::GraphicRaycaster* Raycaster() const;

    engine::Event<int>& InventoryItemClicked() noexcept { return _inventoryItemClicked; }
    engine::Event<bool>& InventoryFocus() noexcept { return _inventoryFocus; }
    engine::Event<int>& ScrollCellBoard() noexcept { return _scrollCellBoard; }
    engine::Event<int>& ObjectBurned() noexcept { return _objectBurned; }
    engine::Event<int, float>& UpdateBurnTime() noexcept { return _updateBurnTime; }
    engine::Event<>& UnequipWeapon() noexcept { return _unequipWeapon; }

    void Start() override;
    void OnDestroy() override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    ENGINE_FIELDS(InventoryView);

private:
    void InitButtons(int count);
    void Animate(engine::Transform* bar, float barY, engine::Transform* weapon, float weaponY, Done done);
    void RaiseFocusUpdate();
    void HandleCellClicked(InventoryViewCell& cell);
    void HandleObjectBurned(int slot);
    void HandleBurnTime(int slot, float remaining);
    void HandleUnequip();
    void HandleNext();
    void HandlePrevious();
    float ShowY(const engine::Ref<engine::Transform>& point) const;
    engine::Transform* WeaponTransform() const;

    engine::Ref<engine::ui::Image> _inventoryPointer;
    engine::Ref<engine::ui::GraphicRaycaster> _raycaster;
    engine::Ref<engine::GameObject> _cellTemplate;
    engine::Ref<InventoryViewCell> _weaponCell;
    engine::Ref<engine::Transform> _grid;
    engine::Ref<InventoryScrollButton> _prevButton;
    engine::Ref<InventoryScrollButton> _nextButton;
    engine::Ref<engine::Transform> _showBoardPoint;
    engine::Ref<engine::Transform> _showWeaponCellPoint;
    // Where the grid lays out its cells: cell i at i x this step (anchored position).
    engine::Vector2 _cellStep{0, 0};

    engine::Sequence _sequence;
    std::vector<Done> _waiting;
    bool _enabledFocus = false;
    bool _isFocused = false;
    std::vector<engine::Ref<InventoryViewCell>> _inventoryCells;
    bool _cellsBuilt = false;

    engine::Event<int> _inventoryItemClicked;
    engine::Event<bool> _inventoryFocus;
    engine::Event<int> _scrollCellBoard;
    engine::Event<int> _objectBurned;
    engine::Event<int, float> _updateBurnTime;
    engine::Event<> _unequipWeapon;
};

}  // namespace game::UI::Root::Inventory
