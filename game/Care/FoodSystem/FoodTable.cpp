/*
 * Shows a window of food objects on the table out of a longer ring of kinds. The ring is filled
 * from the purchased stock in Start and gains the world foods while the table is active; the
 * placed list holds the kinds in the window, left to right in point order. A turn drops a kind at
 * one end, loads its neighbour in the ring at the other end and slides all of them into place.
 * Stock events change the ring and the window as well. Loads run under the activation's token, so
 * ending the activation stops them.
 */
#include "game/Care/FoodSystem/FoodTable.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::FoodSystem {

void FoodTable::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_foodPoints));
    v(ENGINE_FIELD(_previousFoodPoint), engine::Required);
    v(ENGINE_FIELD(_nextFoodPoint), engine::Required);
    v(ENGINE_FIELD(_eatFoodPoint), engine::Required);
}

void FoodTable::Start() {
    auto& adding = *Get<IFoodAddingService>();
    _addedHandle = adding.NewPurchasedFoodAdded().Add(this, &FoodTable::HandleFoodAdded);
    _removedHandle = Get<IFoodService>()->FoodRemoved().Add(this, &FoodTable::HandleFoodRemoved);
    // Only the kinds matter here, in the stock's order; the counts stay with the service.
    _purchasedFoodItems.clear();
    for (const auto& [kind, count] : adding.PurchasedFood()) {
        _purchasedFoodItems.push_back(kind);
    }
    Get<IFoodService>()->SetEatFoodPoint(_eatFoodPoint.Get());
}

void FoodTable::OnDestroy() {
    Get<IFoodAddingService>()->NewPurchasedFoodAdded().Remove(_addedHandle);
    Get<IFoodService>()->FoodRemoved().Remove(_removedHandle);
    if (_activation) {
        // Cancelled before the table goes, because a turn still waiting for its load checks this
        // token before it touches the table again.
        _activation->Cancel();
        _activation.reset();
    }
    _sequence.Kill();
}

// The ring is treated as a circle: with A, B, C the kind after B is C and after C is A. A kind
// that is not in the ring gives the first one. The ring must not be empty.
FoodItemType FoodTable::After(FoodItemType kind) const {
    const auto found = std::find(_purchasedFoodItems.begin(), _purchasedFoodItems.end(), kind);
    if (found == _purchasedFoodItems.end() || std::next(found) == _purchasedFoodItems.end()) {
        return _purchasedFoodItems.front();
    }
    return *std::next(found);
}

// The mirror of After: with A, B, C the kind before A is C, and a kind not in the ring also gives
// C. The ring must not be empty.
FoodItemType FoodTable::Before(FoodItemType kind) const {
    const auto found = std::find(_purchasedFoodItems.begin(), _purchasedFoodItems.end(), kind);
    if (found == _purchasedFoodItems.begin() || found == _purchasedFoodItems.end()) {
        return _purchasedFoodItems.back();
    }
    return *std::prev(found);
}

bool FoodTable::IsPlaced(FoodItemType kind) const {
    return std::find(_placedFoods.begin(), _placedFoods.end(), kind) != _placedFoods.end();
}

bool FoodTable::InRing(FoodItemType kind) const {
    return std::find(_purchasedFoodItems.begin(), _purchasedFoodItems.end(), kind) !=
           _purchasedFoodItems.end();
}

// A turn needs two placed foods and a kind that is not on the table: with every kind shown, the ring would
// bring back a placed one and the slide would unload it. A turn whose food is still loading blocks the
// arrows like its slide does: a second turn then could take back the leaving food, which the first
// slide would shrink away on the table.
bool FoodTable::CanTurn() const {
    return _activation && _placedFoods.size() >= 2 && _purchasedFoodItems.size() > _placedFoods.size() &&
           !IsSliding() && !_turnLoading;
}

engine::Transform* FoodTable::FoodPoint(std::size_t index) const {
    // Past the last point the result is null, and the loader then sets no position.
    return index < _foodPoints.size() ? _foodPoints[index].Get() : nullptr;
}

// An unset or destroyed point falls back to the table's own position.
engine::Vector3 FoodTable::PointPosition(const engine::Ref<engine::Transform>& point) const {
    return point ? point->Position() : GetTransform().Position();
}

void FoodTable::RaiseCountChanged() {
    // True once the ring holds more kinds than the table can show at once.
    _foodItemsCountChanged.Raise(static_cast<int>(_purchasedFoodItems.size()) > MAX_PLACED_FOOD);
}

engine::Task<bool> FoodTable::Load(FoodItemType kind, engine::Transform* point) {
    if (!_activation) {
        co_return false;
    }
    // Copied before the wait, since the activation may be reset or the table destroyed meanwhile.
    // After the wait only locals are read.
    const engine::CancellationToken token = _activation->Token();
    engine::Ref<engine::GameObject> object =
        co_await Get<IFoodItemLoaderService>()->LoadFoodItem(kind, point, token);
    co_return !token.IsCancellationRequested() && static_cast<bool>(object);
}

engine::Task<> FoodTable::ActivateAsync() {
    if (_activation) {
        co_return;
    }
    // Set before the first wait, so a second call during the loading returns at once.
    _activation.emplace();
    _findedFoods = Get<IFoodService>()->GetFindFoodsInWorld();
    for (FoodItemType kind : _findedFoods) {
        // Each kind goes to the very front, so found kinds X, Y end up as Y, X ahead of the
        // purchased ones.
        _purchasedFoodItems.insert(_purchasedFoodItems.begin(), kind);
    }
    RaiseCountChanged();
    const std::size_t count = std::min<std::size_t>(_purchasedFoodItems.size(), MAX_PLACED_FOOD);
    // The size is checked again on each pass because the ring can shrink while a load is awaited.
    for (std::size_t i = 0; i < count && i < _purchasedFoodItems.size(); ++i) {
        const FoodItemType kind = _purchasedFoodItems[i];
        // Counted as placed before its object exists, so whatever runs during the wait sees the
        // slot as taken.
        _placedFoods.push_back(kind);
        const bool loaded = co_await Load(kind, FoodPoint(i));
        if (!loaded) {
            co_return;
        }
    }
}

engine::Task<> FoodTable::DeactivateAsync() {
    // The activation's loads still running stop first, so none of them places a food after this.
    if (_activation) {
        _activation->Cancel();
        _activation.reset();
    }
    // A cancelled turn returns without clearing this flag; left set, it would block the arrows in
    // the next activation.
    _turnLoading = false;
    // A slide in progress ends at once and unloads the food it was taking away.
    _sequence.Kill(true);
    _foodItemsCountChanged.Raise(false);
    // Copied and cleared before the waits, so the loop is unaffected by changes to the member and
    // other code already sees an empty table.
    const std::vector<FoodItemType> placed = _placedFoods;
    _placedFoods.clear();
    for (FoodItemType kind : placed) {
        co_await Get<IFoodItemLoaderService>()->UnloadFoodItem(kind);
    }
    // World foods stay in the ring for one activation only; the next one asks for them again, and
    // leftovers would then appear twice.
    for (FoodItemType kind : _findedFoods) {
        const auto found = std::find(_purchasedFoodItems.begin(), _purchasedFoodItems.end(), kind);
        if (found != _purchasedFoodItems.end()) {
            _purchasedFoodItems.erase(found);
        }
    }
    _findedFoods.clear();
}

// With the ring A, B, C, D and A, B, C placed, A leaves, D follows C, and B, C, D are placed. The
// next turn wraps round and brings A back after D.
engine::Task<> FoodTable::NextAsync() {
    if (!CanTurn()) {
        co_return;
    }
    const FoodItemType leaving = _placedFoods.front();
    _placedFoods.erase(_placedFoods.begin());
    const FoodItemType incoming = After(_placedFoods.back());
    _placedFoods.push_back(incoming);
    // Set before the wait, so a second press cannot start another turn until this load has ended.
    _turnLoading = true;
    const engine::CancellationToken token = _activation->Token();
    const bool loaded = co_await Load(incoming, _nextFoodPoint.Get());
    // The activation ended (Deactivate cleared the flag) or the table is gone.
    if (token.IsCancellationRequested()) {
        co_return;
    }
    _turnLoading = false;
    if (!loaded) {
        co_return;
    }
    Slide(leaving, PointPosition(_previousFoodPoint));
}

// The reverse turn: with the ring A, B, C, D and A, B, C placed, C leaves, D comes before A, and
// D, A, B are placed.
engine::Task<> FoodTable::PreviousAsync() {
    if (!CanTurn()) {
        co_return;
    }
    const FoodItemType leaving = _placedFoods.back();
    _placedFoods.pop_back();
    const FoodItemType incoming = Before(_placedFoods.front());
    _placedFoods.insert(_placedFoods.begin(), incoming);
    _turnLoading = true;
    const engine::CancellationToken token = _activation->Token();
    const bool loaded = co_await Load(incoming, _previousFoodPoint.Get());
    // The activation ended (Deactivate cleared the flag) or the table is gone.
    if (token.IsCancellationRequested()) {
        co_return;
    }
    _turnLoading = false;
    if (!loaded) {
        co_return;
    }
    Slide(leaving, PointPosition(_nextFoodPoint));
}

// Expects the placed list to be already updated: the leaving food moves to the target and shrinks
// while each placed food moves to the point of its index. Foods without a live object are skipped.
void FoodTable::Slide(FoodItemType leaving, const engine::Vector3& target) {
    IFoodItemLoaderService& loader = *Get<IFoodItemLoaderService>();
    engine::Sequence sequence = engine::Tweens::Sequence();
    if (engine::GameObject* object = loader.GetFoodItem(leaving)) {
        sequence.Join(engine::Tweens::Move(object->GetTransform(), target, SLIDE_DURATION));
        sequence.Join(engine::Tweens::Scale(object->GetTransform(), HIDDEN_SCALE, SLIDE_DURATION));
    }
    for (std::size_t i = 0; i < _placedFoods.size(); ++i) {
        if (engine::GameObject* object = loader.GetFoodItem(_placedFoods[i])) {
            sequence.Join(engine::Tweens::Move(object->GetTransform(), PointPosition(_foodPoints.at(i)),
                                               SLIDE_DURATION));
        }
    }
    // The tween can finish after the table is destroyed, so the callback holds a reference it can
    // test.
    engine::Ref<FoodTable> self(this);
    sequence.OnComplete([self, leaving] {
        // The leaving kind may be back by now. With B, C, D placed and A sliding out, removing C
        // makes A the kind after D, so A is placed again and must not be unloaded.
        if (self && !self->IsPlaced(leaving)) {
            self->Get<IFoodItemLoaderService>()->UnloadFoodItem(leaving).Forget();
        }
    });
    _sequence = sequence;
}

// Moves the placed foods to the points of their indexes, which closes the gap a removed food left.
void FoodTable::CloseUp() {
    IFoodItemLoaderService& loader = *Get<IFoodItemLoaderService>();
    engine::Sequence sequence = engine::Tweens::Sequence();
    for (std::size_t i = 0; i < _placedFoods.size(); ++i) {
        if (engine::GameObject* object = loader.GetFoodItem(_placedFoods[i])) {
            sequence.Join(engine::Tweens::Move(object->GetTransform(), PointPosition(_foodPoints.at(i)),
                                               SLIDE_DURATION));
        }
    }
    _sequence = sequence;
}

void FoodTable::HandleFoodAdded(FoodItemType kind) {
    AddPlacedFood(kind).Forget();
}

engine::Task<> FoodTable::AddPlacedFood(FoodItemType kind) {
    // The added event comes for every unit; a kind already in the ring needs no second entry.
    if (InRing(kind)) {
        co_return;
    }
    // While the cat is not at the table a purchase only joins the ring; the next activation shows it.
    if (!_activation) {
        _purchasedFoodItems.push_back(kind);
        co_return;
    }
    if (static_cast<int>(_placedFoods.size()) == MAX_PLACED_FOOD) {
        const auto third =
            std::find(_purchasedFoodItems.begin(), _purchasedFoodItems.end(), _placedFoods.back());
        // Put right behind the last placed kind, so the turn below brings in exactly this one.
        // With A, B, C placed on a full table and E next in the ring, a new D gives A, B, C, D, E.
        // If no turn is possible now, D waits in the ring.
        _purchasedFoodItems.insert(third == _purchasedFoodItems.end() ? third : std::next(third), kind);
        RaiseCountChanged();
        co_await NextAsync();
        co_return;
    }
    _purchasedFoodItems.push_back(kind);
    if (IsPlaced(kind)) {
        co_return;
    }
    _placedFoods.push_back(kind);
    // The new kind is last in the list, so its index is the size less one.
    co_await Load(kind, FoodPoint(_placedFoods.size() - 1));
}

// Takes the kind out of ring and window, then refills from the ring. With the ring A, B, C, D and
// A, B, C placed, removing B leaves A, C; D follows C, loads at the next point, and all three
// close up.
engine::Task<> FoodTable::RemoveFood(FoodItemType kind) {
    const auto inRing = std::find(_purchasedFoodItems.begin(), _purchasedFoodItems.end(), kind);
    if (inRing != _purchasedFoodItems.end()) {
        _purchasedFoodItems.erase(inRing);
    }
    RaiseCountChanged();
    const auto placed = std::find(_placedFoods.begin(), _placedFoods.end(), kind);
    if (placed != _placedFoods.end()) {
        _placedFoods.erase(placed);
    }
    co_await Get<IFoodItemLoaderService>()->UnloadFoodItem(kind);
    // After needs a kind to start from and a ring that is not empty.
    if (_placedFoods.empty() || _purchasedFoodItems.empty()) {
        co_return;
    }
    const FoodItemType incoming = After(_placedFoods.back());
    // When the remaining kinds are all on the table, the ring wraps round to a placed one; nothing
    // is loaded and the foods only close up.
    if (!IsPlaced(incoming)) {
        _placedFoods.push_back(incoming);
        const bool loaded = co_await Load(incoming, _nextFoodPoint.Get());
        if (!loaded) {
            co_return;
        }
    }
    CloseUp();
}

}  // namespace game::FoodSystem

ENGINE_REGISTER_COMPONENT(game::FoodSystem::FoodTable);
