/*
 * Builds animation clips, by hand or from JSON, and keeps their events ordered by time for
 * playback. FromJson reads the header fields first, then adds events and curves through the same
 * AddEvent and AddCurve that other code uses. ReadKeys turns the two key notations into one sorted
 * list of keyframes and works out tangents for the short one. Error texts carry the clip's name
 * once it has been read.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/detail/JsonRead.h"

namespace engine {

using namespace anim_detail;

// A negative length becomes 0, and so does NaN, because it fails the comparison.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length > 0.0f ? length : 0.0f), _loop(loop) {}

// upper_bound finds the place after events of equal time, which keeps ties in the order added:
// with events at 0.2 and 0.5, a new one at 0.2 goes between them.
void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

void AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
    _curves.push_back({std::move(path), std::move(property), std::move(curve)});
}

namespace {

// Accepts keys in any order and throws JsonError for one that is neither a pair of numbers nor an
// object. An empty list gives a curve without keys.
AnimationCurve ReadKeys(const JsonValue::Array& keys, const std::string& what) {
    std::vector<Keyframe> frames;
    for (const JsonValue& key : keys) {
        if (key.IsArray() && key.Size() == 2 && key.AsArray()[0].IsNumber() && key.AsArray()[1].IsNumber()) {
            frames.emplace_back(static_cast<float>(key.AsArray()[0].AsNumber()),
                                static_cast<float>(key.AsArray()[1].AsNumber()));
            continue;
        }
        // An array of the wrong size or with a non-number also ends here and is refused.
        if (!key.IsObject())
            throw JsonError(what + ": a key is [time, value] or an object");
        Keyframe k(Number(key, "time", what, 0.0f), Number(key, "value", what, 0.0f));
        k.inTangent = Number(key, "inTangent", what, 0.0f);
        k.outTangent = Number(key, "outTangent", what, 0.0f);
        frames.push_back(k);
    }
    // Sorting must come before the slopes, which are taken between neighbours in time. Being
    // stable, it leaves keys of equal time in file order.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Pairs get straight lines: each key's tangents are the slopes to its neighbours.
    bool pairs = true;
    // One object key in the list turns the slopes off for the whole curve, so explicit tangents
    // are not overwritten.
    for (const JsonValue& key : keys)
        pairs = pairs && key.IsArray();
    if (pairs) {
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            const float dt = frames[i + 1].time - frames[i].time;
            // The keys [0, 1] and [0.5, 1.2] give 0.2 / 0.5 = 0.4. Two keys at the same time get
            // slope 0 instead of a division by zero.
            const float slope = dt > 0.0f ? (frames[i + 1].value - frames[i].value) / dt : 0.0f;
            frames[i].outTangent = slope;
            frames[i + 1].inTangent = slope;
        }
    }
    return AnimationCurve(std::move(frames));
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const JsonValue& json) {
    RequireObject(json, "AnimationClip");
    const std::string name = Text(json, "name", "AnimationClip");
    const std::string what = "AnimationClip '" + name + "'";
    auto clip = std::make_shared<AnimationClip>(name, Number(json, "length", what, 0.0f),
                                                Flag(json, "loop", what, false));
    if (const JsonValue::Array* events = List(json, "events", what)) {
        for (const JsonValue& e : *events) {
            RequireObject(e, what + " event");
            AnimationEvent event;
            event.time = Number(e, "time", what, 0.0f);
            event.functionName = Text(e, "function", what);
            event.stringParameter = Text(e, "string", what);
            event.floatParameter = Number(e, "float", what, 0.0f);
            // JSON numbers pass through float here, so a fraction is cut off: 2.7 becomes 2.
            event.intParameter = static_cast<int>(Number(e, "int", what, 0.0f));
            clip->AddEvent(std::move(event));
        }
    }
    if (const JsonValue::Array* curves = List(json, "curves", what)) {
        for (const JsonValue& c : *curves) {
            RequireObject(c, what + " curve");
            const JsonValue::Array* keys = List(c, "keys", what);
            // A curve without a "keys" list is still added, with an empty AnimationCurve.
            clip->AddCurve(Text(c, "path", what), Text(c, "property", what),
                           keys ? ReadKeys(*keys, what) : AnimationCurve());
        }
    }
    return clip;
}

}  // namespace engine
