/*
 * Declares the service that applies an effect, given by type, to an object through a list of
 * appliers it owns. The two public calls differ just in the VFX flag they hand to the private
 * Apply.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/World/InteractableObjectsBase/EffectAppliers.h"
#include "game/World/InteractableObjectsBase/IEffectAppliersService.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"
#include "game/World/InteractableObjectsBase/Repositories.h"

namespace game::InteractableObjectsBase {

class EffectAppliersService final
    : public IEffectAppliersService,
      public engine::IInitializable,
      public std::enable_shared_from_this<EffectAppliersService>,
      public engine::Uses<IPersistentEffectsRepository, IPersistentStatesRepository, IStateApplierService,
                          IStatableObjectRepository> {
public:
    // Creates the appliers (also called by Initialize).
    void Initialize() override;
    void ApplyEffect(EffectType effect, StatableObject& object) override;
    void ApplyEffectWithVFX(EffectType effect, StatableObject& object) override;

private:
    void Apply(EffectType effectType, StatableObject& object, bool withVFX);
    // Prefers an applier made for the kind and falls back to the first for the effect; null when
    // none has it. The service keeps ownership.
    BaseEffectApplier* FindApplier(EffectType effect, ObjectType kind) const;

    // Order matters: general appliers stand before those special for a kind, or the fallback would
    // pick a special one.
    std::vector<std::unique_ptr<BaseEffectApplier>> _appliers;
};

}  // namespace game::InteractableObjectsBase
