/*
 * Turns pointer events on the cat into petting, pull and hit actions. Initialize waits for the cat
 * to be spawned and then listens to its state. A press on the cat's layer connects the pointer,
 * drags ask the cat for petting or a pull, and the release may pass a tap to the tap processor and
 * clears the press. Returning to idle also disconnects the pointer, so later drags do nothing
 * until a new press.
 */
#include "game/Player/Cat/CatInputProcessor/CatInputProcessor.h"

#include <optional>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/Player/Cat/BodyPart.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPettingRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPullRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace game::Cat {

namespace {
// How far the finger strokes down the cat for a petting.
constexpr float PETTING_STROKE = 0.6f;
}  // namespace

CatInputProcessor::~CatInputProcessor() = default;

void CatInputProcessor::Initialize() {
    ObserveCat(_lifetime.Token()).Forget();
}

engine::Task<> CatInputProcessor::ObserveCat(engine::CancellationToken token) {
    // The shared pointer keeps the service alive while the coroutine waits.
    std::shared_ptr<ISpawnCatService> spawn = Get<ISpawnCatService>();
    const std::optional<Cat*> cat = co_await spawn->GetCatAsync(token).NoThrow();
    // Covers both a wait that gave no result and a null cat.
    if (!cat || !*cat) {
        co_return;
    }
    _cat.Reset(*cat);
    _stateChangedHandle = (*cat)->OnStateChanged().Add(this, &CatInputProcessor::HandleStateChanged);
}

void CatInputProcessor::LateDispose() {
    _lifetime.End();
    if (Cat* cat = _cat.Get()) {
        cat->OnStateChanged().Remove(_stateChangedHandle);
    }
}

void CatInputProcessor::HandleStateChanged(const StateChangeData& data) {
    if (dynamic_cast<CatIdleState*>(data.CurrentState)) {
        _catConnected = false;
    }
}

void CatInputProcessor::Tick() {
    if (_running) {
        _tapTime += engine::Time::DeltaTime();
    }
}

void CatInputProcessor::PointerDown(const engine::Vector3& position, engine::Rigidbody* rigidbody) {
    Cat* cat = _cat.Get();
    if (!cat || !rigidbody || rigidbody->GetGameObject().Layer() != cat->CatLayer()) {
        return;
    }
    _tapPosition = position;
    _running = true;
    _catConnected = true;
    _currentPos = engine::Vector2(position.x, position.y);
}

void CatInputProcessor::PointerDrag(const engine::Vector3& pointerPosition,
                                    const engine::Vector3& newPosition) {
    Cat* cat = _cat.Get();
    if (!_catConnected || !cat) {
        return;
    }
    _onPointerDrag.Raise(pointerPosition, newPosition);
    _prevPos = _currentPos;
    _currentPos = engine::Vector2(newPosition.x, newPosition.y);
    if (InZone(pointerPosition)) {
        // Measured from the press point: pressed at y 1.5, the pointer at 0.8 gives -0.7 and asks
        // for petting, while 1.0 gives -0.5 and does not.
        if (pointerPosition.y - _tapPosition.y < -PETTING_STROKE) {
            cat->StateChangeRequest(CatPettingRequest{});
        }
    } else {
        cat->StateChangeRequest(CatPullRequest{});
    }
}

// Tests an ellipse around the root body, edge included. With dx and dy each half of their offset,
// the sum is 0.25 + 0.25 = 0.5, inside; with each at its full offset it is 2, outside. The caller
// must have checked that there is a cat.
bool CatInputProcessor::InZone(const engine::Vector3& pointerPosition) const {
    const engine::Vector3 root = _cat->CatRootRigidbodyTransform().Position();
    const float dx = pointerPosition.x - root.x;
    const float dy = pointerPosition.y - root.y;
    return dx * dx / (PETTING_OFFSET_X * PETTING_OFFSET_X) +
               dy * dy / (PETTING_OFFSET_Y * PETTING_OFFSET_Y) <=
           1.0f;
}

void CatInputProcessor::PointerUp(const engine::Vector3& position, engine::Rigidbody* rigidbody) {
    // Raised for each release, even one that began away from the cat.
    _onPointerUp.Raise(position);
    Cat* cat = _cat.Get();
    if (cat && Tap() && rigidbody && !cat->OverInteractable()) {
        if (const BodyPart* part = rigidbody->GetGameObject().GetComponent<BodyPart>()) {
            Get<ICatTapProcessor>()->ProcessHit(part->PartType());
        }
    }
    // Cleared only after Tap() has been asked, so the next press starts counting from zero.
    _tapTime = 0.0f;
    _running = false;
    _catConnected = false;
    _currentPos = engine::Vector2::zero;
    _prevPos = engine::Vector2::zero;
}

bool CatInputProcessor::CanInteract() const {
    // Compares the last two drag positions, so a pointer held nearly still on the cat counts, and
    // a fast stroke does not.
    return _catConnected && engine::Vector2::Distance(_currentPos, _prevPos) < STATIC_DISTANCE;
}

}  // namespace game::Cat
