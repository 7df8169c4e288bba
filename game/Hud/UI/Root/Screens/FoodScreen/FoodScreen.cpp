/*
 * Passes close clicks on as CloseButtonClicked and shows the food panel once its layout is done.
 * Sections have to be created under HeaderItemContent before ContentRecalculate is called, since
 * that call lays out what exists then. _closeSubscribed links Start and OnDestroy, so the handler
 * is removed only if it was added.
 */
#include "game/Hud/UI/Root/Screens/FoodScreen/FoodScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

void FoodScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_closeButton), engine::Required);
    v(ENGINE_FIELD(_manualVerticalLayoutGroup), engine::Required);
    v(ENGINE_FIELD(_foodIconsPanel), engine::Required);
    v(ENGINE_FIELD(_headerItemContent), engine::Required);
}

engine::Transform* FoodScreen::HeaderItemContent() const {
    return _headerItemContent.Get();
}

void FoodScreen::ContentRecalculate() {
    // Layout comes before SetActive so the panel doesn't appear with its sections still unplaced.
    // A null reference skips its own step and not the other.
    if (auto* group = _manualVerticalLayoutGroup.Get()) {
        group->Recalculate();
    }
    if (engine::GameObject* panel = _foodIconsPanel.Get()) {
        panel->SetActive(true);
    }
}

bool FoodScreen::IsContentShown() const {
    const engine::GameObject* panel = _foodIconsPanel.Get();
    return panel && panel->ActiveSelf();
}

std::shared_ptr<::game::UI::Components::HeaderComponent::HeaderSetup> FoodScreen::HeaderSetup() {
    return std::make_shared<::game::UI::Components::HeaderComponent::HeaderSetup>(false, true, true, false,
                                                                                  nullptr);
}

void FoodScreen::Start() {
    StackScreen::Start();
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Add(this, &FoodScreen::HandleCloseClick);
        _closeSubscribed = true;
    }
}

void FoodScreen::OnDestroy() {
    if (!_closeSubscribed) {
        return;
    }
    // Cleared before the removal, so a second call returns at the check above.
    _closeSubscribed = false;
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Remove(this, &FoodScreen::HandleCloseClick);
    }
}

void FoodScreen::HandleCloseClick() {
    CloseButtonClicked.Raise();
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::FoodScreen);
