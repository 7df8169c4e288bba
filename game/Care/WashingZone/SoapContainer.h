#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Care/WashingZone/IWashingRepository.h"
#include "game/Care/WashingZone/Soap.h"
#include "game/Care/WashingZone/SoapContainerView.h"
#include "game/Care/WashingZone/SoapFactory.h"

namespace game::WashingZone {

// The soap shelf beside the tub: a window of cells onto the stock, paged around it by two arrows. Every
// release of a soap in a wash takes one soap of its kind from the stock when the wash ends.
class SoapContainer final
    : public engine::Uses<engine::Optional<SoapFactory>, engine::Optional<IWashingRepository>>,
      public engine::Component {
    ENGINE_COMPONENT(SoapContainer)

public:
    void OnDestroy() override;
    ENGINE_FIELDS(SoapContainer);

    // At each wash's entry: makes the soaps, fills the cells and stays hidden.
    void Initialize();
    // At each wash's exit: takes the used soaps from the stock and destroys the shelf's soaps.
    void Release();
    void Show();
    void Hide();

    const std::vector<int>& Order() const { return _order; }
    const std::vector<engine::Ref<Soap>>& Soaps() const { return _soaps; }
    bool Active() const { return _active; }
    SoapContainerView* View() const { return _view.Get(); }
    std::size_t UsedCount() const { return _usedSoapTypes ? _usedSoapTypes->size() : 0; }

private:
    void Refresh();
    void OnScroll(SoapViewScrollDirection direction);
    void ShiftForward();
    void ShiftBack();
    void OnSoapUsed(SoapType type);
    void OnSoapPicked();
    void SetSoapsMovable(bool movable);
    void MakeSoap(SoapType type);

    engine::Ref<SoapContainerView> _view;
    std::vector<WashingModelItem>* _soapSet = nullptr;
    std::vector<engine::Ref<Soap>> _soaps;
    std::vector<int> _order;
    bool _active = false;
    bool _initialized = false;
    std::optional<std::vector<SoapType>> _usedSoapTypes;
};

}  // namespace game::WashingZone
