/*
 * Lists the serialized fields of the effect, state and object configurations and provides the two
 * lookups that the interaction check relies on: whether an effect deletes a state, and whether a
 * kind supports one.
 */
#include "game/World/InteractableObjectsBase/ObjectConfigs.h"

#include <algorithm>

namespace game::InteractableObjectsBase {

// An empty list matches no state, so such an effect is never accepted by an emitter's check.
bool Effect::Deletes(StateType state) const {
    return std::find(StatesToDelete.begin(), StatesToDelete.end(), state) != StatesToDelete.end();
}

void Effect::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(StatesToDelete));
    v(ENGINE_FIELD(StateToApply));
    v(ENGINE_FIELD(EffectType));
}

void EffectsConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Effects));
}

void StateSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(IsTemporaryEffect));
    v(ENGINE_FIELD(StateAfterDeletion));
    v(ENGINE_FIELD(Duration), engine::Range(0, 100000));
}

void StatesConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(States));
}

void ObjectStateSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(StateType));
    v(ENGINE_FIELD(Mesh));
    v(ENGINE_FIELD(Color));
    v(ENGINE_FIELD(UseVFX));
    v(ENGINE_FIELD(VFX));
}

// With duplicate entries for a state, the earlier one wins. The pointer leads into StatesSettings,
// so it must not be kept across changes to that vector.
const ObjectStateSettings* StatableObjectData::FindState(StateType state) const {
    for (const ObjectStateSettings& settings : StatesSettings) {
        if (settings.StateType == state) {
            return &settings;
        }
    }
    return nullptr;
}

void StatableObjectData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ObjectType));
    v(ENGINE_FIELD(Object));
    v(ENGINE_FIELD(StatesSettings));
}

void StatableObjectSet::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(StatableObjectDataSet));
}

}  // namespace game::InteractableObjectsBase
