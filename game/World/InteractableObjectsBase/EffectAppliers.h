#pragma once

#include <memory>

#include "game/World/InteractableObjectsBase/ObjectConfigs.h"

namespace game::InteractableObjectsBase {

class IStateApplierService;
class IStatableObjectRepository;
class IPersistentEffectsRepository;
class InteractableObject;
class StatableObject;

// Turns one effect into a state change: when the record deletes the object's state, the record's state
// is applied.
class BaseEffectApplier {
public:
    BaseEffectApplier(std::shared_ptr<IStateApplierService> stateApplier,
                      std::shared_ptr<IStatableObjectRepository> objects);
    virtual ~BaseEffectApplier() = default;

    virtual EffectType GetEffectType() const = 0;
    // The kind this applier is special for; Blank for any kind.
    virtual ObjectType GetObjectType() const { return ObjectType::Blank; }
    virtual void ApplyEffectWithVFX(const Effect& effect, StatableObject& object);
    virtual void ApplyEffect(const Effect& effect, StatableObject& object);

    // For an object that carries its effect: its emitter, now of this applier's effect; else null.
    InteractableObject* TryMaintainEffect(StatableObject& object) const;
    // The object's emitter; a new CollisionInteractable when it carries nothing or has no emitter yet.
    static InteractableObject& GetInteractable(StatableObject& object);

protected:
    void ApplyRule(const Effect& effect, StatableObject& object, bool withVFX) const;

    std::shared_ptr<IStateApplierService> _stateApplier;
    std::shared_ptr<IStatableObjectRepository> _objects;
};

class FireEffectApplier final : public BaseEffectApplier {
public:
    using BaseEffectApplier::BaseEffectApplier;
    EffectType GetEffectType() const override { return EffectType::Fire; }
    void ApplyEffectWithVFX(const Effect& effect, StatableObject& object) override;
};

class WaterEffectApplier final : public BaseEffectApplier {
public:
    using BaseEffectApplier::BaseEffectApplier;
    EffectType GetEffectType() const override { return EffectType::Water; }
    void ApplyEffectWithVFX(const Effect& effect, StatableObject& object) override;
    void ApplyEffect(const Effect& effect, StatableObject& object) override;
};

class DirtEffectApplier final : public BaseEffectApplier {
public:
    using BaseEffectApplier::BaseEffectApplier;
    EffectType GetEffectType() const override { return EffectType::Dirt; }
    void ApplyEffectWithVFX(const Effect& effect, StatableObject& object) override;
};

class WindEffectApplier final : public BaseEffectApplier {
public:
    using BaseEffectApplier::BaseEffectApplier;
    EffectType GetEffectType() const override { return EffectType::Wind; }
    void ApplyEffectWithVFX(const Effect& effect, StatableObject& object) override;
};

class BlankEffectApplier final : public BaseEffectApplier {
public:
    using BaseEffectApplier::BaseEffectApplier;
    EffectType GetEffectType() const override { return EffectType::Blank; }
    void ApplyEffectWithVFX(const Effect& effect, StatableObject& object) override;
};

// Water given by an emitter to a lollipop acts by the Blank record and leaves no puddle.
class LollipopWaterEffectApplier final : public BaseEffectApplier {
public:
    LollipopWaterEffectApplier(std::shared_ptr<IStateApplierService> stateApplier,
                               std::shared_ptr<IStatableObjectRepository> objects,
                               std::shared_ptr<IPersistentEffectsRepository> effects);
    EffectType GetEffectType() const override { return EffectType::Water; }
    ObjectType GetObjectType() const override { return ObjectType::Lollipop; }
    void ApplyEffectWithVFX(const Effect& effect, StatableObject& object) override;

private:
    std::shared_ptr<IPersistentEffectsRepository> _effects;
};

}  // namespace game::InteractableObjectsBase
