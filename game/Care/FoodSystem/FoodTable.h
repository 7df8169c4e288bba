#pragma once

#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/Care/FoodSystem/IFoodItemLoaderService.h"
#include "game/Care/FoodSystem/IFoodServices.h"

namespace engine {
class Transform;
}

namespace game::FoodSystem {

// The food court's table: while active it shows up to three foods of the ring (the bought kinds, with the
// clean world foods the player carries in front) on its food points, and turns the ring with the arrows.
// Everything the table loads from Activate to Deactivate belongs to that activation: Deactivate stops
// the loads still running, so nothing arrives on the table after the cat has left.
class FoodTable final : public engine::Uses<IFoodAddingService, IFoodService, IFoodItemLoaderService>,
                        public engine::Component {
    ENGINE_COMPONENT(FoodTable)

public:
    static constexpr int MAX_PLACED_FOOD = 3;
    static constexpr float SLIDE_DURATION = 0.5f;
    static constexpr float HIDDEN_SCALE = 0.01f;

    void Activate() { ActivateAsync().Forget(); }
    void Deactivate() { DeactivateAsync().Forget(); }
    void Next() { NextAsync().Forget(); }
    void Previous() { PreviousAsync().Forget(); }

    engine::Task<> ActivateAsync();
    engine::Task<> DeactivateAsync();
    engine::Task<> NextAsync();
    engine::Task<> PreviousAsync();

    // True when the ring holds more kinds than fit on the table.
    engine::Event<bool>& FoodItemsCountChanged() noexcept { return _foodItemsCountChanged; }

    const std::vector<FoodItemType>& PurchasedFoodItems() const noexcept { return _purchasedFoodItems; }
    const std::vector<FoodItemType>& PlacedFoods() const noexcept { return _placedFoods; }
    bool IsActive() const noexcept { return _activation.has_value(); }
    bool IsSliding() const { return _sequence.IsPlaying(); }
    const std::vector<engine::Ref<engine::Transform>>& FoodPoints() const noexcept { return _foodPoints; }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(FoodTable);

private:
    FoodItemType After(FoodItemType kind) const;
    FoodItemType Before(FoodItemType kind) const;
    bool IsPlaced(FoodItemType kind) const;
    bool InRing(FoodItemType kind) const;
    bool CanTurn() const;
    engine::Vector3 PointPosition(const engine::Ref<engine::Transform>& point) const;
    engine::Transform* FoodPoint(std::size_t index) const;
    void RaiseCountChanged();
    void Slide(FoodItemType leaving, const engine::Vector3& target);
    void CloseUp();
    void HandleFoodAdded(FoodItemType kind);
    void HandleFoodRemoved(FoodItemType kind) { RemoveFood(kind).Forget(); }
    engine::Task<> AddPlacedFood(FoodItemType kind);
    engine::Task<> RemoveFood(FoodItemType kind);
    // Loads for the running activation; false when it ended meanwhile (the object is not kept).
    engine::Task<bool> Load(FoodItemType kind, engine::Transform* point);

    std::vector<engine::Ref<engine::Transform>> _foodPoints;
    engine::Ref<engine::Transform> _previousFoodPoint;
    engine::Ref<engine::Transform> _nextFoodPoint;
    engine::Ref<engine::Transform> _eatFoodPoint;

    engine::Sequence _sequence;
    std::vector<FoodItemType> _purchasedFoodItems;
    std::vector<FoodItemType> _placedFoods;
    std::vector<FoodItemType> _findedFoods;
    std::optional<engine::CancellationTokenSource> _activation;
    bool _turnLoading = false;
    engine::EventHandle _addedHandle;
    engine::EventHandle _removedHandle;
    engine::Event<bool> _foodItemsCountChanged;
};

}  // namespace game::FoodSystem
