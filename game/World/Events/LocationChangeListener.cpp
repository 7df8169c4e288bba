/*
 * Starts two things at initialisation: the subscription to location loading, in force at once, and
 * a wait for the spawned cat that fills _cat at some later time. The loading handler joins the two
 * and has to work with _cat still empty.
 */
#include "game/World/Events/LocationChangeListener.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"

namespace game::Events::Listeners::Game {

void LocationChangeListener::Initialize() {
    // Subscribing comes before the wait, so a load that starts while the cat is still awaited is
    // heard.
    EventsListener::Initialize();
    WaitForCat(Get<engine::Lifetime>()->Token()).Forget();
}

engine::Task<void> LocationChangeListener::WaitForCat(engine::CancellationToken token) {
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(token);
    // The lifetime can end while the wait is pending; a cat that arrives after that is not stored.
    if (!token.IsCancellationRequested()) {
        _cat.Reset(cat);
    }
}

void LocationChangeListener::SubscribeOnEvents() {
    _handle = Get<GameLocations::ILocationService>()->LocationLoadingStarted().Add(
        this, &LocationChangeListener::OnLocationLoadingStarted);
    _subscribed = true;
}

void LocationChangeListener::UnsubscribeFromEvents() {
    if (_subscribed) {
        Get<GameLocations::ILocationService>()->LocationLoadingStarted().Remove(_handle);
        _subscribed = false;
    }
}

void LocationChangeListener::OnLocationLoadingStarted(const GameLocations::LocationSwitchData&) {
    // Stands before the check for a cat, because an interaction is cancelled even when no cat is
    // known.
    Get<CatInteractionService::ICatInteractionService>()->CancelInteraction();
    Cat::Cat* cat = _cat.Get();
    if (!cat) {
        return;
    }
    cat->StateChangeRequest(Cat::CatResetStateRequest(true));
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE).Forget();
    // The state machine is asked for its own cat, which is checked for null separately from _cat.
    if (Cat::Cat* machineCat = Get<Cat::ICatStateMachine>()->GetCat()) {
        machineCat->DragRigidbody().SetIsKinematic(true);
    }
    engine::Transform& transform = cat->GetTransform();
    transform.SetRotation(engine::Quaternion::identity);
    // Only x and z are taken from the path and the height is always 0: a path point of (0, 0.2,
    // 0.1) would put the cat at (0, 0, 0.1).
    const engine::Vector3 start =
        Get<GameLocations::IPathService>()->GetPositionOnPath(engine::Vector3::zero);
    transform.SetPosition({start.x, 0.0f, start.z});
    engine::Log::Info("LocationChangeListener: the cat reset at x {0} of the path", start.x);
}

}  // namespace game::Events::Listeners::Game
