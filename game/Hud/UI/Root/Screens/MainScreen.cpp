/*
 * Switches parts of the play HUD on and off and passes button taps on as the screen's own events.
 * The navigation stack calls OnBecameActive and OnBecameInactive, which show or hide the whole
 * object unless ManualActivation is set. The two Change methods work on single elements below it
 * and do not depend on each other. Button handlers are added in Start and removed in OnDestroy.
 * Missing references are skipped throughout.
 */
#include "game/Hud/UI/Root/Screens/MainScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

namespace {

// Gives null for an empty reference, which SetActive and the public getters rely on.
engine::GameObject* ObjectOf(const engine::Ref<engine::Transform>& transform) {
    engine::Transform* target = transform.Get();
    return target ? &target->GetGameObject() : nullptr;
}

void SetActive(const engine::Ref<engine::Transform>& transform, bool active) {
    if (engine::GameObject* object = ObjectOf(transform)) {
        object->SetActive(active);
    }
}

}  // namespace

void MainScreen::OnBecameActive(const OnComplete& onComplete) {
    if (!ManualActivation) {
        GetGameObject().SetActive(true);
    }
    // Cleared only here, not in OnBecameInactive, so a flag set before a push still holds when the
    // screen on top is popped.
    ManualActivation = false;
    StackScreen::OnBecameActive(onComplete);
}

void MainScreen::OnBecameInactive(const OnComplete& onComplete) {
    if (!ManualActivation) {
        GetGameObject().SetActive(false);
    }
    StackScreen::OnBecameInactive(onComplete);
}

std::shared_ptr<UI::Components::HeaderComponent::HeaderSetup> MainScreen::HeaderSetup() {
    return std::make_shared<UI::Components::HeaderComponent::HeaderSetup>(true, true, true, false, nullptr);
}

void MainScreen::ChangeUIStatus(bool status) {
    for (const engine::Ref<engine::Transform>& element : _uiElements) {
        SetActive(element, status);
    }
    // Takes the opposite state, so the weapon surface and the ordinary elements are not on
    // together after this call. The camera arrows are left as they are.
    SetActive(_weaponInputView, !status);
}

void MainScreen::ChangeWeaponArrowsStatus(bool status) {
    SetActive(_cameraMoveArrows, status);
}

engine::Transform* MainScreen::CustomizationButtonTransform() const {
    engine::ui::Button* button = _customizationButton.Get();
    return button ? &button->GetTransform() : nullptr;
}

engine::GameObject* MainScreen::WeaponInputView() const {
    return ObjectOf(_weaponInputView);
}

engine::GameObject* MainScreen::CameraMoveArrows() const {
    return ObjectOf(_cameraMoveArrows);
}

void MainScreen::HandleCustomizationClick() {
    _customizationButtonClicked();
}

void MainScreen::HandleShopClick() {
    _shopButtonClicked();
}

void MainScreen::Start() {
    if (engine::ui::Button* button = _customizationButton.Get()) {
        // Each Add needs its matching Remove in OnDestroy with the same object and method, or the
        // button could call a screen that is gone.
        button->OnClick().Add(this, &MainScreen::HandleCustomizationClick);
    }
    if (engine::ui::Button* button = _shopButton.Get()) {
        button->OnClick().Add(this, &MainScreen::HandleShopClick);
    }
}

void MainScreen::OnDestroy() {
    if (engine::ui::Button* button = _customizationButton.Get()) {
        button->OnClick().Remove(this, &MainScreen::HandleCustomizationClick);
    }
    if (engine::ui::Button* button = _shopButton.Get()) {
        button->OnClick().Remove(this, &MainScreen::HandleShopClick);
    }
}

void MainScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_customizationButton));
    v(ENGINE_FIELD(_shopButton));
    v(ENGINE_FIELD(_inventoryScreen));
    v(ENGINE_FIELD(_propertyPanel));
    v(ENGINE_FIELD(_uiElements));
    v(ENGINE_FIELD(_weaponInputView));
    v(ENGINE_FIELD(_cameraMoveArrows));
    v(ENGINE_FIELD(_leftArrow));
    v(ENGINE_FIELD(_rightArrow));
}

ENGINE_REGISTER_COMPONENT(MainScreen);

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::MainScreen);
