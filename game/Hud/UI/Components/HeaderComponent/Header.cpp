/*
 * Keeps a shared top bar in step with the setup that currently applies. Three triggers lead to
 * SelectSetup: the binding made in Start, a change of the active screen and a new top of the
 * custom stack. SelectSetup picks one record and ApplySetup stores it and switches the objects on
 * or off. Adding or removing a custom setup changes just the stack; the binding notices the new
 * top later. The stored record also supplies the close button's handler.
 */
#include "game/Hud/UI/Components/HeaderComponent/Header.h"

#include <algorithm>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Components/HeaderComponent/IHeaderSetupProvider.h"

namespace game::UI::Components::HeaderComponent {

namespace {

using Listener = Navigation::Utils::Events::NavigationListener<Navigation::Stack::StackScreen>;

// Switches the whole game object that holds the component; an unwired reference is skipped.
void SetObjectActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        component->GetGameObject().SetActive(active);
    }
}

}  // namespace

// The default carries no close handler, so HandleCloseButtonClick does nothing while it is active.
Header::Header() : _defaultSetup(std::make_shared<HeaderSetup>(false, true, true, false, nullptr)) {}

void Header::AddVisualSetup(std::shared_ptr<HeaderSetup> setup) {
    // The record must not be null: once on top it is dereferenced by ApplySetup.
    _customSetupsStack.push_back(std::move(setup));
}

void Header::RemoveVisualSetup(const std::shared_ptr<HeaderSetup>& setup) {
    // Searches from the bottom and compares pointers, not contents. With the stack A, B, A,
    // removing A leaves B, A, so A is still on top.
    auto it = std::find(_customSetupsStack.begin(), _customSetupsStack.end(), setup);
    if (it != _customSetupsStack.end()) {
        _customSetupsStack.erase(it);
    }
}

void Header::Start() {
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Add(this, &Header::HandleCloseButtonClick);
    }
    if (Get<Navigation::Stack::StackNavigator>()) {
        Get<Navigation::Stack::StackNavigator>()->EventsProvider().AddOnActiveScreenChangeListener(
            Listener(this, &Header::HandleActiveScreenChange));
        // Remembers that the listener was really added, so OnDestroy removes it just in that case.
        _listening = true;
    }
    // Watches the top of the stack, with null standing for an empty one. The second callback does
    // the work as a side effect and hands the value through unchanged.
    BindData<std::shared_ptr<HeaderSetup>>(
        [this] { return _customSetupsStack.empty() ? nullptr : _customSetupsStack.back(); },
        [this](std::shared_ptr<HeaderSetup> top) {
            SelectSetup();
            return top;
        },
        [](const std::shared_ptr<HeaderSetup>& previous, const std::shared_ptr<HeaderSetup>& current) {
            // Compares record identity: editing the top record in place, or removing one below it,
            // does not trigger a new selection.
            return previous != current;
        });
}

void Header::OnDestroy() {
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Remove(this, &Header::HandleCloseButtonClick);
    }
    if (_listening) {
        // A new listener is built here, so removal relies on it matching the added one by object
        // and method.
        Get<Navigation::Stack::StackNavigator>()->EventsProvider().RemoveOnActiveScreenChangeListener(
            Listener(this, &Header::HandleActiveScreenChange));
        _listening = false;
    }
}

void Header::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_container));
    visitor(ENGINE_FIELD(_closeButton));
    visitor(ENGINE_FIELD(_softCurrencyPanel));
    visitor(ENGINE_FIELD(_hardCurrencyPanel));
}

void Header::HandleCloseButtonClick() {
    // No setup is active until the first selection, so a click before that is ignored.
    if (_activeSetup && _activeSetup->closeButtonHandler) {
        _activeSetup->closeButtonHandler();
    }
}

void Header::HandleActiveScreenChange(
    const Navigation::Utils::Events::NavigationEvent<Navigation::Stack::StackScreen>& /*event*/) {
    SelectSetup();
}

void Header::SelectSetup() {
    // A custom setup wins over the screen's, so changing screens while one is on the stack applies
    // the same record again.
    if (!_customSetupsStack.empty()) {
        ApplySetup(_customSetupsStack.back());
        return;
    }
    std::shared_ptr<HeaderSetup> setup = _defaultSetup;
    if (Navigation::Stack::StackScreen* current = Get<Navigation::Stack::StackNavigator>()
                                                      ? Get<Navigation::Stack::StackNavigator>()->Current()
                                                      : nullptr) {
        // Screens opt in by also implementing the provider interface; for others the cast gives
        // null and the default stays.
        if (auto* provider = dynamic_cast<IHeaderSetupProvider*>(current)) {
            // A provider may return null to decline, which also leaves the default in place.
            if (std::shared_ptr<HeaderSetup> provided = provider->HeaderSetup()) {
                setup = std::move(provided);
            }
        }
    }
    ApplySetup(std::move(setup));
}

void Header::ApplySetup(std::shared_ptr<HeaderSetup> setup) {
    // Stored before the objects are switched, so ActiveSetup already gives the new record if
    // activation runs other code.
    _activeSetup = std::move(setup);
    const HeaderSetup& shown = *_activeSetup;
    SetObjectActive(_container.Get(), shown.headerEnabled);
    SetObjectActive(_closeButton.Get(), shown.closeButtonEnabled);
    SetObjectActive(_softCurrencyPanel.Get(), shown.softCurrencyEnabled);
    SetObjectActive(_hardCurrencyPanel.Get(), shown.hardCurrencyEnabled);
}

}  // namespace game::UI::Components::HeaderComponent

ENGINE_REGISTER_COMPONENT(game::UI::Components::HeaderComponent::Header);
