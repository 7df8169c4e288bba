/*
 * Asks the player to confirm a move to a named place and hands the reply, as a bool, to whoever
 * awaits the modal. The name comes in through the modal's container, and Location() reads it back
 * for the header and the log. Awake attaches the button handlers and OnDestroy detaches them. A
 * tap and destruction both check _answered before setting the result, so it is set at most once.
 */
#include "game/Hud/UI/Root/Modals/LocationChangeModal/LocationChangeModal.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace game::UI::Root::Modals {

// The lambda owns the string and binds a new copy on each call, so the decorator does not depend
// on the caller's string staying alive.
Navigation::Base::ContextDecorator LocationChangeModal::Bind(std::string location) {
    return [location = std::move(location)](engine::DiContainer& container) {
        container.BindInstance(std::string(location));
    };
}

// Never poolable: it is always opened with a decorator, which a pooled screen refuses.
void LocationChangeModal::OwnFields(engine::FieldVisitor& v) {
    if (IsPoolable()) {
        engine::Log::Error("LocationChangeModal: the modal cannot be poolable; it is made non-poolable");
        SetPoolable(false);
    }
    v(ENGINE_FIELD(_acceptButton));
    v(ENGINE_FIELD(_rejectButton));
    v(ENGINE_FIELD(_header));
}

std::string LocationChangeModal::Location() const {
    const auto& location = Get<engine::Optional<std::string>>();
    // With no name bound this gives an empty string, and the header reads "go to the " with
    // nothing after it.
    return location ? *location : std::string();
}

void LocationChangeModal::Awake() {
    DefaultModal::Awake();
    if (engine::ui::Button* button = _acceptButton.Get()) {
        button->OnClick().Add(this, &LocationChangeModal::HandleAcceptButtonClick);
    }
    if (engine::ui::Button* button = _rejectButton.Get()) {
        button->OnClick().Add(this, &LocationChangeModal::HandleRejectButtonClick);
    }
    // Set even if a button reference is empty, so OnDestroy tests each reference again before
    // removing its handler.
    _buttonsAttached = true;
    if (engine::ui::Text* header = _header.Get()) {
        header->SetText(std::string(HEADER_TEXT) + " " + Location());
    }
}

void LocationChangeModal::OnDestroy() {
    if (_buttonsAttached) {
        _buttonsAttached = false;
        if (engine::ui::Button* button = _acceptButton.Get()) {
            button->OnClick().Remove(this, &LocationChangeModal::HandleAcceptButtonClick);
        }
        if (engine::ui::Button* button = _rejectButton.Get()) {
            button->OnClick().Remove(this, &LocationChangeModal::HandleRejectButtonClick);
        }
    }
    // A door still waiting when the modal goes keeps its door shut.
    if (!_answered) {
        _answered = true;
        _cts.TrySetResult(false);
    }
    DefaultModal::OnDestroy();
}

void LocationChangeModal::HandleAcceptButtonClick() {
    Answer(true);
}

void LocationChangeModal::HandleRejectButtonClick() {
    // Reject takes the same path as the close buttons, so both answer false.
    HandleCloseButtonClick();
}

void LocationChangeModal::HandleCloseButtonClick() {
    Answer(false);
}

void LocationChangeModal::Answer(bool accepted) {
    if (_answered) {
        return;
    }
    // Set before the result is published, so a further call made from code that the result resumes
    // returns at the top.
    _answered = true;
    engine::Log::Info("LocationChangeModal: go to the {0}: {1}", Location(), accepted ? "yes" : "no");
    _cts.TrySetResult(accepted);
    // Without a navigator the answer still stands; only the close request is skipped.
    if (Navigation::Queue::QueueNavigator* navigator = Navigator()) {
        // This modal, now when it is the front one, else before it would show.
        navigator->CreateCloseRequest(this).Forget();
    }
}

}  // namespace game::UI::Root::Modals

ENGINE_REGISTER_COMPONENT(game::UI::Root::Modals::LocationChangeModal);
