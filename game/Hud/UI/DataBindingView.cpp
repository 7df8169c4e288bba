#include "game/Hud/UI/DataBindingView.h"

namespace game::UI {

void DataBindingView::LateUpdate() {
    if (!_isDataBindersEnabled) {
        return;
    }
    // By index: a binder may bind more data while it runs.
    for (std::size_t i = 0; i < _dataBinders.size(); ++i) {
        _dataBinders[i]->UpdateBindingData();
    }
}

void DataBindingView::OnEnable() {
    _isDataBindersEnabled = true;
}

void DataBindingView::OnDisable() {
    _isDataBindersEnabled = false;
}

}  // namespace game::UI
