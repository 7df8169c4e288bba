/*
 * Answers lookups by kind with a linear scan over injected config data, where the first matching
 * record wins and later duplicates are ignored. The pointers and references lead into that data
 * rather than to copies, so they must not outlive it.
 */
#include "game/World/InteractableObjectsBase/Repositories.h"

namespace game::InteractableObjectsBase {

const StateSettings* PersistentStatesRepository::GetStateSettingsByType(StateType type) const {
    for (const StateSettings& settings : Get<StatesConfig>()->States) {
        if (settings.Type == type) {
            return &settings;
        }
    }
    return nullptr;
}

const Effect* PersistentEffectsRepository::GetEffectByType(EffectType type) const {
    for (const Effect& effect : Get<EffectsConfig>()->Effects) {
        if (effect.EffectType == type) {
            return &effect;
        }
    }
    return nullptr;
}

const StatableObjectData* StatableObjectRepository::Find(ObjectType type) const {
    for (const StatableObjectData& data : *Get<StatableObjectDataList>()) {
        if (data.ObjectType == type) {
            return &data;
        }
    }
    return nullptr;
}

const StatableObjectData& StatableObjectRepository::GetObjectData(ObjectType type) const {
    // Static because a reference is returned: an unknown kind gets this shared empty record, and
    // callers need no null check.
    static const StatableObjectData EMPTY{};
    const StatableObjectData* data = Find(type);
    return data ? *data : EMPTY;
}

bool StatableObjectRepository::HasData(ObjectType type) const {
    return Find(type) != nullptr;
}

}  // namespace game::InteractableObjectsBase
