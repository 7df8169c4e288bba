/*
 * Finishes each lifecycle step at once by default, and polls the data binders late in the frame as
 * long as the flag set by the two activity steps and the object's active state both allow it.
 */
#include "packages/navigation/Base/BaseScreen.h"

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"

namespace game::Navigation::Base {

void BaseScreen::OnAppear(const OnComplete& onComplete) {
    // Calling an empty std::function throws, so a step given no completion skips it.
    if (onComplete) {
        onComplete();
    }
}

void BaseScreen::OnDisappear(const OnComplete& onComplete) {
    if (onComplete) {
        onComplete();
    }
}

void BaseScreen::OnBecameActive(const OnComplete& onComplete) {
    if (onComplete) {
        onComplete();
    }
    _isDataBindersEnabled = true;
}

void BaseScreen::OnBecameInactive(const OnComplete& onComplete) {
    if (onComplete) {
        onComplete();
    }
    _isDataBindersEnabled = false;
}

void BaseScreen::LateUpdate() {
    if (!_isDataBindersEnabled || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // By index: a binder may bind more data while it runs.
    for (std::size_t i = 0; i < _dataBinders.size(); ++i) {
        _dataBinders[i]->UpdateBindingData();
    }
}

void BaseScreen::OwnFields(engine::FieldVisitor& visitor) {
    // Only the poolable mark is visited as a field; the binders and their flag stay with each
    // instance.
    visitor(ENGINE_FIELD(_isPoolable));
}

}  // namespace game::Navigation::Base
