/*
 * Titles and sizes one list section from its grid's settings and the number of cells expected.
 * Init needs only the count, so it can run before the cells exist. LayoutCells arranges what is
 * under the grid, so it belongs after the cells have been created.
 */
#include "game/Hud/UI/Root/Screens/CustomizationScreen/HeaderCustomizationContent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

void HeaderCustomizationContent::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rectTransform), engine::Required);
    v(ENGINE_FIELD(_gridLayoutGroup), engine::Required);
    v(ENGINE_FIELD(_headerText), engine::Required);
    v(ENGINE_FIELD(_itemsContent), engine::Required);
}

engine::Transform* HeaderCustomizationContent::ItemsContent() const {
    return _itemsContent.Get();
}

// Like the other two offsets, 0 without a grid.
float HeaderCustomizationContent::topOffset() const {
    const auto* grid = _gridLayoutGroup.Get();
    return grid ? static_cast<float>(grid->Paddings().top) : 0.0f;
}

float HeaderCustomizationContent::bottomOffset() const {
    const auto* grid = _gridLayoutGroup.Get();
    return grid ? static_cast<float>(grid->Paddings().bottom) : 0.0f;
}

float HeaderCustomizationContent::spaceYOffset() const {
    const auto* grid = _gridLayoutGroup.Get();
    return grid ? grid->Spacing().y : 0.0f;
}

const std::string& HeaderCustomizationContent::HeaderText() const {
    static const std::string NONE;
    const engine::ui::Text* text = _headerText.Get();
    return text ? text->GetText() : NONE;
}

float HeaderCustomizationContent::Init(int itemCount, Customization::CustomizationHeaderType type) {
    if (engine::ui::Text* text = _headerText.Get()) {
        text->SetText(engine::EnumToString(type));
    }
    const auto* grid = _gridLayoutGroup.Get();
    const int columns = grid ? grid->ConstraintsCount() : 0;
    // Guards the division below. A missing grid counts as 0 columns and ends here too, so grid is
    // not null further on. The title has been set by now, but the size is left alone.
    if (columns < 1) {
        engine::Log::Error("HeaderCustomizationContent: the grid has no columns; the section stays empty");
        return 0.0f;
    }
    // Rounds up in integers: 7 items in 3 columns give (7 + 2) / 3 = 3 rows. A count of zero or
    // less gives no rows.
    const int rows = itemCount <= 0 ? 0 : (itemCount + columns - 1) / columns;
    // There is one gap fewer than rows. With paddings 10 and 20, cells 100 high, spacing 5 and 3
    // rows: 30 + 300 + 10 = 340. Without rows only the paddings remain, 30.
    const float height = topOffset() + bottomOffset() + grid->CellSize().y * static_cast<float>(rows) +
                         spaceYOffset() * static_cast<float>(rows > 0 ? rows - 1 : 0);
    engine::ui::RectTransform* section = _rectTransform.Get();
    const engine::ui::RectTransform* items = _itemsContent.Get();
    if (section) {
        // Axis 0 is the width, taken from the items' area or, without one, left as it is; axis 1
        // is the height.
        section->SetSizeWithCurrentAnchors(0, items ? items->GetRect().width : section->GetRect().width);
        section->SetSizeWithCurrentAnchors(1, height);
    }
    return height;
}

void HeaderCustomizationContent::LayoutCells() {
    if (auto* grid = _gridLayoutGroup.Get()) {
        grid->Recalculate();
    }
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::HeaderCustomizationContent);
