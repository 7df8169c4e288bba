/*
 * Puts read-only interfaces in front of the state, effect and prop catalogues, so that consumers
 * such as StateApplierService depend on lookups and not on how the configs are stored. The
 * implementations hold no data of their own and read what is injected through Uses. Misses are
 * reported in two ways: null for states and effects, an empty record for props.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/di/Uses.h"
#include "game/World/InteractableObjectsBase/ObjectConfigs.h"

namespace game::InteractableObjectsBase {

class IPersistentStatesRepository {
public:
    virtual ~IPersistentStatesRepository() = default;
    // The first settings of `type`, or null.
    virtual const StateSettings* GetStateSettingsByType(StateType type) const = 0;
};

class IPersistentEffectsRepository {
public:
    virtual ~IPersistentEffectsRepository() = default;
    // The first effect record of `type`, or null.
    virtual const Effect* GetEffectByType(EffectType type) const = 0;
};

class IStatableObjectRepository {
public:
    virtual ~IStatableObjectRepository() = default;
    // The first data of `type`, or an empty record (no template, no states).
    virtual const StatableObjectData& GetObjectData(ObjectType type) const = 0;
    // Tells a missing kind from one whose record is merely empty, which GetObjectData cannot do.
    virtual bool HasData(ObjectType type) const = 0;
};

class PersistentStatesRepository final : public IPersistentStatesRepository,
                                         public engine::Uses<StatesConfig> {
public:
    const StateSettings* GetStateSettingsByType(StateType type) const override;
};

class PersistentEffectsRepository final : public IPersistentEffectsRepository,
                                          public engine::Uses<EffectsConfig> {
public:
    const Effect* GetEffectByType(EffectType type) const override;
};

using StatableObjectDataList = std::vector<StatableObjectData>;

// Both public lookups go through Find, so they agree on which record counts for a duplicated kind.
class StatableObjectRepository final : public IStatableObjectRepository,
                                       public engine::Uses<StatableObjectDataList> {
public:
    const StatableObjectData& GetObjectData(ObjectType type) const override;
    bool HasData(ObjectType type) const override;

private:
    const StatableObjectData* Find(ObjectType type) const;
};

}  // namespace game::InteractableObjectsBase
