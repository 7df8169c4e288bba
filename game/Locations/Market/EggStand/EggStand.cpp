/*
 * Takes a golden egg and pays out a customisation prize for it. Interact starts the flight, whose
 * completion removes the egg, saves the unlocked state and spawns the prize; the end of the growth
 * tween sends the prize to the camera, and the arrival there hands it over. Each stage is started
 * by the callback of the one before, with _prize carrying the object between them. _prize is null
 * once the prize is handed over, which is how OnDestroy knows whether an item is still owed.
 */
#include "game/Locations/Market/EggStand/EggStand.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"
#include "game/Monetisation/Customization/ICustomizable.h"
#include "game/World/GameLocations/ObjectPositionSavable.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Market::EggStand {

using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;
using Movement = engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>;
using Navigator =
    engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>;
using Customizations = engine::Optional<Customization::ICustomizationService>;

// The three required references are used without a check in Start, FlyEgg and GetReward. The
// particles may be left out, since the landing callback tests for them.
void EggStand::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_eggTargetTransform), engine::Required);
    v(ENGINE_FIELD(_eggOnStand), engine::Required);
    v(ENGINE_FIELD(_prizePrefab));
    v(ENGINE_FIELD(_prizeSpawnPoint), engine::Required);
    v(ENGINE_FIELD(_eggSetupParticleSystem));
}

void EggStand::Start() {
    // The saved flag defaults to false, so on a new save the cradle starts empty and the model is
    // hidden.
    _eggUnlocked = Get<Core::Services::Saving::ISavingService>()->GetPackage<bool>(EGG_UNLOCKED, false);
    _eggOnStand->SetActive(_eggUnlocked->Item());
}

bool EggStand::IsInteractable(const StatableObject& object) const {
    // The container pointer is null until Start has run, so the stand refuses eggs before then.
    return object.GetObjectType() == ObjectType::GoldenEgg && _eggUnlocked && !_eggUnlocked->Item();
}

void EggStand::Interact(StatableObject& object) {
    if (!IsInteractable(object)) {
        return;
    }
    FlyEgg(object);
}

void EggStand::FlyEgg(StatableObject& egg) {
    if (auto* body = egg.GetGameObject().GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(true);
    }
    _eggSequence.Kill();
    const engine::Vector3 target = _eggTargetTransform->Position();
    // The path bends half a unit above the midpoint. From (0, 0, 0) to a target at (2, 1, 0), the
    // middle point is (1, 0.5, 0) raised to (1, 1, 0).
    const engine::Vector3 middle =
        (egg.GetTransform().Position() + target) * 0.5f + engine::Vector3::up * 0.5f;
    // The egg can be destroyed by other code during the flight, so the callback holds a checked
    // reference, not a pointer.
    engine::Ref<StatableObject> eggRef(&egg);
    _eggSequence = engine::Tweens::Sequence();
    engine::Tween path = engine::Tweens::Path(egg.GetTransform(), {middle, target}, EGG_FLY_DURATION,
                                              engine::PathType::CatmullRom, engine::PathMode::Full3D, 10);
    path.SetEase(engine::Ease::InQuad);
    engine::Ref<engine::ParticleSystem> particles = _eggSetupParticleSystem;
    // The particles play on landing at 0.6 seconds, and the 0.3 second rest puts the completion at
    // 0.9. That last callback captures `this` bare, so OnDestroy has to kill the sequence.
    _eggSequence.Append(path)
        .AppendCallback([particles] {
            if (particles) {
                particles->Play();
            }
        })
        .AppendInterval(EGG_REST)
        .OnComplete([this, eggRef] { FlyAnimationFinished(eggRef); });
    engine::Log::Info("EggStand {0}: the golden egg flies onto the cradle", Name());
}

// An egg that vanished on the way is no obstacle: the stand is unlocked and the prize comes all
// the same.
void EggStand::FlyAnimationFinished(engine::Ref<StatableObject> egg) {
    if (StatableObject* statable = egg.Get()) {
        DestroyStatableObject(*statable);
    }
    _eggUnlocked->SetItem(true);
    _eggOnStand->SetActive(true);
    GetReward();
}

void EggStand::DestroyStatableObject(StatableObject& egg) {
    // The savable has to be told before the destruction, while the object still exists.
    if (auto* savable = egg.GetGameObject().GetComponent<GameLocations::ObjectPositionSavable>()) {
        savable->SetControlDestroy(true);
    }
    engine::GameObject::Destroy(egg.GetGameObject());
}

void EggStand::GetReward() {
    engine::InstantiateParams params;
    params.parent = &GetTransform();
    params.position = _prizeSpawnPoint->Position();
    params.rotation = _prizeSpawnPoint->Rotation();
    engine::GameObject* prize =
        InteractableObjectsBase::SpawnTemplate(_prizePrefab.Key(), params, Get<engine::DiContainer>().get());
    if (!prize || !prize->GetComponent<Customization::ICustomizable>()) {
        engine::Log::Error("EggStand {0}: the prize {1} is no customisation item", Name(), _prizePrefab);
        return;
    }
    // Stored before the growth starts, so that OnDestroy can find the prize at any later stage.
    _prize = engine::Ref<engine::GameObject>(prize);
    if (auto* body = prize->GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(true);
    }
    _prizeTween.Kill();
    prize->GetTransform().SetLocalScale(engine::Vector3::zero);
    _prizeTween = engine::Tweens::Scale(prize->GetTransform(), engine::Vector3::one, PRIZE_GROW_DURATION);
    _prizeTween.SetEase(engine::Ease::OutBack).OnComplete([this] { MovePrizeToInventory(); });
}

void EggStand::MovePrizeToInventory() {
    engine::GameObject* prize = _prize.Get();
    auto* item = prize ? prize->GetComponent<Customization::ICustomizable>() : nullptr;
    if (!item) {
        return;
    }
    auto movement = Get<Movement>();
    // With no movement service the flight is skipped and the prize is handed over on the spot.
    if (!movement) {
        HandPrizeOver();
        return;
    }
    // The flight belongs to another service and is not stopped in OnDestroy, so its callback may
    // outlive the stand and must check this reference.
    engine::Ref<EggStand> self(this);
    movement->MoveToCamera(item->Transform(), [self] {
        if (self) {
            self->HandPrizeOver();
        }
    });
}

void EggStand::HandPrizeOver() {
    engine::GameObject* prize = _prize.Get();
    auto* item = prize ? prize->GetComponent<Customization::ICustomizable>() : nullptr;
    // Cleared before the hand-over, so neither a second call nor OnDestroy can record the same
    // item twice.
    _prize = nullptr;
    if (!item) {
        return;
    }
    // Copied out while the item is certain to exist; the screen below is given this text and not
    // the item.
    const std::string name(engine::EnumToString(item->ItemType()));
    engine::Log::Info("EggStand: customisation item {0} found", name);
    if (auto navigator = Get<Navigator>()) {
        navigator->Push<UI::Root::Screens::RewardsScreen>(
            UI::Root::Screens::RewardsScreen::Bind({UI::Root::Screens::RewardParams(
                UI::Root::Screens::RewardType::CustomizationItem, 1, name, false)}));
    }
    if (auto customization = Get<Customizations>()) {
        customization->AddFoundCustomizationItem(*item);
    } else {
        // With no customisation service to take the item, the object is removed so that it does
        // not stay in front of the camera.
        engine::GameObject::Destroy(*prize);
    }
}

void EggStand::OnDestroy() {
    // Both tweens end in callbacks that use this stand, so they are stopped before anything else.
    _eggSequence.Kill();
    _prizeTween.Kill();
    // The egg is placed for good once the stand is unlocked: a prize not handed over yet is found now.
    engine::GameObject* prize = _prize.Get();
    auto* item = prize ? prize->GetComponent<Customization::ICustomizable>() : nullptr;
    _prize = nullptr;
    if (item) {
        if (auto customization = Get<Customizations>()) {
            engine::Log::Info("EggStand {0}: gone before its prize arrived; {1} recorded as found", Name(),
                              engine::EnumToString(item->ItemType()));
            // Records the item without the rewards screen. A camera flight still under way finds
            // its stand reference empty and does not hand the item over again.
            customization->AddFoundCustomizationItem(*item);
        } else {
            engine::GameObject::Destroy(*prize);
        }
    }
}

}  // namespace game::Locations::Market::EggStand

ENGINE_REGISTER_COMPONENT(game::Locations::Market::EggStand::EggStand);
