#pragma once

namespace engine {

// How a looping tween starts each new loop.
enum class LoopType {
    Restart,      // from the start value again
    Yoyo,         // backwards, then forwards...: 3 loops go there, back and there again
    Incremental,  // from where the previous loop ended, adding the same change each loop
};

// How a rotation tween turns.
enum class RotateMode {
    Fast,           // the shortest way to the target rotation (a +360 turn does nothing)
    FastBeyond360,  // through the Euler angles from the current ones to the target ones (may spin)
    LocalAxisAdd,   // adds the given Euler angles about the object's own axes
};

enum class PathType {
    CatmullRom,   // a smooth curve through every point
    CubicBezier,  // points in groups (waypoint, control 1, control 2), see Tweens::Path
};

// Orientation along a path (used with Tween::SetLookAt): the object looks along the path in 3D.
enum class PathMode {
    Full3D,
};

// How a shake picks its next direction (every axis is free).
enum class ShakeRandomnessMode {
    Full,
};

}  // namespace engine
