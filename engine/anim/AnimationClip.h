#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class JsonValue;

// A clip is data: a length, whether it loops, the events it fires and, optionally, curves for the
// transforms it moves. A curve drives one float of a transform found by `path` below the animator's
// object ("" is the object itself; "Body/Head" a descendant): "localPosition.x|y|z",
// "localEulerAngles.x|y|z", "localScale.x|y|z" or "localRotation.x|y|z|w".
//
// JSON: {"name": "Idle", "length": 1.0, "loop": true,
//        "events": [{"time": 0.5, "function": "OnStep", "string": "", "float": 0, "int": 0}],
//        "curves": [{"path": "Head", "property": "localPosition.y", "keys": [[0, 1], [0.5, 1.2], [1, 1]]}]}
// Keys are [time, value] (straight lines between keys) or {"time", "value", "inTangent", "outTangent"}.
class AnimationClip {
public:
    struct Curve {
        std::string path;
        std::string property;
        AnimationCurve curve;
    };

    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& Name() const noexcept { return _name; }
    // Seconds; never negative.
    float Length() const noexcept { return _length; }
    bool IsLooping() const noexcept { return _loop; }
    const std::vector<AnimationEvent>& Events() const noexcept { return _events; }
    const std::vector<Curve>& Curves() const noexcept { return _curves; }

    // Events are kept sorted by time (ties in the order added).
    void AddEvent(AnimationEvent event);
    void AddCurve(std::string path, std::string property, AnimationCurve curve);

    // Throws JsonError for a value of the wrong kind.
    static std::shared_ptr<AnimationClip> FromJson(const JsonValue& json);

private:
    std::string _name;
    float _length = 0.0f;
    bool _loop = false;
    std::vector<AnimationEvent> _events;
    std::vector<Curve> _curves;
};

}  // namespace engine
