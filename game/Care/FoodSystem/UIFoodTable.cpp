/*
 * Connects two buttons to a food table and shows or hides them as the table's item count event
 * reports. Start subscribes to the table and to both clicks and keeps a handle for each, which
 * OnDestroy uses to unsubscribe. Clicks go straight to the table's Previous and Next; visibility
 * comes back through ShowArrows.
 */
#include "game/Care/FoodSystem/UIFoodTable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "game/Care/FoodSystem/FoodTable.h"

namespace game::FoodSystem {

void UIFoodTable::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_foodTable), engine::Required);
    v(ENGINE_FIELD(_previousButton), engine::Required);
    v(ENGINE_FIELD(_nextButton), engine::Required);
}

void UIFoodTable::Start() {
    if (FoodTable* table = _foodTable.Get()) {
        _countHandle = table->FoodItemsCountChanged().Add(this, &UIFoodTable::ShowArrows);
    }
    // The click handlers capture this Ref by value, not a raw pointer or `this`, so each click
    // checks again that the table still resolves.
    engine::Ref<FoodTable> table = _foodTable;
    if (engine::ui::Button* previous = _previousButton.Get()) {
        _previousHandle = previous->OnClick().Add([table] {
            if (table) {
                table->Previous();
            }
        });
    }
    if (engine::ui::Button* next = _nextButton.Get()) {
        _nextHandle = next->OnClick().Add([table] {
            if (table) {
                table->Next();
            }
        });
    }
}

// Resolves each reference again, since any of the three objects may be gone before this component.
void UIFoodTable::OnDestroy() {
    if (FoodTable* table = _foodTable.Get()) {
        table->FoodItemsCountChanged().Remove(_countHandle);
    }
    if (engine::ui::Button* previous = _previousButton.Get()) {
        previous->OnClick().Remove(_previousHandle);
    }
    if (engine::ui::Button* next = _nextButton.Get()) {
        next->OnClick().Remove(_nextHandle);
    }
}

void UIFoodTable::ShowArrows(bool show) {
    for (const engine::Ref<engine::ui::Button>& button : {_previousButton, _nextButton}) {
        // A button that doesn't resolve is skipped; the other is still switched.
        if (engine::ui::Button* b = button.Get()) {
            b->GetGameObject().SetActive(show);
        }
    }
}

}  // namespace game::FoodSystem

ENGINE_REGISTER_COMPONENT(game::FoodSystem::UIFoodTable);
