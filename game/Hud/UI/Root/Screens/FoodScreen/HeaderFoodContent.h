#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Data/FoodItemType.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualGridGroup.h"

namespace game::UI::Root::Screens {

// One section of the food screen ("PF_FoodHeaderContent"): a title over a grid of food cells created
// under ItemsContent.
class HeaderFoodContent final : public engine::Component {
    ENGINE_COMPONENT(HeaderFoodContent)

public:
    engine::Transform* ItemsContent() const;
    // The title becomes the type's name, the grid is laid out and the section takes the grid's height.
    void ContentRecalculate(FoodSystem::FoodHeaderType type);
    const std::string& HeaderText() const;

    ENGINE_FIELDS(HeaderFoodContent);

private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<Shop::ManualLayout::ManualGrid::ManualGridGroup> _manualGridGroup;
    engine::Ref<engine::ui::Text> _headerText;
    engine::Ref<engine::ui::RectTransform> _itemsContent;
};

}  // namespace game::UI::Root::Screens
