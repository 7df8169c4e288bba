/*
 * Passes clicks of a wired button on to a replaceable callback. Start subscribes and OnDestroy
 * disposes, because the subscription captures `this` and must not outlive the component.
 */
#include "game/Hud/UI/Components/DummyControl/DummyControl.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

namespace game {

void DummyControl::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_resetButton));
}

void DummyControl::Start() {
    if (engine::ui::Button* button = _resetButton.Get()) {
        _disposable = button->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
            // Looked up at each click, so ClickReset may be set or replaced after Start; while it
            // is empty, clicks do nothing.
            if (ClickReset) {
                ClickReset();
            }
        });
    }
}

void DummyControl::OnDestroy() {
    // Moving out empties the member before Dispose runs, so a repeated call finds nothing to
    // dispose.
    if (std::shared_ptr<engine::IDisposable> disposable = std::move(_disposable)) {
        disposable->Dispose();
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DummyControl);
