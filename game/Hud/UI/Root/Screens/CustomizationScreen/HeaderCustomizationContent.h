#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Data/CustomizationTypes.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualGridGroup.h"

namespace game::UI::Root::Screens {

// One section of the wardrobe's list ("PF_HeaderContent"): a title over a grid of item cells created
// under ItemsContent.
class HeaderCustomizationContent final : public engine::Component {
    ENGINE_COMPONENT(HeaderCustomizationContent)

public:
    engine::Transform* ItemsContent() const;
    // Titles the section with the header type's name and sizes it for `itemCount` cells: the grid's
    // paddings, its rows (rounded up) of cells and the spacings between them. Gives the height.
    float Init(int itemCount, Customization::CustomizationHeaderType type);
    // Lays the cells out in the grid.
    void LayoutCells();

    float topOffset() const;
    float bottomOffset() const;
    float spaceYOffset() const;
    const std::string& HeaderText() const;

    ENGINE_FIELDS(HeaderCustomizationContent);

private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<Shop::ManualLayout::ManualGrid::ManualGridGroup> _gridLayoutGroup;
    engine::Ref<engine::ui::Text> _headerText;
    engine::Ref<engine::ui::RectTransform> _itemsContent;
};

}  // namespace game::UI::Root::Screens
