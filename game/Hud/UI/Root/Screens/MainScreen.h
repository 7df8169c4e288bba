#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "game/Hud/UI/Components/HeaderComponent/IHeaderSetupProvider.h"
#include "game/Hud/UI/Components/HoldableButton/HoldableButton.h"
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyPanel.h"
#include "game/Hud/UI/Root/Inventory/InventoryScreen.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// The head-up display of play, at the bottom of the game screen stack: the customisation and shop
// buttons, the needs panel, the ordinary HUD elements that weapon mode hides, the weapon input surface
// and the camera arrows. It hides its object while another screen covers it, unless ManualActivation
// hands its visibility to another owner for one push and pop (becoming active clears the flag).
class MainScreen final : public Navigation::Stack::StackScreen,
                         public UI::Components::HeaderComponent::IHeaderSetupProvider {
    ENGINE_COMPONENT(MainScreen)

public:
    bool ManualActivation = false;

    void OnBecameActive(const OnComplete& onComplete) override;
    void OnBecameInactive(const OnComplete& onComplete) override;
    // Header and both counters, no close button.
    std::shared_ptr<UI::Components::HeaderComponent::HeaderSetup> HeaderSetup() override;

    // The HUD elements on (and the weapon input surface off) for true; the opposite for false.
    void ChangeUIStatus(bool status);
    void ChangeWeaponArrowsStatus(bool status);

    engine::Event<>& CustomizationButtonClicked() noexcept { return _customizationButtonClicked; }
    engine::Event<>& ShopButtonClicked() noexcept { return _shopButtonClicked; }

    Components::PropertyPanel::PropertyPanel* PropertyPanel() const { return _propertyPanel.Get(); }
    Inventory::InventoryScreen* InventoryScreen() const { return _inventoryScreen.Get(); }
    engine::Transform* CustomizationButtonTransform() const;
    UI::Components::HoldableButton* LeftArrow() const { return _leftArrow.Get(); }
    UI::Components::HoldableButton* RightArrow() const { return _rightArrow.Get(); }
    engine::GameObject* WeaponInputView() const;
    engine::GameObject* CameraMoveArrows() const;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(MainScreen);

private:
    void HandleCustomizationClick();
    void HandleShopClick();

    engine::Ref<engine::ui::Button> _customizationButton;
    engine::Ref<engine::ui::Button> _shopButton;
    engine::Ref<Inventory::InventoryScreen> _inventoryScreen;
    engine::Ref<Components::PropertyPanel::PropertyPanel> _propertyPanel;
    std::vector<engine::Ref<engine::Transform>> _uiElements;
    engine::Ref<engine::Transform> _weaponInputView;
    engine::Ref<engine::Transform> _cameraMoveArrows;
    engine::Ref<UI::Components::HoldableButton> _leftArrow;
    engine::Ref<UI::Components::HoldableButton> _rightArrow;

    engine::Event<> _customizationButtonClicked;
    engine::Event<> _shopButtonClicked;
};

}  // namespace game::UI::Root::Screens
