#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game::FoodSystem {

class FoodTable;

// The table's two arrows: shown while the ring holds more kinds than fit on the table; each turns it.
class UIFoodTable final : public engine::Component {
    ENGINE_COMPONENT(UIFoodTable)

public:
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(UIFoodTable);

private:
    void ShowArrows(bool show);

    engine::Ref<FoodTable> _foodTable;
    engine::Ref<engine::ui::Button> _previousButton;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::EventHandle _countHandle;
    engine::EventHandle _previousHandle;
    engine::EventHandle _nextHandle;
};

}  // namespace game::FoodSystem
