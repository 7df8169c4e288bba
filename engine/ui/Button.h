#pragma once

#include "engine/core/Event.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Raises OnClick (listeners, then the click stream) when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT(Button)

    Event<>& OnClick() noexcept { return _onClick; }
    Observable<Unit> OnClickAsObservable() const { return _clicks.AsObservable(); }

    // What a click does; also callable from code.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> _onClick;
    Subject<Unit> _clicks;
};

}  // namespace engine::ui
