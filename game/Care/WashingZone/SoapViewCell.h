#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Care/WashingZone/Soap.h"
#include "game/Care/WashingZone/SoapPurchasePanel.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game::WashingZone {

class Soap;

// What one shelf cell shows.
struct SoapViewCellData {
    ::game::WashingZone::Soap* Soap = nullptr;
    int Amount = 0;
};

// One cell of the shelf: the draggable soap with its amount, or the buy panel of its kind. Its labels sit
// on the screen over the cell and are shown only while the cell is.
class SoapViewCell final : public engine::Component {
    ENGINE_COMPONENT(SoapViewCell)

public:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    ENGINE_FIELDS(SoapViewCell);

    void SetItem(Soap* soap);
    void SetAmount(int amount);
    void CleanItem();
    void UpdateCellView(bool canUse);

    Soap* CurrentSoap() const { return _currentSoap.Get(); }
    SoapType Type() const;
    SoapPurchasePanel* PurchasePanel() const { return _purchasePanel.Get(); }
    engine::ui::Text* AmountText() const { return _amountText.Get(); }

private:
    void OnPurchaseResult(bool result);
    void ShowLabels(bool show);

    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<engine::ui::Image> _amountPanel;
    engine::Ref<engine::Transform> _soapParent;
    engine::Ref<SoapPurchasePanel> _purchasePanel;
    // The labels' group on the screen, kept over the cell.
    engine::Ref<engine::ui::RectTransform> _labels;
    engine::Ref<Soap> _currentSoap;
};

}  // namespace game::WashingZone
