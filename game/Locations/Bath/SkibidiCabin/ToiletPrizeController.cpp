/*
 * Brings a prize out of the cabin and hands it to the player. CreatePrize picks the object, either
 * a fixed template or a draw from the reward service, grows it while moving it to the hover point,
 * then lets TryCollectPrize try the ways of handing it over. A prize that none of them takes stays
 * at the hover point until the connector service reports that its body was taken hold of. Each
 * route ends in MarkObjective, which passes on only the first call. OnDestroy ends the
 * subscription and the tween.
 */
#include "game/Locations/Bath/SkibidiCabin/ToiletPrizeController.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Bath/Common/CustomizationPrize.h"
#include "game/Monetisation/Customization/ICustomizable.h"
#include "game/World/CollectableCreator/ICollectable.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Bath::SkibidiCabin {

using ObjectiveRewardSystem::ObjectiveType;
using Navigator =
    engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>;

// None of these is required, and the code copes without them: the spawn point falls back to this
// object's own transform, the hover point to the spawn point, and the particles are skipped.
void ToiletPrizeController::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_itemSpawnPoint));
    v(ENGINE_FIELD(_flightPointp));
    v(ENGINE_FIELD(_prizePrefab));
    v(ENGINE_FIELD(_prizeParticle));
}

// Without a reward service the answer is false, the same as for a prize that is not resting.
bool ToiletPrizeController::PrizeTaken() const {
    auto rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>();
    return rewards && rewards->CheckForCoolDown(ObjectiveType::SkibidiToilet);
}

engine::Task<> ToiletPrizeController::CreatePrize() {
    // Set before any wait or early return, so PrizeCreated is true even when no prize comes of the
    // call. The method does not test the flag itself; a caller that wants a single prize has to
    // ask first.
    _prizeCreated = true;
    auto rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>();
    if (!rewards) {
        engine::Log::Warning("ToiletPrizeController {0}: no reward service; no prize", Name());
        co_return;
    }
    engine::GameObject* prize = nullptr;
    if (rewards->IsObjectiveUsed(ObjectiveType::SkibidiToilet)) {
        const ObjectiveRewardSystem::RewardData reward = rewards->GetReward(ObjectiveType::SkibidiToilet);
        if (!reward.Reward) {
            // Currency was shown and granted by the draw; nothing else to hand over.
            if (reward.Type != ObjectiveRewardSystem::RewardType::None) {
                MarkObjective();
            }
            co_return;
        }
        prize = reward.Reward;
    } else {
        prize = InteractableObjectsBase::SpawnTemplate(_prizePrefab.Key(), {},
                                                       Get<engine::Optional<engine::DiContainer>>().get());
        if (!prize) {
            engine::Log::Warning("ToiletPrizeController {0}: no prize template {1}", Name(), _prizePrefab);
            co_return;
        }
    }
    engine::Log::Info("ToiletPrizeController {0}: prize {1} rises", Name(), prize->Name());
    engine::Transform& transform = prize->GetTransform();
    engine::Transform* spawn = _itemSpawnPoint.Get() ? _itemSpawnPoint.Get() : &GetTransform();
    _prize = prize->GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = _prize.Get()) {
        // Keeps physics from pulling at the body while the tween moves it. Nothing in this class
        // switches it back.
        body->SetIsKinematic(true);
    }
    transform.SetPosition(spawn->Position());
    transform.SetRotation(engine::Quaternion::identity);
    transform.SetLocalScale(engine::Vector3::zero);
    transform.SetPosition(spawn->Position());
    _prizeSequence.Kill(false);
    const engine::CancellationToken token = DestroyToken();
    // The prize may be destroyed during either delay, so this reference is checked after each one
    // before the plain transform reference is used again.
    engine::Ref<engine::GameObject> object(prize);
    co_await engine::Delay(RISE_DELAY, token);
    if (!object) {
        co_return;
    }
    // With no hover point the target is the spawn position, and the prize only grows in place.
    engine::Transform* hover = _flightPointp.Get() ? _flightPointp.Get() : spawn;
    _prizeSequence = engine::Tweens::Sequence();
    _prizeSequence.Append(engine::Tweens::Move(transform, hover->Position(), SPAWN_DURATION))
        .Join(engine::Tweens::Scale(transform, 1.0f, SPAWN_DURATION));
    // Together with the rise delay, the hand-over comes 0.25 + 0.5 = 0.75 seconds after the prize
    // was set up.
    co_await engine::Delay(SPAWN_DURATION, token);
    _prizeSequence.Kill(false);
    if (!object) {
        co_return;
    }
    if (engine::ParticleSystem* particle = _prizeParticle.Get()) {
        particle->GetTransform().SetParent(&transform, true);
    }
    TryCollectPrize(*object);
    // Read afresh after the hand-over: the particles are now a child of the prize and would go
    // with it if it was destroyed.
    if (engine::ParticleSystem* particle = _prizeParticle.Get()) {
        particle->Play();
    }
    if (auto connector = Get<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>>()) {
        _picked = connector->BodyConnected().Add(this, &ToiletPrizeController::HandleItemPicked);
        _listening = true;
    }
}

// The order matters: a customisation item is presented and never offered to the inventory. Other
// prizes are marked only if the inventory accepts them.
void ToiletPrizeController::TryCollectPrize(engine::GameObject& prize) {
    if (auto* item = prize.GetComponent<Customization::ICustomizable>()) {
        MarkObjective();
        Common::PresentCustomizationPrize(
            *item, Get<engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>>(),
            Get<engine::Optional<Customization::ICustomizationService>>(), Get<Navigator>());
        return;
    }
    auto inventory = Get<engine::Optional<Inventory::IInventoryService>>();
    auto* collectable = prize.GetComponent<CollectableCreator::ICollectable>();
    if (collectable && inventory && inventory->TryAddItem(*collectable, true, true)) {
        MarkObjective();
        return;
    }
    engine::Log::Info("ToiletPrizeController {0}: {1} floats at the hover point until it is taken", Name(),
                      prize.Name());
}

void ToiletPrizeController::HandleItemPicked(engine::Rigidbody* body) {
    // The event reports whatever body gets connected, so others are filtered out here. A prize
    // without a Rigidbody leaves _prize null and can never match.
    if (!body || body != _prize.Get()) {
        return;
    }
    if (auto connector = Get<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>>()) {
        connector->BodyConnected().Remove(_picked);
    }
    // Cleared so that OnDestroy does not remove the same handle a second time.
    _listening = false;
    MarkObjective();
    _prizeSequence.Kill(true);
    if (engine::ParticleSystem* particle = _prizeParticle.Get()) {
        particle->Stop();
    }
}

void ToiletPrizeController::MarkObjective() {
    if (_marked) {
        return;
    }
    _marked = true;
    if (auto rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>()) {
        rewards->MarkAsUsed(ObjectiveType::SkibidiToilet);
    }
}

void ToiletPrizeController::OnDestroy() {
    if (_listening) {
        if (auto connector = Get<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>>()) {
            connector->BodyConnected().Remove(_picked);
        }
    }
    _prizeSequence.Kill(false);
}

}  // namespace game::Locations::Bath::SkibidiCabin

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::SkibidiCabin::ToiletPrizeController);
