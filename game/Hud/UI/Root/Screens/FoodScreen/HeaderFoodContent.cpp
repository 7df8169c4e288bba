/*
 * Titles one food section and fits its height to its grid. ContentRecalculate has to run again
 * after cells are added, as nothing here watches the grid's content.
 */
#include "game/Hud/UI/Root/Screens/FoodScreen/HeaderFoodContent.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

void HeaderFoodContent::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rectTransform), engine::Required);
    v(ENGINE_FIELD(_manualGridGroup), engine::Required);
    v(ENGINE_FIELD(_headerText), engine::Required);
    v(ENGINE_FIELD(_itemsContent), engine::Required);
}

engine::Transform* HeaderFoodContent::ItemsContent() const {
    return _itemsContent.Get();
}

const std::string& HeaderFoodContent::HeaderText() const {
    // The function returns a reference, so the empty fallback must outlive the call; a plain local
    // string would dangle.
    static const std::string NONE;
    const engine::ui::Text* text = _headerText.Get();
    return text ? text->GetText() : NONE;
}

void HeaderFoodContent::ContentRecalculate(FoodSystem::FoodHeaderType type) {
    if (engine::ui::Text* text = _headerText.Get()) {
        text->SetText(engine::EnumToString(type));
    }
    if (auto* grid = _manualGridGroup.Get()) {
        grid->Recalculate();
    }
    // Measured after Recalculate so the height is the new one: items 420 high make the section 420
    // high on axis 1, the vertical. The title adds nothing to it.
    engine::ui::RectTransform* section = _rectTransform.Get();
    const engine::ui::RectTransform* items = _itemsContent.Get();
    if (section && items) {
        section->SetSizeWithCurrentAnchors(1, items->GetRect().height);
    }
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::HeaderFoodContent);
