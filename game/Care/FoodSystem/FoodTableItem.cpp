/*
 * Drives one food through press, drag, release and feeding. Update turns the mouse button's edges
 * into Press and Release and calls Drag while the button stays down; Release then chooses between
 * Feed and a tween back to _startPosition. Press records that position, and Eat and Drink reuse it
 * to put the model back, so feeding relies on a Press having come first. One _sequence carries
 * both the return and the feeding animations, and while it plays Press and Release do nothing.
 */
#include "game/Care/FoodSystem/FoodTableItem.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/Player/Cat/Cat.h"

namespace game::FoodSystem {

// Only the model is required; UpdateCount checks for a missing count text or panel before using
// it.
void FoodTableItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_foodItemTransform), engine::Required);
    v(ENGINE_FIELD(_foodItemType));
    v(ENGINE_FIELD(_countText));
    v(ENGINE_FIELD(_countPanel));
    v(ENGINE_FIELD(_isDrink));
}

void FoodTableItem::Start() {
    _cat = &Get<Cat::ISpawnCatService>()->GetCat();
    _camera = engine::Camera::Main();
    // The drag plane faces along z and is fixed here at the item's position, so a dragged model is
    // pulled towards points at the depth the item had at start.
    _plane = engine::Plane(engine::Vector3(0.0f, 0.0f, 1.0f), GetTransform().Position());
    _countHandle = Get<IFoodAddingService>()->NewPurchasedFoodAdded().Add(this, &FoodTableItem::UpdateCount);
    // The event reports only later purchases, so the first count is read here.
    UpdateCount(_foodItemType);
}

void FoodTableItem::OnDestroy() {
    // The tweens go first, because they move and scale the model that is destroyed below.
    _sequence.Kill();
    // A press still held gets no Release any more, so the overlay camera is switched off here.
    if (_pressed) {
        _pressed = false;
        SetOverlay(false);
    }
    Get<IFoodAddingService>()->NewPurchasedFoodAdded().Remove(_countHandle);
    // The model may hang at the cat's drink point: it goes with its food.
    if (engine::Transform* model = _foodItemTransform.Get()) {
        engine::Object::Destroy(&model->GetGameObject());
    }
}

// Can still return null when there is no main camera either, so callers check the result.
engine::Camera* FoodTableItem::SceneCamera() const {
    return _camera ? _camera.Get() : engine::Camera::Main();
}

void FoodTableItem::SetOverlay(bool enabled) const {
    if (const auto& overlay = Get<engine::Optional<CameraRelated::Services::IOverlayRendererService>>()) {
        overlay->SetOverlayCameraState(enabled);
    }
}

// The event passes whichever kind was bought, hence the filter; Eat and Drink call this with the
// item's own kind right after EatFood.
void FoodTableItem::UpdateCount(FoodItemType kind) {
    if (kind != _foodItemType) {
        return;
    }
    const int count = Get<IFoodService>()->GetFoodItemCount(_foodItemType);
    if (engine::ui::Text* text = _countText.Get()) {
        text->SetText(std::to_string(count));
    }
    if (count == 0) {
        if (engine::GameObject* panel = _countPanel.Get()) {
            panel->SetActive(false);
        }
    }
}

bool FoodTableItem::HitsSelf(const engine::Vector2& screen) const {
    engine::Camera* camera = SceneCamera();
    if (!camera) {
        return false;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0.0f)), &hit,
                                  RAY_LENGTH)) {
        return false;
    }
    // The collider may sit on a child, so the walk goes up the parents until it meets this item's
    // transform.
    for (engine::Transform* t = hit.collider ? &hit.collider->GetTransform() : nullptr; t; t = t->Parent()) {
        if (t == &GetTransform()) {
            return true;
        }
    }
    return false;
}

void FoodTableItem::Update() {
    // Edges are taken one by one, so a press and a release within the same frame still make a tap.
    // Only the press has to hit the food; once it is held, a release counts anywhere.
    for (engine::ButtonEdge edge : engine::Input::MouseButtonEdges(0)) {
        const engine::Vector2 pointer = engine::Input::MousePosition();
        if (edge == engine::ButtonEdge::Press) {
            if (!_pressed && HitsSelf(pointer)) {
                Press(pointer);
            }
        } else if (_pressed) {
            Release(pointer);
        }
    }
    if (_pressed && engine::Input::GetMouseButton(0)) {
        Drag(engine::Input::MousePosition(), engine::Time::DeltaTime());
    }
}

// A refused press leaves _pressed false, so the release that follows is ignored too. Refusing
// during an animation also keeps _startPosition from recording a point in mid-flight.
void FoodTableItem::Press(const engine::Vector2& /*screen*/) {
    engine::Transform* model = _foodItemTransform.Get();
    if (IsAnimating() || !model) {
        return;
    }
    SetOverlay(true);
    _lastConnectedTime = engine::Time::UnscaledTime();
    _startPosition = model->Position();
    _pressed = true;
}

void FoodTableItem::Drag(const engine::Vector2& screen, float deltaTime) {
    engine::Transform* model = _foodItemTransform.Get();
    engine::Camera* camera = SceneCamera();
    if (!model || !camera) {
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0.0f));
    float enter = 0.0f;
    const engine::Vector3 target = _plane.Raycast(ray, enter) ? ray.GetPoint(enter) : ray.origin;
    const engine::Vector3 current = model->Position();
    // Covers a share of the remaining way: a 0.02 s frame gives 0.02 * 10 = 0.2, and from 0.1 s up
    // the clamp puts the model right on the target.
    model->SetPosition(
        engine::Vector3::Lerp(current, target, engine::Mathf::Clamp01(deltaTime * DRAG_SPEED)));
}

void FoodTableItem::Release(const engine::Vector2& screen) {
    if (!_pressed || IsAnimating()) {
        return;
    }
    _pressed = false;
    SetOverlay(false);
    // Unscaled time keeps the tap limit independent of the game's time scale. A hold of 0.25 s
    // gives 250 ms, which still counts as a tap.
    const double heldMs = (engine::Time::UnscaledTime() - _lastConnectedTime) * 1000.0;
    if (heldMs <= CLICK_INTERVAL) {
        Feed();
        return;
    }
    engine::Camera* camera = SceneCamera();
    engine::RaycastHit hit;
    const bool overCat =
        camera &&
        engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0.0f)), &hit,
                                 RAY_LENGTH) &&
        hit.collider &&
        hit.collider->GetGameObject().Layer() == engine::LayerMask::NameToLayer(CAT_RAGDOLL_LAYER);
    if (!overCat) {
        if (engine::Transform* model = _foodItemTransform.Get()) {
            _sequence = engine::Tweens::Sequence();
            _sequence.Append(engine::Tweens::Move(*model, _startPosition, HIDE_FOOD_ITEM_DURATION));
        }
        return;
    }
    Feed();
}

void FoodTableItem::Feed() {
    engine::Log::Info("FoodTableItem: the cat takes {0}", engine::EnumToString(_foodItemType));
    if (_isDrink) {
        Drink();
    } else {
        Eat();
    }
}

void FoodTableItem::Eat() {
    // The delay of 0.5 s equals the flight to the mouth. The food is eaten even when there is no
    // model to animate.
    Get<IFoodService>()->EatFood(_foodItemType, EAT_DELAY, false);
    UpdateCount(_foodItemType);
    engine::Transform* model = _foodItemTransform.Get();
    engine::Transform* eatPoint = Get<IFoodService>()->EatFoodPoint();
    if (!model) {
        return;
    }
    const engine::Vector3 target = eatPoint ? eatPoint->Position() : model->Position();
    engine::Ref<engine::Transform> modelRef(model);
    const engine::Vector3 start = _startPosition;
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::Move(*model, target, HIDE_FOOD_ITEM_DURATION));
    _sequence.Join(engine::Tweens::Scale(*model, HIDDEN_SCALE, HIDE_FOOD_ITEM_DURATION));
    // Runs between shrinking and growing, so the jump back happens at scale 0.01, where it hardly
    // shows.
    _sequence.AppendCallback([modelRef, start] {
        if (modelRef) {
            modelRef->SetPosition(start);
        }
    });
    _sequence.Append(engine::Tweens::Scale(*model, 1.0f, HIDE_FOOD_ITEM_DURATION));
}

void FoodTableItem::Drink() {
    // The delay matches the animation below: 2.6 s held plus 0.5 s of flight make 3.1 s.
    Get<IFoodService>()->EatFood(_foodItemType, DRINK_DELAY, true);
    UpdateCount(_foodItemType);
    engine::Transform* model = _foodItemTransform.Get();
    if (!model) {
        return;
    }
    if (Cat::Cat* cat = _cat.Get(); cat && cat->DrinkPoint()) {
        model->SetParent(cat->DrinkPoint(), false);
        model->SetLocalPosition(engine::Vector3::zero);
        model->SetLocalRotation(engine::Quaternion::identity);
    }
    // Read after the reparenting: without an eat point the model shrinks where it is now, which is
    // the drink point if the cat has one.
    engine::Transform* eatPoint = Get<IFoodService>()->EatFoodPoint();
    const engine::Vector3 target = eatPoint ? eatPoint->Position() : model->Position();
    engine::Ref<engine::Transform> modelRef(model);
    engine::Ref<engine::Transform> self(GetTransform());
    const engine::Vector3 start = _startPosition;
    _sequence = engine::Tweens::Sequence();
    _sequence.AppendInterval(DELAY_TO_FINISH_DRINK);
    _sequence.Append(engine::Tweens::Move(*model, target, HIDE_FOOD_ITEM_DURATION));
    _sequence.Join(engine::Tweens::Scale(*model, HIDDEN_SCALE, HIDE_FOOD_ITEM_DURATION));
    // The parent is restored before the position, since a change of parent could move the model
    // away from start.
    _sequence.AppendCallback([modelRef, self, start] {
        if (modelRef && self) {
            modelRef->SetParent(self.Get(), false);
            modelRef->SetPosition(start);
            modelRef->SetLocalRotation(engine::Quaternion::identity);
        }
    });
    _sequence.Append(engine::Tweens::Scale(*model, 1.0f, HIDE_FOOD_ITEM_DURATION));
}

}  // namespace game::FoodSystem

ENGINE_REGISTER_COMPONENT(game::FoodSystem::FoodTableItem);
