/*
 * Makes a banana slip the cat and hop sideways when the cat touches it. Init remembers the
 * object's own layer, listens to the shared fall cool-down and starts waiting for the cat. Trigger
 * callbacks then keep the floor flag current and, on a touch by one of the cat's layers, ask
 * Opportunity whether a slip may start. If so, Interact runs the hop and the cat's fall side by
 * side, and the fall starts the cool-down that turns later touches down. OnDestroy ends the tween
 * and the subscription.
 */
#include "game/Locations/Bath/Props/BananaProps.h"

#include <vector>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/CatInteractionService/Arguments/SlippedInteractionArguments.h"
#include "game/Player/CatInteractionService/Interactions/SlippedInteraction.h"

namespace game::Locations::Bath::Props {

void BananaProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody));
    v(ENGINE_FIELD(_glideCooldown));
    v(ENGINE_FIELD(_glideParticle));
}

// Fills in the body from this object's own components when no reference was set; a reference that
// is already there is kept.
void BananaProps::Construct() {
    if (!_rigidbody) {
        _rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    }
}

void BananaProps::Init() {
    StatableObject::Init();
    // Read before subscribing, because the callback puts this value back when the cool-down ends.
    // Read later, it could already be the ignore layer, and the banana would stay untouchable.
    _defaultLayer = GetGameObject().Layer();
    _disposable = Get<Cat::ICatFellService>()->OnCoolDown().Subscribe([this](bool onCoolDown) {
        GetGameObject().SetLayer(onCoolDown ? engine::LayerMask::NameToLayer(IGNORE_CAT_LAYER)
                                            : _defaultLayer);
    });
    // Not awaited, so Init returns at once. Until the cat arrives _cat is empty and Opportunity
    // answers false.
    AwaitCat().Forget();
}

engine::Task<> BananaProps::AwaitCat() {
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    _cat = engine::Ref<Cat::Cat>(cat);
}

Cat::Cat* BananaProps::CatComponent() const {
    return _cat.Get();
}

void BananaProps::OnTriggerEnter(engine::Collider& other) {
    const int layer = other.GetGameObject().Layer();
    if (layer == engine::LayerMask::NameToLayer(FLOOR)) {
        _onFloor = true;
    }
    // Either cat layer counts as a touch. The check runs on entry alone, so a cat already inside
    // the trigger when the cool-down ends has to enter again to slip.
    if (layer == engine::LayerMask::NameToLayer(RAGDOLL_CAT_LAYER) ||
        layer == engine::LayerMask::NameToLayer(CAT_BODY_LAYER)) {
        CheckInteractionOpportunity();
    }
}

void BananaProps::OnTriggerExit(engine::Collider& other) {
    if (other.GetGameObject().Layer() == engine::LayerMask::NameToLayer(FLOOR)) {
        _onFloor = false;
    }
}

void BananaProps::CheckInteractionOpportunity() {
    if (Opportunity()) {
        Interact().Forget();
    }
}

// Needs all of these: a cat that has arrived, no running cool-down, the banana on the floor, and a
// cat whose current state is CatMovementState or derived from it. A cat in another state gets no
// slip.
bool BananaProps::Opportunity() const {
    Cat::Cat* cat = _cat.Get();
    if (!cat || Get<Cat::ICatFellService>()->OnCoolDown().Value() || !_onFloor) {
        return false;
    }
    return dynamic_cast<Cat::CatMovementState*>(cat->CurrentState()) != nullptr;
}

engine::Task<> BananaProps::Interact() {
    // Started without waiting, so the hop overlaps the fall; awaiting it would hold the cat's slip
    // back until the banana had landed.
    Jump().Forget();
    co_await FallInteract();
}

engine::Task<> BananaProps::Jump() {
    // A roll of 0 goes towards negative x, the other towards positive x: from x = 1 the banana
    // lands at -1.5 or 3.5.
    const int roll = engine::Random::Range(0, 2);
    engine::Ref<engine::Rigidbody> body = _rigidbody;
    if (body) {
        // Kinematic during the hop, so that gravity and contacts don't pull against the position
        // the tween sets. The body goes back to physics after the landing.
        body->SetIsKinematic(true);
    }
    engine::Transform& transform = GetTransform();
    engine::Vector3 target = transform.Position();
    target.x += roll == 0 ? -JUMP_DISTANCE : JUMP_DISTANCE;
    _jumpTween = engine::Tweens::Jump(transform, target, JUMP_HEIGHT, 1, JUMP_SECONDS)
                     .SetEase(engine::Ease::InOutSine);
    engine::Log::Info("BananaProps {0}: hops {1}", Name(), roll == 0 ? "left" : "right");
    // The hop's wait ends with the banana.
    co_await _jumpTween.WithCancellation(DestroyToken());
    if (body) {
        body->SetIsKinematic(false);
    }
    _jumpTween = engine::Tween();
}

engine::Task<> BananaProps::FallInteract() {
    co_await engine::EndOfFrame(DestroyToken());
    // Comes before the interaction is awaited, so touches during the fall already find the
    // cool-down running.
    Get<Cat::ICatFellService>()->ApplyCoolDown(_glideCooldown);
    // The callback is handed to the interaction and may run later, so it holds a Ref and tests it
    // instead of using a bare this.
    engine::Ref<BananaProps> self(this);
    auto arguments =
        std::make_shared<const std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>(
            std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>{
                std::make_shared<CatInteractionService::Arguments::SlippedInteractionArguments>(
                    [self](const engine::Vector3& position) {
                        if (self) {
                            self->CastParticleIn(position);
                        }
                    })});
    engine::Log::Info("BananaProps {0}: the cat slips", Name());
    co_await Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::SlippedInteraction>(std::move(arguments));
}

void BananaProps::CastParticleIn(const engine::Vector3& position) {
    engine::ParticleSystem* particle = _glideParticle.Get();
    if (!particle) {
        return;
    }
    engine::Transform& transform = particle->GetTransform();
    // Off the banana, so the burst stays where the cat fell; it stays in the location.
    transform.SetParent(GetTransform().Parent(), true);
    // Height is fixed at 0 and z is drawn back a little: a fall at (3, 1, 2) shows the burst at
    // (3, 0, 1.75). The world position is set after the parent change, so the new parent doesn't
    // shift it.
    transform.SetPosition({position.x, 0, position.z - 0.25f});
    transform.SetRotation(engine::Quaternion::identity);
    particle->Play();
}

void BananaProps::OnDestroy() {
    StatableObject::OnDestroy();
    _jumpTween.Kill(true);
    // The subscribed lambda captures this, so the subscription has to end with the banana.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::BananaProps);
