/*
 * Declares the shelf's view, which sits between the arrow buttons and the container. A button
 * click becomes a Scroll event carrying a direction; the view does not page anything itself, and
 * its owner answers by passing new records to UpdateView.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/EnumNames.h"
#include "game/Care/WashingZone/SoapContainerButton.h"
#include "game/Care/WashingZone/SoapViewCell.h"

namespace game::WashingZone {

// Forward moves the shelf's window one entry towards higher indices, Backward one towards lower.
enum class SoapViewScrollDirection { Forward = 0, Backward = 1 };
ENGINE_ENUM_NAMES(SoapViewScrollDirection, Forward, Backward);

// The shelf's cells and its two paging arrows.
class SoapContainerView final : public engine::Component {
    ENGINE_COMPONENT(SoapContainerView)

public:
    void OnDestroy() override;
    ENGINE_FIELDS(SoapContainerView);

    engine::Event<SoapViewScrollDirection>& Scroll() { return _scroll; }
    // The arrows' clicks raise Scroll while enabled.
    void Enable();
    void Disable();
    void ChangeCellActiveState(bool active);
    void ChangeButtonsActiveState(bool active);
    void UpdateView(const std::vector<SoapViewCellData>& data);
    void ClearCells();
    // Null cells are counted too, so this is the number of positions, not of usable cells.
    int CellCount() const { return static_cast<int>(_cells.size()); }
    // An index outside the list, negative ones included, throws std::out_of_range; a cell that is
    // not set gives null.
    SoapViewCell* Cell(int index) const { return _cells.at(static_cast<std::size_t>(index)).Get(); }
    SoapContainerButton* NextButton() const { return _nextSoapButton.Get(); }
    SoapContainerButton* PrevButton() const { return _prevSoapButton.Get(); }

private:
    void OnNext() { _scroll.Raise(SoapViewScrollDirection::Forward); }
    void OnPrev() { _scroll.Raise(SoapViewScrollDirection::Backward); }

    engine::Ref<SoapContainerButton> _nextSoapButton;
    engine::Ref<SoapContainerButton> _prevSoapButton;
    std::vector<engine::Ref<SoapViewCell>> _cells;
    bool _enabled = false;
    engine::Event<SoapViewScrollDirection> _scroll;
};

}  // namespace game::WashingZone
