#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Data/CustomizationTypes.h"

namespace engine {
class Sprite;
}

namespace game::UI::Root::Screens {

// One item of the wardrobe ("PF_CustomizationItemIcon"): its picture on the background of its access
// type (a colour each), the selected and locked panels, a select button and an unselect (take-off)
// button. An access type without a background of its own (PURCHASE, NONE) keeps the template's colour.
class UICustomizationItem final : public engine::Component {
    ENGINE_COMPONENT(UICustomizationItem)

public:
    void Init(Customization::CustomizationItemType itemType,
              Customization::CustomizationAccessType accessType, std::shared_ptr<engine::Sprite> picture,
              std::function<void()> select, std::function<void()> unselect);

    Customization::CustomizationItemType ItemType() const noexcept { return _itemType; }
    Customization::CustomizationAccessType AccessType() const noexcept { return _accessType; }

    void SelectPanel();
    void UnselectPanel();
    void SetUnselectedButtonActiveStatus(bool active);
    void SetLockedPanelActiveStatus(bool active);

    bool IsSelectedShown() const;
    bool IsLockedShown() const;
    bool IsUnselectShown() const;
    // The background colour shown now.
    engine::Color Background() const;
    engine::ui::Button* SelectButton() const { return _selectButton.Get(); }
    engine::ui::Button* UnselectButton() const { return _unselectButton.Get(); }

    void OnDestroy() override;
    ENGINE_FIELDS(UICustomizationItem);

private:
    void ClearSubscriptions();

    engine::Ref<engine::ui::Button> _selectButton;
    engine::Ref<engine::ui::Button> _unselectButton;
    engine::Ref<engine::ui::Image> _backgroundImage;
    std::vector<engine::Ref<engine::ui::Image>> _itemImage;
    engine::Ref<engine::GameObject> _selectedPanel;
    engine::Ref<engine::GameObject> _lockedPanel;
    engine::Color _defaultBackground{1, 1, 1, 1};
    engine::Color _lockedBackground{1, 1, 1, 1};
    engine::Color _subscriptionBackground{1, 1, 1, 1};
    engine::Color _softCurrencyBackground{1, 1, 1, 1};
    engine::Color _hardCurrencyBackground{1, 1, 1, 1};
    Customization::CustomizationItemType _itemType = Customization::CustomizationItemType::None;
    Customization::CustomizationAccessType _accessType = Customization::CustomizationAccessType::NONE;
    engine::EventHandle _selectHandle;
    engine::EventHandle _unselectHandle;
};

}  // namespace game::UI::Root::Screens
