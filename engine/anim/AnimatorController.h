#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorConditionMode.h"
#include "engine/anim/AnimatorControllerParameterType.h"
#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

class JsonValue;

// An animator asset: parameters, layers of states (each playing a clip) and the transitions between
// them, with the clips it names. Read from `content/animators/<key>.json`:
//
//   {"name": "Cat",
//    "parameters": [{"name": "MoveSpeed", "type": "Float", "default": 0}, {"name": "Jump", "type":
//    "Trigger"}], "clips": [<AnimationClip JSON>, ...], "layers": [{"name": "Base Layer", "weight": 1,
//    "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "Idle", "speed": 1,
//                            "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump", "mode":
//                            "If"}],
//                                             "hasExitTime": false, "exitTime": 1}]}],
//                "anyState": [{"to": "Hit", "conditions": [...], "canTransitionToSelf": true}]}]}
//
// "default" is a number for Float and Int parameters and true/false for Bool; a layer without
// "defaultState" starts in its first state.
//
// A state may blend clips by a parameter instead of playing one clip (a one-dimensional blend):
//   {"name": "Stop", "blend": {"parameter": "MoveDirection",
//                              "motions": [{"clip": "StopLeft", "threshold": 0}, {"clip": "StopRight",
//                              "threshold": 1}]}}
// The two motions whose thresholds enclose the parameter's value (a Bool reads as 0 or 1, an Int as its
// number) are mixed by where the value lies between them; beyond the ends the end motion plays. The first
// motion's clip gives the state its length, loop and events; the others play at the same normalised time. A
// transition with hasExitTime waits for the state's normalised time to reach exitTime (1 = the end of the
// clip; below 1 it is checked in every loop).
class AnimatorController final : public RuntimeAnimatorController {
public:
    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        std::string parameter;
        float threshold = 0.0f;
    };
    struct Transition {
        std::string destination;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = true;  // any-state transitions only
    };
    struct Motion {
        std::string clip;
        float threshold = 0.0f;
    };
    struct State {
        std::string name;
        std::string clip;
        float speed = 1.0f;
        std::vector<Transition> transitions;
        // Empty: the state plays `clip`. Else the motions by ascending threshold, `clip` the first one's.
        std::string blendParameter;
        std::vector<Motion> motions;
    };
    struct Layer {
        std::string name;
        float defaultWeight = 1.0f;
        std::string defaultState;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
    };

    AnimatorController() = default;
    explicit AnimatorController(std::string name) : _name(std::move(name)) {}

    // Throws JsonError when the text or a value is malformed; a transition to an unknown state or a
    // condition on an unknown parameter is logged and left out.
    static std::shared_ptr<AnimatorController> Parse(std::string_view text);
    static std::shared_ptr<AnimatorController> FromJson(const JsonValue& json);
    // `content/animators/<key>.json` of the current Assets (or "content" without one), read once and
    // shared while in use. Throws AssetError for a key outside the folder or a missing file.
    static std::shared_ptr<AnimatorController> Load(std::string_view key);

    const std::string& Name() const override { return _name; }
    const AnimatorController& Controller() const override { return *this; }
    std::shared_ptr<const AnimationClip> Clip(const std::string& clipName) const override;

    const std::vector<Parameter>& Parameters() const noexcept { return _parameters; }
    const std::vector<Layer>& Layers() const noexcept { return _layers; }
    const std::vector<std::shared_ptr<const AnimationClip>>& OwnClips() const noexcept { return _clips; }

    // Building in code.
    void AddParameter(Parameter parameter) { _parameters.push_back(std::move(parameter)); }
    void AddLayer(Layer layer) { _layers.push_back(std::move(layer)); }
    void AddClip(std::shared_ptr<const AnimationClip> clip) { _clips.push_back(std::move(clip)); }

private:
    void Validate();

    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<Layer> _layers;
    std::vector<std::shared_ptr<const AnimationClip>> _clips;
};

}  // namespace engine
