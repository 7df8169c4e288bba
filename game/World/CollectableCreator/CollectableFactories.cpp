/*
 * Turns a saved item description into a live scene object. A request enters
 * CollectableItemCreator, which picks a factory by the item's type; that factory looks up a
 * template by name, spawns it at the given position and writes the saved values onto its
 * components. The finished item then goes back through the creator, which hangs it under the
 * current location's provider if there is one. Every failure ends in null, and an object that was
 * spawned but lacks a needed component is destroyed first, so no half-built item stays in the
 * scene.
 */
#include "game/World/CollectableCreator/CollectableFactories.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/render/ParticleSystem.h"
#include "game/World/CollectableCreator/ICollectable.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::CollectableCreator {

using InteractableObjectsBase::InteractableObjectType;
using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;

namespace {

// Both factories place their templates through here. The rotation is the identity because the
// factory arguments carry no rotation. The container comes from an optional dependency, so it can
// be null.
engine::GameObject* Spawn(const engine::TemplateName& name, const engine::Vector3& position,
                          engine::DiContainer* container) {
    engine::InstantiateParams params;
    params.position = position;
    params.rotation = engine::Quaternion::identity;
    return InteractableObjectsBase::SpawnTemplate(name.Key(), params, container);
}

}  // namespace

ICollectable* StatableObjectsFactory::Create(const CollectableFactoryArgs& args,
                                             const engine::Vector3& position) {
    const engine::TemplateName* key = Get<StatableFactoryConfig>()->FindItem(args.Name);
    if (!key) {
        engine::Log::Warning("StatableObjectsFactory: no template for {0}", args.Name);
        return nullptr;
    }
    engine::GameObject* object = Spawn(*key, position, Get<engine::Optional<engine::DiContainer>>().get());
    if (!object) {
        return nullptr;
    }
    auto* statable = object->GetComponent<StatableObject>();
    if (!statable) {
        engine::Log::Warning("StatableObjectsFactory: template {0} has no StatableObject", *key);
        engine::Object::Destroy(*object);
        return nullptr;
    }
    // A Blank item skips this whole block, even when it has a saved effect; that effect is only
    // recorded further down by SetInitEffect.
    if (args.State != StateType::Blank) {
        // The effect goes first because applying it can already bring the item into its saved
        // state. An exception is logged and the rebuild goes on, so the check below can still set
        // the state directly.
        try {
            Get<InteractableObjectsBase::IEffectAppliersService>()->ApplyEffect(args.Effect, *statable);
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "StatableObjectsFactory " + args.Name);
        }
        // An item that does not carry effects keeps its saved state all the same.
        if (statable->CurrentState() != args.State && args.State != StateType::Burned) {
            Get<InteractableObjectsBase::IStateApplierService>()->ApplyByType(*statable, args.State);
        }
        if (args.State == StateType::Wet) {
            statable->StartWaterObserving();
        }
    }
    statable->SetInitEffect(args.Effect);
    // The arguments hold the time left, while the item counts the time passed: a duration of 30
    // with 20 remaining gives 10. This follows the state changes above so that it has the last
    // word on the time.
    statable->SetPassedTime(args.Duration - args.RemainingTime);
    if (statable->GetObjectType() == ObjectType::Coal) {
        statable->Init();
    }
    // The particles are stopped now and started again after a delay, since the item is deactivated
    // a few lines below and is shown only later.
    if (engine::ParticleSystem* vfx = statable->CurrentVFX()) {
        vfx->Stop();
        statable->PlayVFXDelayed();
    }
    object->SetActive(false);
    object->SetName(args.Name);
    if (!args.Id.empty()) {
        statable->SetID(args.Id);
    }
    auto* collectable = object->GetComponent<ICollectable>();
    if (!collectable) {
        // The pointer is null on this path, so the shared return below reports the failure after
        // the object is destroyed.
        engine::Log::Warning("StatableObjectsFactory: template {0} has no Collectable", *key);
        engine::Object::Destroy(*object);
    }
    return collectable;
}

ICollectable* CollectableFactory::Create(const CollectableFactoryArgs& args,
                                         const engine::Vector3& position) {
    const engine::TemplateName* key = Get<CollectableFactoryConfig>()->FindItem(args.Name);
    if (!key) {
        engine::Log::Warning("CollectableFactory: no template for {0}", args.Name);
        return nullptr;
    }
    engine::GameObject* object = Spawn(*key, position, Get<engine::Optional<engine::DiContainer>>().get());
    if (!object) {
        return nullptr;
    }
    auto* collectable = object->GetComponent<ICollectable>();
    if (!collectable) {
        engine::Log::Warning("CollectableFactory: template {0} has no Collectable", *key);
        engine::Object::Destroy(*object);
        return nullptr;
    }
    collectable->SetBulletsCount(args.BulletsCount);
    // A StatableObject is optional here, unlike in the other factory: the item is complete without
    // one and merely gets no id.
    if (auto* statable = object->GetComponent<StatableObject>()) {
        statable->SetID(args.Id);
    }
    return collectable;
}

ICollectable* CollectableItemCreator::Create(const CollectableFactoryArgs& args,
                                             const engine::Vector3& position) {
    ICollectable* item = nullptr;
    switch (args.Type) {
        case InteractableObjectType::Statable:
            item = Get<StatableObjectsFactory>()->Create(args, position);
            break;
        case InteractableObjectType::DefaultCollectable:
            item = Get<CollectableFactory>()->Create(args, position);
            break;
        default:
            engine::Log::Warning("CollectableItemCreator: no factory for {0} ({1})", args.Type, args.Name);
            return nullptr;
    }
    // This check must come before the parenting below, which dereferences the item.
    if (!item) {
        return nullptr;
    }
    // Both the location service and its current provider may be absent; the item then keeps the
    // parent it was spawned with and is still returned.
    const auto& locations = Get<engine::Optional<GameLocations::ILocationService>>();
    if (locations) {
        if (GameLocations::LocationObjectsProvider* provider = locations->CurrentObjectsProvider()) {
            item->GetSceneObject().GetTransform().SetParent(&provider->GetTransform(), true);
        }
    }
    return item;
}

}  // namespace game::CollectableCreator
