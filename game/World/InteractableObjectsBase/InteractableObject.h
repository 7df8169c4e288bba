#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "game/World/InteractableObjectsBase/IEffectAppliersService.h"
#include "game/World/InteractableObjectsBase/IInteractable.h"
#include "game/World/InteractableObjectsBase/Repositories.h"

namespace engine {
class Collider;
class Collision;
}  // namespace engine

namespace game::InteractableObjectsBase {

// The base of every effect emitter. Its id, kind and update type are its own identity for the restore
// service. Emitters made at run time get their dependencies through SetDependencies.
class InteractableObject
    : public engine::Component,
      public IInteractable,
      public engine::Uses<IPersistentEffectsRepository, IStatableObjectRepository, IEffectAppliersService> {
public:
    ENGINE_COMPONENT(InteractableObject)
    ENGINE_FIELDS(InteractableObject);

    InteractionObjectType GetInteractionObjectType() const override { return InteractionObjectType::Blank; }
    EffectType GetEffectType() const final { return _effectType; }
    InteractableOutline* GetInteractableOutline() const final;
    void Interact(StatableObject& object) override;
    // The emitter's effect record exists, the object's kind supports its state and the object's state is
    // one it deletes, and the emitter is active.
    bool IsInteractable(const StatableObject& object) const override;
    void Activate() final { _active = true; }
    void Deactivate() final { _active = false; }
    bool IsActive() const noexcept { return _active; }

    void SetInteractableEffect(EffectType effect) { _effectType = effect; }
    void SetDependencies(std::shared_ptr<IEffectAppliersService> appliers,
                         std::shared_ptr<IPersistentEffectsRepository> effects,
                         std::shared_ptr<IStatableObjectRepository> objects);

    const std::string& ID() const noexcept { return _id; }
    ObjectType Type() const noexcept { return _type; }
    ObjectUpdateType UpdateType() const noexcept { return _updateType; }

    void Awake() override;

private:
    engine::Ref<InteractableOutline> _interactableOutline;
    EffectType _effectType = EffectType::Blank;
    std::string _id;
    ObjectType _type = ObjectType::Blank;
    ObjectUpdateType _updateType = ObjectUpdateType::Rare;
    bool _active = true;
};

// An emitter added at run time to an object that carries an effect: every draggable statable object that
// touches it and accepts the effect gets it.
class CollisionInteractable final : public InteractableObject {
public:
    ENGINE_COMPONENT(CollisionInteractable)

    void Start() override;
    void OnDestroy() override;

private:
    void HandleContact(const engine::Collision& collision);

    engine::Ref<engine::Collider> _collider;
    engine::EventHandle _contact;
};

}  // namespace game::InteractableObjectsBase
