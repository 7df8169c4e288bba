/*
 * Plays a controller's state machine on an object and poses its transforms. Rebind turns the
 * shared, read-only controller asset into a private AnimatorRuntime with parameters, layer states
 * and caches; setters and Play change that runtime, and Advance consumes it. For one update,
 * Advance first moves the layers through transitions and clip time, firing events, and then
 * samples the resulting clips onto the transforms. Events run outside code that may rebind the
 * animator in the middle of an update, so a generation number tells whether the runtime in use
 * still exists.
 */
#include "engine/anim/Animator.h"

#include <array>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/detail/AnimationSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace anim_detail {

// Channels a curve can drive: local position, Euler angles, scale (x y z each) and rotation (x y z w).
enum Channel : int { POSITION = 0, EULER = 3, SCALE = 6, ROTATION = 9, CHANNELS = 13 };

// Maps a curve's property to an index into the 13 pose values, or -1 if it is not one of them.
// "localScale.y" gives 6 + 1 = 7; "localPosition.w" gives -1, since w exists for rotations alone.
int ChannelOf(std::string_view property) {
    static const std::array<std::pair<std::string_view, int>, 4> groups{{{"localPosition.", POSITION},
                                                                         {"localEulerAngles.", EULER},
                                                                         {"localScale.", SCALE},
                                                                         {"localRotation.", ROTATION}}};
    for (const auto& [prefix, base] : groups) {
        // Exactly one letter may follow the prefix, so "localScale.xy" is refused.
        if (property.size() != prefix.size() + 1 || property.substr(0, prefix.size()) != prefix)
            continue;
        const char axis = property.back();
        const int count = base == ROTATION ? 4 : 3;
        const int index = axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : axis == 'w' ? 3 : -1;
        if (index >= 0 && index < count)
            return base + index;
    }
    return -1;
}

// One transform with the curves that drive it. The curve pointers lead into the clip, which the
// runtime's clip cache holds; the Ref lets apply notice a transform that has gone.
struct Binding {
    Ref<Transform> transform;
    std::vector<std::pair<int, const AnimationCurve*>> channels;
};

// The live value of a parameter. The type decides which field counts, a trigger shares `b` with
// bools, and `velocity` carries the damped SetFloat from one call to the next.
struct ParameterValue {
    AnimatorControllerParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
    float velocity = 0.0f;
};

// Where a layer stands: `state` indexes the layer's states, with -1 for a layer that has none, and
// `time` is in clip seconds, not wrapped at the end of a loop.
struct LayerState {
    int state = -1;
    float time = 0.0f;
    bool fresh = true;  // the state just began: its events at the start time are still to fire
    float weight = 1.0f;
    std::unordered_map<int, int> stateByHash;
};

// Everything that changes while a controller plays. It is replaced as a whole by Rebind, which
// also drops the cached clips and bindings.
struct AnimatorRuntime {
    std::shared_ptr<const RuntimeAnimatorController> controller;
    std::vector<ParameterValue> parameters;
    std::unordered_map<int, std::size_t> parameterByHash;
    std::vector<LayerState> layers;
    // Filled per clip on first use and kept until the next Rebind.
    std::unordered_map<const AnimationClip*, std::vector<Binding>> bindings;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips;
    std::uint64_t generation = 0;

    const AnimatorController& Controller() const { return controller->Controller(); }
    // The layer must have a state: an index of -1 would read outside the list.
    const AnimatorController::State& StateOf(std::size_t layer) const {
        return Controller().Layers()[layer].states[static_cast<std::size_t>(layers[layer].state)];
    }
    const AnimationClip* ClipOf(const AnimatorController::State& state) { return ClipByName(state.clip); }
    // Asks the controller once per name and keeps the answer, even a null one, so a missing clip
    // is not looked up again each frame.
    const AnimationClip* ClipByName(const std::string& name) {
        auto it = clips.find(name);
        if (it == clips.end())
            it = clips.emplace(name, controller->Clip(name)).first;
        return it->second.get();
    }
};

namespace {

// Starts at 1, so the 0 of a runtime not yet numbered matches no bound one.
std::uint64_t NextGeneration() {
    static std::uint64_t next = 0;
    return ++next;
}

// Converts seconds to clip lengths. Without a clip, or with an empty one, a tiny length stands in:
// 0.01 s then counts as 10000 lengths, so exit times are reached as soon as time moves.
float Normalized(float time, const AnimationClip* clip) {
    const float length = clip && clip->Length() > 0.0f ? clip->Length() : 1e-6f;
    return time / length;
}

// Whether the advance from `from` to `to` (normalised) reaches the exit time.
bool Reaches(float from, float to, float exitTime, bool looping, bool inclusive) {
    // Without forward movement nothing is reached, except by a fresh state that stands exactly on
    // its exit time.
    if (!(to > from) && !(inclusive && to == from))
        return false;
    // The start belongs to the previous update unless the state is fresh; the end belongs to this
    // one. A moment on the border is thus counted once.
    auto within = [&](float t) { return (inclusive ? t >= from : t > from) && t <= to; };
    // An exit time below 1 comes round in each loop. From 1.8 to 2.3 with exit time 0.25, k starts
    // at floor(1.55) = 1, where 1.25 is too early, and k = 2 gives 2.25, which is reached.
    if (looping && exitTime < 1.0f) {
        for (float k = std::floor(from - exitTime); exitTime + k <= to; k += 1.0f) {
            if (k >= 0.0f && within(exitTime + k))
                return true;
        }
        return false;
    }
    // Clips that do not loop, and exit times of 1 or more, have a single moment on the unwrapped
    // time line: 2.5 means halfway through the third loop.
    return within(exitTime);
}

}  // namespace

}  // namespace anim_detail

using anim_detail::AnimatorRuntime;
using anim_detail::LayerState;
using anim_detail::ParameterValue;
using Controller = AnimatorController;

// The standard CRC-32 of the name's bytes, reinterpreted as a signed int, so ids may be negative:
// "123456789" gives 0xCBF43926, which is -873187034. Names are case-sensitive.
int Animator::StringToHash(std::string_view name) {
    // The lookup table is built on the first call and kept for later ones.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : name)
        crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

Animator::Animator() = default;

// Copies the settings and shares the controller asset, but not the playing runtime or the
// registration. The copy gets a runtime of its own in Awake.
Animator::Animator(const Animator& other)
    : Component(other),
      _controllerAsset(other._controllerAsset),
      _controller(other._controller),
      _speed(other._speed),
      _keepAnimatorStateOnDisable(other._keepAnimatorStateOnDisable) {}

// Defined here because destroying the owned AnimatorRuntime needs its full type, which this source
// file defines.
Animator::~Animator() = default;

// Restarts from the controller's defaults, even when the same controller is set again; null stops
// playback.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    _controllerAsset = std::move(controller);
    Rebind();
}

// A failed load is logged instead of thrown. The controller played so far then stays in place,
// while the stored key is already the new one.
void Animator::SetControllerKey(std::string key) {
    _controller = std::move(key);
    if (_controller.empty()) {
        SetRuntimeAnimatorController(nullptr);
        return;
    }
    try {
        SetRuntimeAnimatorController(AnimatorController::Load(_controller));
    } catch (...) {
        Log::Exception(std::current_exception(), "Animator on '" + Name() + "'");
    }
}

// Resets playback to the controller's defaults. The new runtime is built aside and swapped in at
// the end, so an exception on the way leaves the old one intact.
void Animator::Rebind() {
    if (!_controllerAsset) {
        _runtime.reset();
        return;
    }
    auto runtime = std::make_unique<AnimatorRuntime>();
    runtime->controller = _controllerAsset;
    runtime->generation = anim_detail::NextGeneration();
    const Controller& c = _controllerAsset->Controller();
    for (const Controller::Parameter& p : c.Parameters()) {
        ParameterValue v{p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts lowered, whatever default its definition carries.
        v.b = p.type == AnimatorControllerParameterType::Bool && p.defaultBool;
        // emplace keeps the first entry, so of two parameters with the same name the first is the
        // one found.
        runtime->parameterByHash.emplace(StringToHash(p.name), runtime->parameters.size());
        runtime->parameters.push_back(v);
    }
    for (const Controller::Layer& layer : c.Layers()) {
        LayerState state;
        // The base layer has full weight and its default is ignored; later layers start at theirs,
        // limited to 0..1.
        state.weight = runtime->layers.empty() ? 1.0f : Mathf::Clamp01(layer.defaultWeight);
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            const int index = static_cast<int>(i);
            // A state answers to its short name and to "Layer.State". If names repeat in a layer,
            // the first state keeps the hash.
            state.stateByHash.emplace(StringToHash(layer.states[i].name), index);
            state.stateByHash.emplace(StringToHash(layer.name + "." + layer.states[i].name), index);
            if (layer.states[i].name == layer.defaultState)
                state.state = index;
        }
        // A missing or misspelled default falls back to the first state; a layer without states
        // stays at -1 and is skipped in updates.
        if (state.state < 0 && !layer.states.empty())
            state.state = 0;
        runtime->layers.push_back(std::move(state));
    }
    _runtime = std::move(runtime);
}

namespace {

// Finds a parameter for writing, or returns null. No runtime is passed over silently; an unknown
// id or a wrong type is logged, so a setter then does nothing.
ParameterValue* Find(AnimatorRuntime* runtime, int id, AnimatorControllerParameterType type,
                     const Animator& owner, std::string_view name) {
    if (!runtime)
        return nullptr;
    auto it = runtime->parameterByHash.find(id);
    if (it == runtime->parameterByHash.end()) {
        // The hash overloads pass no name, so the warning can show nothing but the number.
        if (name.empty()) {
            Log::Warning("Animator on '{0}': parameter hash {1} does not exist", owner.Name(), id);
        } else {
            Log::Warning("Animator on '{0}': parameter '{1}' does not exist", owner.Name(), name);
        }
        return nullptr;
    }
    ParameterValue& p = runtime->parameters[it->second];
    if (p.type != type) {
        Log::Warning("Animator on '{0}': parameter '{1}' is a {2}, not a {3}", owner.Name(),
                     name.empty() ? std::to_string(id) : std::string(name), ToString(p.type), ToString(type));
        return nullptr;
    }
    return &p;
}

// Reads need no type match: GetBool reads a trigger too.
const ParameterValue* Read(const AnimatorRuntime* runtime, int id) {
    if (!runtime)
        return nullptr;
    auto it = runtime->parameterByHash.find(id);
    return it == runtime->parameterByHash.end() ? nullptr : &runtime->parameters[it->second];
}

}  // namespace

// The trigger stays raised until a transition that names it is taken, or until ResetTrigger or a
// rebind lowers it.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p =
            Find(_runtime.get(), StringToHash(name), AnimatorControllerParameterType::Trigger, *this, name))
        p->b = true;
}
void Animator::SetTrigger(int id) {
    if (auto* p = Find(_runtime.get(), id, AnimatorControllerParameterType::Trigger, *this, {}))
        p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p =
            Find(_runtime.get(), StringToHash(name), AnimatorControllerParameterType::Trigger, *this, name))
        p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = Find(_runtime.get(), id, AnimatorControllerParameterType::Trigger, *this, {}))
        p->b = false;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p =
            Find(_runtime.get(), StringToHash(name), AnimatorControllerParameterType::Float, *this, name)) {
        p->f = value;
        // A direct set drops the damping speed, so a later damped call starts from rest.
        p->velocity = 0.0f;
    }
}
void Animator::SetFloat(int id, float value) {
    if (auto* p = Find(_runtime.get(), id, AnimatorControllerParameterType::Float, *this, {})) {
        p->f = value;
        p->velocity = 0.0f;
    }
}
// Moves part of the way to `value`, keeping its speed in the parameter between calls, so it is
// meant to be called repeatedly with the time passed. A damp time of 0 or less jumps to the value
// at once.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (auto* p =
            Find(_runtime.get(), StringToHash(name), AnimatorControllerParameterType::Float, *this, name)) {
        p->f = dampTime > 0.0f
                   ? Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, Mathf::Infinity, deltaTime)
                   : value;
    }
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    if (auto* p = Find(_runtime.get(), id, AnimatorControllerParameterType::Float, *this, {})) {
        p->f = dampTime > 0.0f
                   ? Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, Mathf::Infinity, deltaTime)
                   : value;
    }
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Find(_runtime.get(), StringToHash(name), AnimatorControllerParameterType::Int, *this, name))
        p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (auto* p = Find(_runtime.get(), id, AnimatorControllerParameterType::Int, *this, {}))
        p->i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p =
            Find(_runtime.get(), StringToHash(name), AnimatorControllerParameterType::Bool, *this, name))
        p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (auto* p = Find(_runtime.get(), id, AnimatorControllerParameterType::Bool, *this, {}))
        p->b = value;
}
float Animator::GetFloat(std::string_view name) const {
    return GetFloat(StringToHash(name));
}
// Reads the float field without looking at the type: an int parameter answers with its default
// float, not its integer. An unknown id, or no runtime, gives 0 without a warning.
float Animator::GetFloat(int id) const {
    const ParameterValue* p = Read(_runtime.get(), id);
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    return GetInteger(StringToHash(name));
}
int Animator::GetInteger(int id) const {
    const ParameterValue* p = Read(_runtime.get(), id);
    return p ? p->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    return GetBool(StringToHash(name));
}
// For a trigger, true means that it is raised and not yet consumed.
bool Animator::GetBool(int id) const {
    const ParameterValue* p = Read(_runtime.get(), id);
    return p && p->b;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

// Jumps to a state at once, without transition or blending. The pose and the events follow at the
// next Advance.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!_runtime)
        return;
    const int count = static_cast<int>(_runtime->layers.size());
    // A negative layer searches from layer 0 and stops at the first one that has the state;
    // otherwise the loop looks at the given layer alone. With layer 1 of 3, l takes just the value
    // 1.
    for (int l = layer < 0 ? 0 : layer; l < count && (layer < 0 || l == layer); ++l) {
        LayerState& state = _runtime->layers[static_cast<std::size_t>(l)];
        auto it = state.stateByHash.find(stateHash);
        if (it == state.stateByHash.end())
            continue;
        state.state = it->second;
        const AnimationClip* clip = _runtime->ClipOf(_runtime->StateOf(static_cast<std::size_t>(l)));
        // Normalised time becomes seconds: 0.5 in a clip of 2 s starts at 1 s. Negative values
        // start at 0, and so does a state without a clip.
        state.time = std::max(0.0f, normalizedTime) * (clip ? clip->Length() : 0.0f);
        // Lets events placed exactly at the start time fire, and tells a running Advance that the
        // state was restarted, even if it is the same one.
        state.fresh = true;
        return;
    }
    // Also reached when the layer number is too high, as the loop then has nothing to visit.
    Log::Warning("Animator on '{0}': no state with hash {1} in layer {2}", Name(), stateHash, layer);
}

bool Animator::HasState(int layer, int stateHash) const {
    if (!_runtime || layer < 0 || layer >= static_cast<int>(_runtime->layers.size()))
        return false;
    return _runtime->layers[static_cast<std::size_t>(layer)].stateByHash.count(stateHash) > 0;
}

// Returns a default info for a layer that does not exist or has no state.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!_runtime || layer < 0 || layer >= static_cast<int>(_runtime->layers.size()))
        return info;
    const LayerState& l = _runtime->layers[static_cast<std::size_t>(layer)];
    if (l.state < 0)
        return info;
    const Controller::State& state = _runtime->StateOf(static_cast<std::size_t>(layer));
    const AnimationClip* clip = _runtime->ClipOf(state);
    info.shortNameHash = StringToHash(state.name);
    info.fullPathHash = StringToHash(_runtime->Controller().Layers()[static_cast<std::size_t>(layer)].name +
                                     "." + state.name);
    // Not wrapped: 2.5 means two full loops and half of the third.
    info.normalizedTime = anim_detail::Normalized(l.time, clip);
    const float length = clip ? clip->Length() : 0.0f;
    info.speed = state.speed;
    // The duration at the state's own speed: a 2 s clip at speed 2, or at -2, lasts 1 s. Speed 0
    // keeps the clip's length instead of dividing by zero, and the animator's overall speed is not
    // included.
    info.length = state.speed != 0.0f ? length / std::fabs(state.speed) : length;
    info.loop = clip && clip->IsLooping();
    return info;
}

int Animator::LayerCount() const {
    return _runtime ? static_cast<int>(_runtime->layers.size()) : 0;
}

float Animator::GetLayerWeight(int layer) const {
    if (!_runtime || layer < 0 || layer >= LayerCount())
        return 0.0f;
    return _runtime->layers[static_cast<std::size_t>(layer)].weight;
}

// Layer 0 is refused along with unknown layers, because the base layer keeps full weight.
void Animator::SetLayerWeight(int layer, float weight) {
    if (!_runtime || layer <= 0 || layer >= LayerCount())
        return;
    _runtime->layers[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

namespace {

// The conditions are joined by "and", so a transition without conditions passes. One that names an
// unknown parameter cannot be taken.
bool ConditionsHold(const AnimatorRuntime& r, const Controller::Transition& t) {
    for (const Controller::Condition& c : t.conditions) {
        auto it = r.parameterByHash.find(Animator::StringToHash(c.parameter));
        if (it == r.parameterByHash.end())
            return false;
        const ParameterValue& p = r.parameters[it->second];
        // Ints are compared with the threshold as floats; other types use the float field.
        const float number = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is stored as a float, so it is rounded to the nearest integer
                // first: 2.6 compares as 3.
                holds = p.i == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Lowers the triggers named by the transition taken. Others stay raised, so they can still start a
// later transition.
void Consume(AnimatorRuntime& r, const Controller::Transition& t) {
    for (const Controller::Condition& c : t.conditions) {
        auto it = r.parameterByHash.find(Animator::StringToHash(c.parameter));
        if (it == r.parameterByHash.end())
            continue;
        ParameterValue& p = r.parameters[it->second];
        if (p.type == AnimatorControllerParameterType::Trigger)
            p.b = false;
    }
}

int IndexOf(const Controller::Layer& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// One update in two passes: states, time and events layer by layer, then the pose. They are
// separate so that the pose uses the states left by the events and transitions of all layers. An
// event that rebinds the animator ends the update before the pose.
void Animator::Advance(float deltaTime) {
    if (!_runtime)
        return;
    AnimatorRuntime& r = *_runtime;
    // Copied out, because `r` refers to a runtime that an event may destroy.
    const std::uint64_t generation = r.generation;
    // Events may swap the controller: keep this one's data alive until the update ends.
    const std::shared_ptr<const RuntimeAnimatorController> playing = _controllerAsset;
    // The animator's speed scales time here and the state's speed scales it again in `run`; a
    // negative product plays backwards.
    const float step = deltaTime * _speed;
    const auto& layers = r.Controller().Layers();
    // Looks at `_runtime` and not at `r`, which may no longer exist. Code that follows an event
    // has to ask this before it touches `r`.
    auto alive = [&] { return _runtime && _runtime->generation == generation; };

    // Switches at once to the start of the destination, with no cross-fade. Triggers are consumed
    // first, so a later layer waiting for the same trigger no longer sees it in this update.
    auto enter = [&](std::size_t l, const Controller::Transition& t) {
        Consume(r, t);
        LayerState& state = r.layers[l];
        state.state = IndexOf(layers[l], t.destination);
        state.time = 0.0f;
        state.fresh = true;
    };
    // Returns the first usable transition: those from any state come before the state's own, in
    // listed order. `exitTimed` selects one of the two kinds, so a transition is tested either
    // before time moves or after it.
    auto pick = [&](std::size_t l, bool exitTimed, float from, float to, bool looping,
                    bool inclusive) -> const Controller::Transition* {
        const LayerState& state = r.layers[l];
        const Controller::State& current = layers[l].states[static_cast<std::size_t>(state.state)];
        auto usable = [&](const Controller::Transition& t, bool any) {
            if (t.hasExitTime != exitTimed)
                return false;
            // Without this, an any-state transition whose conditions stay true would restart its
            // own destination at each update.
            if (any && !t.canTransitionToSelf && t.destination == current.name)
                return false;
            if (exitTimed && !anim_detail::Reaches(from, to, t.exitTime, looping, inclusive))
                return false;
            return ConditionsHold(r, t);
        };
        for (const auto& t : layers[l].anyStateTransitions) {
            if (usable(t, true))
                return &t;
        }
        for (const auto& t : current.transitions) {
            if (usable(t, false))
                return &t;
        }
        return nullptr;
    };
    // Advances a layer's state and fires the events it passes; false when an event replaced the
    // controller or the state (the update of the layer ends there).
    auto run = [&](std::size_t l, float& from, float& to, const AnimationClip*& clip, bool& inclusive) {
        LayerState& state = r.layers[l];
        const Controller::State& current = layers[l].states[static_cast<std::size_t>(state.state)];
        clip = r.ClipOf(current);
        const float start = state.time;
        const float end = start + step * current.speed;
        inclusive = state.fresh;
        // Time is stored before the events fire, so a handler reads the new time, and a Play it
        // calls is not overwritten afterwards.
        state.time = end;
        state.fresh = false;
        from = anim_detail::Normalized(start, clip);
        to = anim_detail::Normalized(end, clip);
        // Playing backwards fires no events.
        if (!clip || clip->Events().empty() || end < start)
            return true;
        const float length = clip->Length();
        const int stateIndex = state.state;
        // The events are collected before the first is fired, since a handler may change the state
        // being scanned.
        std::vector<const AnimationEvent*> due;
        // The same half-open window as for exit times: with steps 0.4 to 0.5 and 0.5 to 0.6, an
        // event at 0.5 fires in the first step alone.
        auto passes = [&](float t) { return (inclusive ? t >= start : t > start) && t <= end; };
        if (clip->IsLooping() && length > 0.0f) {
            // Visits each loop the step touches, so a long step fires an event once per loop. In a
            // 1 s clip going from 0.9 to 1.2, an event at 0.1 misses with k = 0 and fires with k =
            // 1, at 1.1. An event at the clip's very end folds to the start of the loop.
            for (float k = std::floor(start / length); k * length <= end; k += 1.0f) {
                for (const AnimationEvent& e : clip->Events()) {
                    if (passes(std::fmod(e.time, length) + k * length))
                        due.push_back(&e);
                }
            }
        } else {
            for (const AnimationEvent& e : clip->Events()) {
                if (passes(e.time))
                    due.push_back(&e);
            }
        }
        for (const AnimationEvent* e : due) {
            // An exception from a handler is logged and the remaining events still fire.
            try {
                if (!AnimationEventRegistry::Dispatch(GetGameObject(), *e)) {
                    Log::Warning("Animator on '{0}': event '{1}' has no receiver", Name(), e->functionName);
                }
            } catch (...) {
                Log::Exception(std::current_exception(), "Animator event '" + e->functionName + "'");
            }
            // The order matters: `r` may be read only while the runtime lives. `fresh` catches a
            // handler that restarted the same state, which the index alone would not show.
            if (!alive() || r.layers[l].state != stateIndex || r.layers[l].fresh)
                return false;
        }
        return true;
    };

    for (std::size_t l = 0; l < r.layers.size() && alive(); ++l) {
        if (r.layers[l].state < 0)
            continue;
        float from = 0.0f;
        float to = 0.0f;
        const AnimationClip* clip = nullptr;
        bool inclusive = false;
        // Transitions without exit time are tried before time moves. The new state then receives
        // the whole step, and the layer takes no second transition in this update.
        if (const Controller::Transition* t = pick(l, false, 0.0f, 0.0f, false, false)) {
            enter(l, *t);
            run(l, from, to, clip, inclusive);
            continue;
        }
        if (!run(l, from, to, clip, inclusive))
            continue;
        if (!alive())
            return;
        // The new state starts at time 0 and is not advanced until the next update; time left over
        // past the exit point is not carried into it.
        if (const Controller::Transition* t = pick(l, true, from, to, clip && clip->IsLooping(), inclusive)) {
            enter(l, *t);
        }
    }
    if (!alive())
        return;

    // The pose: each layer's clip (or blend of clips) at its time, later layers blended over earlier ones
    // by weight.
    auto bindingsOf = [&](const AnimationClip* clip) -> const std::vector<anim_detail::Binding>& {
        auto found = r.bindings.find(clip);
        if (found == r.bindings.end()) {
            std::vector<anim_detail::Binding> made;
            for (const AnimationClip::Curve& curve : clip->Curves()) {
                const int channel = anim_detail::ChannelOf(curve.property);
                Transform* target = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
                // A curve with an unknown property or a missing target is left out without a
                // warning.
                if (channel < 0 || !target)
                    continue;
                // Curves for the same transform share one binding, so it is read and written once
                // per clip.
                auto same = std::find_if(made.begin(), made.end(),
                                         [&](const auto& b) { return b.transform.Get() == target; });
                if (same == made.end()) {
                    made.push_back({Ref<Transform>(target), {}});
                    same = made.end() - 1;
                }
                same->channels.emplace_back(channel, &curve.curve);
            }
            found = r.bindings.emplace(clip, std::move(made)).first;
        }
        return found->second;
    };
    // One clip at `normalized` time (in loops of its own length) with weight `w`.
    auto apply = [&](const AnimationClip* clip, float normalized, float w) {
        if (!clip || clip->Curves().empty() || w <= 0.0f)
            return;
        const float length = clip->Length();
        // For a 2 s clip, 2.25 gives 4.5 s: looping, that wraps to 0.5 s; otherwise it stops at 2
        // s and holds the last pose.
        float t = std::max(0.0f, normalized) * length;
        if (length > 0.0f)
            t = clip->IsLooping() ? std::fmod(t, length) : std::min(t, length);
        for (const anim_detail::Binding& binding : bindingsOf(clip)) {
            Transform* target = binding.transform.Get();
            // The object may have been destroyed since the clip was bound.
            if (!target)
                continue;
            std::array<float, anim_detail::CHANNELS> v{};
            const Vector3 p = target->LocalPosition();
            const Vector3 e = target->LocalEulerAngles();
            const Vector3 sc = target->LocalScale();
            const Quaternion q = target->LocalRotation();
            // Must follow the order of the Channel values, which index this array. Starting from
            // the current pose leaves channels without a curve as they are.
            v = {p.x, p.y, p.z, e.x, e.y, e.z, sc.x, sc.y, sc.z, q.x, q.y, q.z, q.w};
            bool euler = false;
            bool rotation = false;
            for (const auto& [channel, curve] : binding.channels) {
                const float sampled = curve->Evaluate(t);
                // Blends from what earlier layers and clips left: weight 1 replaces it, and weight
                // 0.25 moves a 2 towards a sampled 6 as far as 3.
                v[static_cast<std::size_t>(channel)] =
                    Mathf::LerpUnclamped(v[static_cast<std::size_t>(channel)], sampled, w);
                euler = euler || (channel >= anim_detail::EULER && channel < anim_detail::SCALE);
                rotation = rotation || channel >= anim_detail::ROTATION;
            }
            target->SetLocalPosition({v[0], v[1], v[2]});
            target->SetLocalScale({v[6], v[7], v[8]});
            // If a clip drives both, the quaternion curves win over the Euler ones. With neither,
            // the rotation is not rewritten.
            if (rotation) {
                // Blending the four components separately loses unit length, so it is restored
                // here.
                target->SetLocalRotation(Quaternion(v[9], v[10], v[11], v[12]).Normalized());
            } else if (euler) {
                target->SetLocalRotation(Quaternion::Euler(v[3], v[4], v[5]));
            }
        }
    };
    // A parameter of whatever type as a blend value: bools count as 0 or 1, and an unknown name as
    // 0.
    auto parameterValue = [&](const std::string& name) {
        auto found = r.parameterByHash.find(StringToHash(name));
        if (found == r.parameterByHash.end())
            return 0.0f;
        const ParameterValue& value = r.parameters[found->second];
        switch (value.type) {
            case AnimatorControllerParameterType::Int:
                return static_cast<float>(value.i);
            case AnimatorControllerParameterType::Bool:
                return value.b ? 1.0f : 0.0f;
            default:
                return value.f;
        }
    };
    for (std::size_t l = 0; l < r.layers.size(); ++l) {
        const LayerState& state = r.layers[l];
        if (state.state < 0 || state.weight <= 0.0f)
            continue;
        const Controller::Layer& layer = layers[l];
        const Controller::State& current = layer.states[static_cast<std::size_t>(state.state)];
        const AnimationClip* first = r.ClipOf(current);
        // Measured in lengths of the state's own clip and handed to both motions, which scale it
        // by their own lengths. A 1 s and a 2 s motion thus stay at the same phase.
        const float normalized = anim_detail::Normalized(std::max(0.0f, state.time), first);
        const float w = l == 0 ? 1.0f : state.weight;
        // With fewer than two motions there is nothing to mix, so the state's own clip plays.
        if (current.motions.size() < 2) {
            apply(first, normalized, w);
            continue;
        }
        // The two motions around the parameter's value, mixed by where it lies between them.
        const float x = parameterValue(current.blendParameter);
        const auto& motions = current.motions;
        std::size_t upper = 1;
        // Expects thresholds in ascending order. With 0, 2 and 5 and a value of 3, `upper` stops
        // at 2, so the motions at 2 and 5 are mixed.
        while (upper + 1 < motions.size() && x > motions[upper].threshold)
            ++upper;
        const Controller::Motion& a = motions[upper - 1];
        const Controller::Motion& b = motions[upper];
        const float span = b.threshold - a.threshold;
        // For 3 between 2 and 5 the share of the second motion is 1/3. Values outside the range
        // stay at the nearest end, and equal thresholds give the first motion alone.
        const float f = span > 0.0f ? Mathf::Clamp01((x - a.threshold) / span) : 0.0f;
        const AnimationClip* clipA = r.ClipByName(a.clip);
        const AnimationClip* clipB = r.ClipByName(b.clip);
        // Over the layers below with the layer's weight; the second motion over the first by the mix.
        apply(clipA, normalized, w);
        apply(clipB, normalized, w * f);
    }
}

// Covers the settings; parameter values and playing states are not visited, so they do not travel
// with the fields.
void Animator::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_controller));
    visitor(ENGINE_FIELD(_speed));
    visitor(ENGINE_FIELD(_keepAnimatorStateOnDisable));
}

// Handles both ways an animator comes to life: with just a key, as field values give it, it loads
// the controller; with an asset but no runtime, as a copy has it, it binds. One already bound
// keeps its state.
void Animator::Awake() {
    if (!_controllerAsset && !_controller.empty()) {
        SetControllerKey(_controller);
    } else if (!_runtime) {
        Rebind();
    }
}

// Joins the current animation system, if there is one. After an earlier disable, playback starts
// over unless the state is to be kept.
void Animator::OnEnable() {
    if (auto system = anim_detail::AnimationSystem::Current())
        _registration = system->Add(*this);
    if (_wasDisabled && !_keepAnimatorStateOnDisable)
        Rebind();
    _wasDisabled = false;
}

// Letting go of the registration takes the animator out of the system; the runtime stays, so its
// parameters can still be read and set while disabled.
void Animator::OnDisable() {
    _registration.reset();
    _wasDisabled = true;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Animator);
