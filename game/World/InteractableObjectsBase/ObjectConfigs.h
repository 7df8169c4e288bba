#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Color.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace game::InteractableObjectsBase {

// Moves an object whose current state is one of StatesToDelete into StateToApply.
struct Effect {
    ENGINE_TYPE_NAME(Effect)
    std::vector<StateType> StatesToDelete;
    StateType StateToApply = StateType::Blank;
    ::game::InteractableObjectsBase::EffectType EffectType =
        ::game::InteractableObjectsBase::EffectType::Blank;

    bool Deletes(StateType state) const;
    ENGINE_FIELDS(Effect);
};

// Editor data: content/configs/EffectsConfig.json.
struct EffectsConfig {
    ENGINE_TYPE_NAME(EffectsConfig)
    std::vector<Effect> Effects;
    ENGINE_FIELDS(EffectsConfig);
};

// A temporary state ends by itself after Duration seconds of game time into StateAfterDeletion.
struct StateSettings {
    ENGINE_TYPE_NAME(StateSettings)
    StateType Type = StateType::Blank;
    bool IsTemporaryEffect = false;
    StateType StateAfterDeletion = StateType::Blank;
    float Duration = 0;
    ENGINE_FIELDS(StateSettings);
};

// Editor data: content/configs/StatesConfig.json.
struct StatesConfig {
    ENGINE_TYPE_NAME(StatesConfig)
    std::vector<StateSettings> States;
    ENGINE_FIELDS(StatesConfig);
};

// How a kind looks in one state: a mesh by name (empty keeps the mesh), a tint (unset keeps the colour)
// and the template of the particle effect played while in the state.
struct ObjectStateSettings {
    ENGINE_TYPE_NAME(ObjectStateSettings)
    ::game::InteractableObjectsBase::StateType StateType = ::game::InteractableObjectsBase::StateType::Blank;
    std::string Mesh;
    std::optional<engine::Color> Color;
    bool UseVFX = false;
    engine::TemplateName VFX;
    ENGINE_FIELDS(ObjectStateSettings);
};

// The states a kind supports and its template.
struct StatableObjectData {
    ENGINE_TYPE_NAME(StatableObjectData)
    ::game::InteractableObjectsBase::ObjectType ObjectType =
        ::game::InteractableObjectsBase::ObjectType::Blank;
    engine::TemplateName Object;
    std::vector<ObjectStateSettings> StatesSettings;

    // The first entry of `state`, or null.
    const ObjectStateSettings* FindState(StateType state) const;
    ENGINE_FIELDS(StatableObjectData);
};

// Editor data: content/configs/StatableObjectSet.json.
struct StatableObjectSet {
    ENGINE_TYPE_NAME(StatableObjectSet)
    std::vector<StatableObjectData> StatableObjectDataSet;
    ENGINE_FIELDS(StatableObjectSet);
};

}  // namespace game::InteractableObjectsBase
