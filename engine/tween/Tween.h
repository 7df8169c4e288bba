#pragma once

#include <memory>
#include <utility>

#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to a tween made by Tweens (or to a Sequence). Tweens run on the current TweenManager, once
// per frame after the components' Update, in scaled time unless SetUpdate(true). A new tween first moves
// at the next tween update; one of duration 0 completes there, never synchronously.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<tween_detail::TweenCore> core) : TweenHandle<Tween>(std::move(core)) {}
    template <class S>
    Tween(const TweenHandle<S>& other) : TweenHandle<Tween>(other.GetCore()) {}

    // Path tweens only: the object looks along the path, `lookAhead` of the path ahead (a fraction).
    Tween& SetLookAt(float lookAhead);
};

}  // namespace engine
