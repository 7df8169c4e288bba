/*
 * Builds animator controllers from JSON and shares loaded ones between callers. Load turns a key
 * into a file path, returns the live controller for that path if there is one, and otherwise reads
 * the file and hands its text to Parse, which goes through FromJson. FromJson fills parameters,
 * clips and layers, then runs Validate over the finished object. Problems fall into two groups:
 * unknown enum names and blends without motions throw and no controller results, while references
 * to states or parameters that don't exist are logged, removed, and loading goes on.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/anim/detail/JsonRead.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentPath.h"
#include "engine/core/Log.h"

namespace engine {

using namespace anim_detail;

namespace {

// Reads one transition, for a state's own list and the any-state list alike. The destination and
// parameter names are taken as they stand, because states further down the file may not have been
// read yet; Validate checks them later. An unknown condition mode throws and so ends the whole
// load.
AnimatorController::Transition ReadTransition(const JsonValue& json, const std::string& what) {
    RequireObject(json, what + " transition");
    AnimatorController::Transition t;
    t.destination = Text(json, "to", what);
    t.hasExitTime = Flag(json, "hasExitTime", what, false);
    t.exitTime = Number(json, "exitTime", what, 1.0f);
    t.canTransitionToSelf = Flag(json, "canTransitionToSelf", what, true);
    if (const JsonValue::Array* conditions = List(json, "conditions", what)) {
        for (const JsonValue& c : *conditions) {
            RequireObject(c, what + " condition");
            AnimatorController::Condition condition;
            condition.parameter = Text(c, "parameter", what);
            // The mode may be left out for bools and triggers: a condition with just "parameter":
            // "Jump" becomes If on Jump with threshold 0.
            const std::string mode = Text(c, "mode", what, "If");
            const auto parsed = EnumFromString<AnimatorConditionMode>(mode);
            if (!parsed)
                throw JsonError(what + ": unknown condition mode \"" + mode + "\"");
            condition.mode = *parsed;
            condition.threshold = Number(c, "threshold", what, 0.0f);
            t.conditions.push_back(std::move(condition));
        }
    }
    return t;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text) {
    return FromJson(JsonValue::Parse(text));
}

// The `what` prefix carries the controller's name into the error messages, so the name has to be
// read before everything else.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const JsonValue& json) {
    RequireObject(json, "AnimatorController");
    auto controller = std::make_shared<AnimatorController>(Text(json, "name", "AnimatorController"));
    const std::string what = "AnimatorController '" + controller->_name + "'";
    if (const JsonValue::Array* parameters = List(json, "parameters", what)) {
        for (const JsonValue& p : *parameters) {
            RequireObject(p, what + " parameter");
            Parameter parameter;
            parameter.name = Text(p, "name", what);
            const std::string type = Text(p, "type", what, "Float");
            const auto parsed = EnumFromString<AnimatorControllerParameterType>(type);
            if (!parsed)
                throw JsonError(what + ": unknown parameter type \"" + type + "\"");
            parameter.type = *parsed;
            // Which default is read depends on the type; for a type not tested here, "default" is
            // ignored.
            if (parameter.type == AnimatorControllerParameterType::Bool) {
                parameter.defaultBool = Flag(p, "default", what, false);
            } else if (parameter.type == AnimatorControllerParameterType::Int) {
                // The number is read as a float and the cast drops its fraction, so 2.7 gives 2
                // and -2.7 gives -2.
                parameter.defaultInt = static_cast<int>(Number(p, "default", what, 0.0f));
            } else if (parameter.type == AnimatorControllerParameterType::Float) {
                parameter.defaultFloat = Number(p, "default", what, 0.0f);
            }
            controller->_parameters.push_back(std::move(parameter));
        }
    }
    if (const JsonValue::Array* clips = List(json, "clips", what)) {
        for (const JsonValue& c : *clips)
            controller->_clips.push_back(AnimationClip::FromJson(c));
    }
    if (const JsonValue::Array* layers = List(json, "layers", what)) {
        for (const JsonValue& l : *layers) {
            RequireObject(l, what + " layer");
            Layer layer;
            layer.name = Text(l, "name", what, "Base Layer");
            layer.defaultWeight = Number(l, "weight", what, 1.0f);
            layer.defaultState = Text(l, "defaultState", what);
            if (const JsonValue::Array* states = List(l, "states", what)) {
                for (const JsonValue& s : *states) {
                    RequireObject(s, what + " state");
                    State state;
                    state.name = Text(s, "name", what);
                    // A state without "clip" plays the clip that shares its name: state "Idle"
                    // looks for clip "Idle".
                    state.clip = Text(s, "clip", what, state.name);
                    state.speed = Number(s, "speed", what, 1.0f);
                    if (const JsonValue* blend = s.Find("blend")) {
                        RequireObject(*blend, what + " blend");
                        state.blendParameter = Text(*blend, "parameter", what);
                        if (const JsonValue::Array* motions = List(*blend, "motions", what)) {
                            for (const JsonValue& m : *motions) {
                                RequireObject(m, what + " motion");
                                state.motions.push_back(
                                    {Text(m, "clip", what), Number(m, "threshold", what, 0.0f)});
                            }
                        }
                        // Motions end up in ascending threshold order whatever their order in the
                        // file; the stable sort keeps motions with equal thresholds in file order.
                        std::stable_sort(
                            state.motions.begin(), state.motions.end(),
                            [](const Motion& a, const Motion& b) { return a.threshold < b.threshold; });
                        if (state.motions.empty())
                            throw JsonError(what + ": state '" + state.name + "' blends no motions");
                        // Replaces any "clip" given on the state with the motion of lowest
                        // threshold. With Run at 1 and Walk at 0, the sort puts Walk first and the
                        // state's clip becomes Walk. Validate relies on this as the fallback when
                        // the blend parameter is unknown. The check for an empty list must come
                        // first, since front() needs an element.
                        state.clip = state.motions.front().clip;
                    }
                    if (const JsonValue::Array* transitions = List(s, "transitions", what)) {
                        for (const JsonValue& t : *transitions)
                            state.transitions.push_back(ReadTransition(t, what));
                    }
                    layer.states.push_back(std::move(state));
                }
            }
            if (const JsonValue::Array* any = List(l, "anyState", what)) {
                for (const JsonValue& t : *any)
                    layer.anyStateTransitions.push_back(ReadTransition(t, what));
            }
            controller->_layers.push_back(std::move(layer));
        }
    }
    // Has to run after all layers are read, since a transition may name a state that comes later
    // in the file.
    controller->Validate();
    return controller;
}

// Removes references by name that lead nowhere, with a warning for each, and doesn't throw for
// them. Clip names are not checked here.
void AnimatorController::Validate() {
    auto hasParameter = [&](const std::string& name) {
        for (const Parameter& p : _parameters) {
            if (p.name == name)
                return true;
        }
        return false;
    };
    for (Layer& layer : _layers) {
        // Looks only in the layer at hand, so a transition in layer 0 to a state that exists only
        // in layer 1 counts as unknown.
        auto hasState = [&](const std::string& name) {
            for (const State& s : layer.states) {
                if (s.name == name)
                    return true;
            }
            return false;
        };
        auto check = [&](std::vector<Transition>& transitions, const std::string& from) {
            std::erase_if(transitions, [&](Transition& t) {
                if (!hasState(t.destination)) {
                    Log::Warning(
                        "AnimatorController '{0}': transition from {1} to unknown state '{2}' left out",
                        _name, from, t.destination);
                    return true;
                }
                // Only the condition is dropped; the transition stays with the conditions that
                // remain.
                std::erase_if(t.conditions, [&](const Condition& c) {
                    if (hasParameter(c.parameter))
                        return false;
                    Log::Warning("AnimatorController '{0}': condition on unknown parameter '{1}' left out",
                                 _name, c.parameter);
                    return true;
                });
                return false;
            });
        };
        for (State& state : layer.states) {
            check(state.transitions, "'" + state.name + "'");
            if (!state.blendParameter.empty() && !hasParameter(state.blendParameter)) {
                Log::Warning(
                    "AnimatorController '{0}': state '{1}' blends by unknown parameter '{2}'; it plays '{3}'",
                    _name, state.name, state.blendParameter, state.clip);
                // With both cleared the state is no longer a blend and is left with the single
                // clip FromJson took from its first motion, the one the warning names.
                state.blendParameter.clear();
                state.motions.clear();
            }
        }
        check(layer.anyStateTransitions, "any state");
        // An empty default state is accepted without a warning; an unknown name is reset to that
        // same empty value.
        if (!layer.defaultState.empty() && !hasState(layer.defaultState)) {
            Log::Warning("AnimatorController '{0}': default state '{1}' does not exist", _name,
                         layer.defaultState);
            layer.defaultState.clear();
        }
    }
}

// The match is exact, and the first clip wins if two share a name. Gives null when there is none,
// which can happen for a state's clip too, since Validate doesn't check those.
std::shared_ptr<const AnimationClip> AnimatorController::Clip(const std::string& clipName) const {
    for (const auto& clip : _clips) {
        if (clip->Name() == clipName)
            return clip;
    }
    return nullptr;
}

// Throws AssetError both when the file can't be opened and when its content is rejected.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view key) {
    // Weak pointers keep the cache from owning controllers: callers share one object while any of
    // them holds it, and after the last one lets go the next Load reads the file again. Entries
    // are keyed by full file path, so the same key under another content root is a separate entry.
    static std::map<std::string, std::weak_ptr<AnimatorController>, std::less<>> cache;
    const Assets* assets = Assets::TryCurrent();
    // Without a current Assets, the root is "content" relative to the working directory.
    const std::filesystem::path root = assets ? assets->ContentRoot() : std::filesystem::path("content");
    const std::filesystem::path file = ContentPath(root, "animators", key, ".json");
    // On first use operator[] adds an empty weak pointer, whose lock() gives null, so control goes
    // on to read the file.
    if (auto cached = cache[file.string()].lock())
        return cached;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetError("AnimatorController '" + std::string(key) + "': cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    std::shared_ptr<AnimatorController> controller;
    try {
        controller = Parse(text.str());
    } catch (const std::exception& e) {
        // Adds the file path to the parser's message. The throw comes before the cache is filled,
        // so a later Load of the same key tries the file again.
        throw AssetError(file.string() + ": " + e.what());
    }
    cache[file.string()] = controller;
    return controller;
}

}  // namespace engine
