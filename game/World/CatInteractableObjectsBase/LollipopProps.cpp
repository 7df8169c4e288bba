/*
 * Turns the drag of one rigid body into a meal for the cat. Start loads the saved flag and listens
 * to the connector; Connect starts the finder's search when the body picked up is this one, and
 * Release asks the finder to stop, with Interact as the callback. Interact asks the needs first,
 * picks an interaction by the lollipop's state, then sets the saved flag and destroys the object.
 */
#include "game/World/CatInteractableObjectsBase/LollipopProps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "game/Player/CatInteractionService/Interactions/DirtyLollipopInteraction.h"
#include "game/Player/CatInteractionService/Interactions/PureLollipopInteraction.h"
#include "game/World/CatInteractableObjectsBase/CatFinder.h"
#include "game/World/CollectableCreator/ICollectable.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::CatInteractableObjectsBase {

using InteractableObjectsBase::StateType;

void LollipopProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody));
    v(ENGINE_FIELD(_catFinder));
    v(ENGINE_FIELD(_statableObject));
}

void LollipopProps::Awake() {
    // A reference already filled from the fields wins; only an empty one is looked up on the same
    // object.
    if (!_rigidbody.Get()) {
        _rigidbody = GetComponent<engine::Rigidbody>();
    }
    if (!_catFinder.Get()) {
        _catFinder = GetComponent<CatFinder>();
    }
    if (!_statableObject.Get()) {
        _statableObject = GetComponent<InteractableObjectsBase::StatableObject>();
    }
}

void LollipopProps::Start() {
    _isInteracted = Get<Core::Services::Saving::ISavingService>()->GetPackage<bool>(INTERACTED_KEY, false);
    if (_isInteracted->Item()) {
        engine::Object::Destroy(GetGameObject());
        // Leaves before subscribing, so _subscribed stays false and OnDestroy has no handles to
        // remove.
        return;
    }
    // Rebuilt from the inventory and being dragged out of it: the search starts at once.
    const auto* collectable = GetComponent<CollectableCreator::ICollectable>();
    if (collectable && collectable->IsCreated()) {
        Connect(_rigidbody.Get());
    }
    auto& connector = *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    _connectedHandle = connector.BodyConnected().Add(this, &LollipopProps::Connect);
    _releasedHandle = connector.BodyReleased().Add(this, &LollipopProps::Release);
    _subscribed = true;
}

void LollipopProps::OnDestroy() {
    if (_subscribed) {
        auto& connector = *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
        connector.BodyConnected().Remove(_connectedHandle);
        connector.BodyReleased().Remove(_releasedHandle);
        _subscribed = false;
    }
}

void LollipopProps::Connect(engine::Rigidbody* rigidbody) {
    if (rigidbody && rigidbody == _rigidbody.Get()) {
        if (auto* finder = _catFinder.Get()) {
            finder->FindCatInteractable();
        }
    }
}

void LollipopProps::Release(engine::Rigidbody* rigidbody, bool) {
    if (rigidbody && rigidbody == _rigidbody.Get()) {
        if (auto* finder = _catFinder.Get()) {
            finder->StopFindCatInteractable([this] { Interact(); });
        }
    }
}

void LollipopProps::Interact() {
    // A refusal returns before the flag is written and before Destroy, so the lollipop stays in
    // the world and can be offered again.
    if (!Get<Properties::IPropertyActivityService>()->TryUseActivity(Properties::ActivityType::Eat)) {
        Get<Cat::ICatAnimationService>()
            ->SetCatAnimation(Cat::CatAnimation::NEGATIVE_FEEDBACK, false)
            .Forget();
        return;
    }
    // An object without a StatableObject counts as Blank and is eaten as a clean lollipop.
    const StateType state = _statableObject.Get() ? _statableObject->CurrentState() : StateType::Blank;
    auto& interactions = *Get<CatInteractionService::ICatInteractionService>();
    engine::Log::Info("LollipopProps: the cat takes the {0} lollipop", state);
    switch (state) {
        case StateType::Blank:
        case StateType::Wet:
            // The task is not awaited: the object is destroyed below while the cat is still
            // eating.
            interactions.InteractAsync<CatInteractionService::Interactions::PureLollipopInteraction>()
                .Forget();
            break;
        case StateType::Dirty:
            interactions.InteractAsync<CatInteractionService::Interactions::DirtyLollipopInteraction>()
                .Forget();
            break;
        case StateType::Burning:
        case StateType::Burned:
            engine::Log::Info("LollipopProps: a {0} lollipop is used up uneaten", state);
            break;
    }
    // Empty when Interact runs before Start has loaded the container.
    if (!_isInteracted) {
        _isInteracted =
            Get<Core::Services::Saving::ISavingService>()->GetPackage<bool>(INTERACTED_KEY, false);
    }
    // Written for every state that gets this far and before the eating ends, so a burned lollipop
    // or a cancelled meal still uses up the one chance.
    _isInteracted->SetItem(true);
    engine::Object::Destroy(GetGameObject());
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::LollipopProps);
