/*
 * Runs the soap shelf for one wash. Initialize makes one soap per stock entry and opens a window
 * of indices, _order, onto them; Refresh draws that window into the view's cells, and the scroll
 * handlers rotate it. Picking a soap up freezes paging, and letting it go records its type; the
 * stock is charged only in Release, which also undoes the subscriptions. _soaps runs parallel to
 * the repository's item list, so one index from _order serves both.
 */
#include "game/Care/WashingZone/SoapContainer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::WashingZone {

void SoapContainer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_view), engine::Required);
}

void SoapContainer::MakeSoap(SoapType type) {
    Soap* soap = nullptr;
    if (auto factory = Get<SoapFactory>()) {
        soap = factory->CreateSoap(type, _view ? &_view->GetTransform() : &GetTransform());
    }
    if (soap) {
        soap->GetGameObject().SetActive(false);
        soap->OnUse().Add(this, &SoapContainer::OnSoapUsed);
        soap->SoapPicked().Add(this, &SoapContainer::OnSoapPicked);
        soap->SetMovableState(true);
    }
    // A failed soap is stored as null, not skipped. Dropping it would shift the later soaps
    // against the stock entries and show them with the wrong amounts.
    _soaps.emplace_back(soap);
}

void SoapContainer::Initialize() {
    auto repository = Get<IWashingRepository>();
    if (!repository) {
        engine::Log::Warning("SoapContainer: no soap stock; the shelf stays empty");
        return;
    }
    // A repeated Initialize first closes the previous wash, which charges its used soaps and keeps
    // handlers and soap objects from doubling.
    if (_initialized) {
        Release();
    }
    _initialized = true;
    repository->OnModelChange().Add(this, &SoapContainer::Refresh);
    _usedSoapTypes.emplace();
    _soapSet = &repository->GetModelItems();
    _order.clear();
    _soaps.clear();
    for (const WashingModelItem& item : *_soapSet) {
        MakeSoap(item.SoapType);
    }
    // The window starts at the first entries, as many as there are cells or soaps, whichever is
    // fewer: 3 cells and 5 soaps give 0, 1, 2, while 3 cells and 2 soaps give 0, 1.
    const int cells = _view ? _view->CellCount() : 0;
    for (int i = 0; i < cells && i < static_cast<int>(_soaps.size()); ++i) {
        _order.push_back(i);
    }
    Refresh();
    if (_view) {
        _view->Scroll().Add(this, &SoapContainer::OnScroll);
        _view->ChangeCellActiveState(true);
        _view->ChangeButtonsActiveState(true);
        _view->Enable();
    }
    _active = true;
    Hide();
}

void SoapContainer::Refresh() {
    if (!_initialized || !_soapSet) {
        return;
    }
    // Every soap is switched off first, so one that has just left the window does not stay
    // visible.
    for (const engine::Ref<Soap>& soap : _soaps) {
        if (soap) {
            engine::Tweens::Kill(&soap->GetTransform(), true);
            soap->GetGameObject().SetActive(false);
        }
    }
    if (!_view) {
        return;
    }
    // There is one record per cell, even past the end of _order; those extra records keep their
    // defaults. Amounts are read from the stock afresh, while the soaps stay those made by
    // Initialize.
    std::vector<SoapViewCellData> data(static_cast<std::size_t>(_view->CellCount()));
    for (std::size_t i = 0; i < data.size() && i < _order.size(); ++i) {
        const auto index = static_cast<std::size_t>(_order[i]);
        data[i].Soap = index < _soaps.size() ? _soaps[index].Get() : nullptr;
        data[i].Amount = index < _soapSet->size() ? (*_soapSet)[index].Amount : 0;
    }
    _view->UpdateView(data);
}

void SoapContainer::OnScroll(SoapViewScrollDirection direction) {
    // Paging makes sense only when some soap is outside the window, and it is blocked between
    // OnSoapPicked and OnSoapUsed.
    if (!_view || _view->CellCount() >= static_cast<int>(_soaps.size()) || !_active) {
        return;
    }
    if (direction == SoapViewScrollDirection::Backward) {
        ShiftBack();
    } else {
        ShiftForward();
    }
    Refresh();
}

void SoapContainer::ShiftForward() {
    if (_order.empty()) {
        return;
    }
    const int entries = static_cast<int>(_soapSet->size());
    int a = _order.front();
    std::vector<int> order;
    // Counts up from the old first index and wraps to 0 at the end. With 5 entries, 0, 1, 2
    // becomes 1, 2, 3, and 3, 4, 0 becomes 4, 0, 1.
    for (int i = 0; i < _view->CellCount(); ++i) {
        a = a + 1 < entries ? a + 1 : 0;
        order.push_back(a);
    }
    _order = std::move(order);
}

void SoapContainer::ShiftBack() {
    if (_order.empty()) {
        return;
    }
    const int entries = static_cast<int>(_soapSet->size());
    int n = _order.back();
    std::vector<int> order;
    // Counts down from the old last index, so the new window comes out back to front and is
    // reversed below. With 5 entries, 0, 1, 2 yields 1, 0, 4 and ends as 4, 0, 1.
    for (int i = 0; i < _view->CellCount(); ++i) {
        n = n - 1 >= 0 ? n - 1 : entries - 1;
        order.push_back(n);
    }
    std::reverse(order.begin(), order.end());
    _order = std::move(order);
}

void SoapContainer::SetSoapsMovable(bool movable) {
    for (const engine::Ref<Soap>& soap : _soaps) {
        if (soap) {
            soap->SetMovableState(movable);
        }
    }
}

void SoapContainer::OnSoapUsed(SoapType type) {
    _active = true;
    SetSoapsMovable(true);
    // Repeats are kept: the same kind used twice is charged twice.
    if (_usedSoapTypes) {
        _usedSoapTypes->push_back(type);
    }
}

void SoapContainer::OnSoapPicked() {
    _active = false;
    SetSoapsMovable(false);
}

void SoapContainer::Release() {
    auto repository = Get<IWashingRepository>();
    // Refresh is detached before the soaps are taken below, so those stock changes do not redraw a
    // shelf that is being torn down.
    if (repository) {
        repository->OnModelChange().Remove(this, &SoapContainer::Refresh);
    }
    if (_view) {
        _view->Disable();
        _view->Scroll().Remove(this, &SoapContainer::OnScroll);
        _view->ChangeCellActiveState(false);
        _view->ChangeButtonsActiveState(false);
    }
    if (_usedSoapTypes && repository) {
        for (SoapType type : *_usedSoapTypes) {
            const bool taken = repository->GetSoap(type, 1);
            engine::Log::Info("SoapContainer: {0} soap {1}", ToString(type),
                              taken ? "taken" : "already at 0");
        }
    }
    _usedSoapTypes.reset();
    for (const engine::Ref<Soap>& soap : _soaps) {
        if (soap) {
            soap->OnUse().Remove(this, &SoapContainer::OnSoapUsed);
            soap->SoapPicked().Remove(this, &SoapContainer::OnSoapPicked);
            engine::Object::Destroy(soap->GetGameObject());
        }
    }
    _soaps.clear();
    _order.clear();
    _initialized = false;
    _active = false;
}

void SoapContainer::Show() {
    GetGameObject().SetActive(true);
}

void SoapContainer::Hide() {
    GetGameObject().SetActive(false);
}

void SoapContainer::OnDestroy() {
    // A shelf destroyed in the middle of a wash still charges its used soaps; after a normal
    // Release the flag is false and nothing is charged again.
    if (_initialized) {
        Release();
    }
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::SoapContainer);
