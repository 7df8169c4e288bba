#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
}

namespace game::UI::Root::Screens {

// One food of the food screen ("PF_FoodItemIcon"): its picture, its price on the soft or the hard
// currency's panel, and a buy button running the action given to Init.
class UIFoodItem final : public engine::Component {
    ENGINE_COMPONENT(UIFoodItem)

public:
    void Init(std::shared_ptr<engine::Sprite> picture, bool soft, int price, std::function<void()> buy);
    void Buy();

    const std::string& PriceText() const;
    bool IsSoftShown() const;
    bool IsHardShown() const;

    void OnDestroy() override;
    ENGINE_FIELDS(UIFoodItem);

private:
    void HandleClick();

    engine::Ref<engine::ui::Button> _buyButton;
    engine::Ref<engine::ui::Image> _itemImage;
    engine::Ref<engine::GameObject> _softPanel;
    engine::Ref<engine::GameObject> _hardPanel;
    engine::Ref<engine::ui::Text> _priceText;
    std::function<void()> _buy;
    bool _subscribed = false;
};

}  // namespace game::UI::Root::Screens
