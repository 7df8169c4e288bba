/*
 * Links a door's clickable, outline and animation to the location service. Start launches Begin,
 * which subscribes to clicks, waits for the cat and then follows the outline. A click passes
 * through CanLoad and the modal's answer before it reaches LoadLocation, which can also be called
 * directly. `_isLocationChanged` is shared by these paths: once set, it turns away further clicks
 * and stops a late outline subscription.
 */
#include "game/Locations/Bath/Door/Door.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Modals/LocationChangeModal/LocationChangeModal.h"
#include "game/Locations/Bath/Door/DoorAnimationComponent.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/GameLocations/LocationLoadingPlace.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"

namespace game::Locations::Bath::Door {

void Door::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickable));
    v(ENGINE_FIELD(_location));
    v(ENGINE_FIELD(_doorAnimation));
    v(ENGINE_FIELD(_outline));
}

void Door::Start() {
    Begin().Forget();
}

engine::Task<> Door::Begin() {
    if (auto* clickable = _clickable.Get()) {
        // Subscribed before the wait for the cat. A click that comes earlier does no harm, because
        // CanLoad refuses while `_cat` is empty.
        _click = clickable->OnClick().Add([this] { HandleDoorClicked().Forget(); });
    }
    if (const auto& spawn = Get<engine::Optional<Cat::ISpawnCatService>>()) {
        // The destroy token ties the wait to the door's life, so a door destroyed early does not
        // go on waiting for a cat.
        Cat::Cat* cat = co_await spawn->GetCatAsync(DestroyToken());
        _cat = engine::Ref<Cat::Cat>(cat);
    }
    // The flag is checked after the wait because LoadLocation may have run in the meantime;
    // subscribing then would let the outline move the door during the switch.
    if (_outline && !_isLocationChanged) {
        _disposables = _outline->OntlineVisibility().Subscribe([this](bool visible) {
            if (DoorAnimationComponent* animation = _doorAnimation.Get()) {
                (visible ? animation->OpenDoor() : animation->CloseDoor()).Forget();
            }
        });
    }
}

bool Door::CanLoad() const {
    if (!Get<GameLocations::ILocationService>()->CanBeChanged() || _isLocationChanged) {
        return false;
    }
    Cat::Cat* cat = _cat.Get();
    Cat::CatState* state = cat ? cat->CurrentState() : nullptr;
    // Without a spawn service the cat reference stays empty, so this refuses every click.
    if (!state) {
        return false;
    }
    // Any other state refuses the click, so the question is not asked while the cat is busy with
    // something else.
    return dynamic_cast<Cat::CatIdleState*>(state) || dynamic_cast<Cat::CatMovementState*>(state);
}

engine::Task<> Door::HandleDoorClicked() {
    if (!CanLoad()) {
        co_return;
    }
    // Checked before the door swings, so it is not left open with no question to close it again.
    const auto& modals = Get<engine::Optional<ModalsNavigator>>();
    if (!modals) {
        engine::Log::Warning("Door {0}: no modals navigator to ask in", Name());
        co_return;
    }
    if (DoorAnimationComponent* animation = _doorAnimation.Get()) {
        animation->OpenDoor().Forget();
    }
    const std::string name = engine::ToLowerAscii(ToString(_location));
    engine::Log::Info("Door {0}: asks to go to the {1}", Name(), name);
    auto& modal = modals->Enqueue<UI::Root::Modals::LocationChangeModal>(
        UI::Root::Modals::LocationChangeModal::Bind(name));
    engine::Task<bool> answer = modal.GetAwaiter();
    // The answer may come after the door is gone (a location switch elsewhere): it then loads nothing.
    engine::Ref<Door> self(this);
    const bool yes = co_await answer;
    if (!self) {
        co_return;
    }
    if (yes) {
        co_await LoadLocation();
    } else if (DoorAnimationComponent* animation = _doorAnimation.Get()) {
        animation->CloseDoor().Forget();
    }
}

engine::Task<> Door::LoadLocation() {
    // The outline is let go before the switch starts, so its hiding along the way cannot swing the
    // door shut.
    DisposeSubscriptions();
    // Set before the wait so that clicks during the switch are refused. It is never cleared, so it
    // holds for the rest of this door's life.
    _isLocationChanged = true;
    engine::Log::Info("Door: to " + ToString(_location));
    co_await Get<GameLocations::ILocationService>()->LoadLocation(
        _location, GameLocations::LocationLoadingPlace::Door, true);
}

// May be called repeatedly: LoadLocation and OnDestroy both use it, and the reset makes the second
// call do nothing.
void Door::DisposeSubscriptions() {
    if (_disposables) {
        _disposables->Dispose();
        _disposables.reset();
    }
}

void Door::OnDestroy() {
    // The clickable may be gone before the door, and the handle is invalid if Start never
    // subscribed; either way there is nothing to remove.
    if (auto* clickable = _clickable.Get(); clickable && _click.IsValid()) {
        clickable->OnClick().Remove(_click);
    }
    DisposeSubscriptions();
}

}  // namespace game::Locations::Bath::Door

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Door::Door);
