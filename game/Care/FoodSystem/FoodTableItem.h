#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/Care/FoodSystem/IFoodServices.h"
#include "game/Player/CameraRelated/Services/IOverlayRendererService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game::Cat {
class Cat;
}

namespace game::FoodSystem {

// A food on the table: shows its kind's count and feeds the cat when tapped, or when dragged onto the cat
// (a drag released elsewhere brings the food back). The food flies to the cat's mouth (a drink is first
// held at the cat's drink point), shrinks away and grows back. Presses are read from the pointer directly,
// since the world input is blocked while the cat sits at the table.
class FoodTableItem final
    : public engine::Uses<IFoodService, IFoodAddingService, Cat::ISpawnCatService,
                          engine::Optional<CameraRelated::Services::IOverlayRendererService>>,
      public engine::Component {
    ENGINE_COMPONENT(FoodTableItem)

public:
    static constexpr const char* CAT_RAGDOLL_LAYER = "RagdollCat";
    static constexpr double CLICK_INTERVAL = 250.0;  // ms
    static constexpr float DELAY_TO_FINISH_DRINK = 2.6f;
    static constexpr float HIDE_FOOD_ITEM_DURATION = 0.5f;
    static constexpr float EAT_DELAY = 0.5f;
    static constexpr float DRINK_DELAY = 3.1f;
    static constexpr float DRAG_SPEED = 10.0f;
    static constexpr float HIDDEN_SCALE = 0.01f;
    static constexpr float RAY_LENGTH = 100.0f;

    FoodItemType Kind() const noexcept { return _foodItemType; }
    bool IsDrink() const noexcept { return _isDrink; }
    engine::Transform* Model() const { return _foodItemTransform.Get(); }
    bool IsPressed() const noexcept { return _pressed; }
    bool IsAnimating() const { return _sequence.IsPlaying(); }

    // The pointer went down on the food (screen pixels) / went up.
    void Press(const engine::Vector2& screen);
    void Release(const engine::Vector2& screen);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    ENGINE_FIELDS(FoodTableItem);

private:
    engine::Camera* SceneCamera() const;
    bool HitsSelf(const engine::Vector2& screen) const;
    void Drag(const engine::Vector2& screen, float deltaTime);
    void UpdateCount(FoodItemType kind);
    void Feed();
    void Eat();
    void Drink();
    void SetOverlay(bool enabled) const;

    engine::Ref<engine::Transform> _foodItemTransform;
    FoodItemType _foodItemType = FoodItemType::None;
    engine::Ref<engine::ui::Text> _countText;
    engine::Ref<engine::GameObject> _countPanel;
    bool _isDrink = false;

    engine::Vector3 _startPosition;
    double _lastConnectedTime = 0.0;
    bool _pressed = false;
    engine::Sequence _sequence;
    engine::Ref<Cat::Cat> _cat;
    engine::Ref<engine::Camera> _camera;
    engine::Plane _plane;
    engine::EventHandle _countHandle;
};

}  // namespace game::FoodSystem
