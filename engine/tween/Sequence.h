#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

namespace tween_detail {
class SequenceCore;
}

// A timeline of tweens, intervals and callbacks, made by Tweens::Sequence(). Elements are added before
// it starts (at the next tween update); added tweens leave the manager and play inside the sequence.
// - Append puts an element at the end; Join at the start of the element added last; Insert at a time.
// - A tween starts (takes its start values) when the timeline reaches it.
// - Callbacks fire when the timeline crosses their time, forwards or backwards (yoyo loops): a callback at
//   the end fires at the end of each forward leg, one at 0 at each restart and at the end of each
//   backward leg.
// - Loops replay the whole timeline (Restart puts every tween back to its start values; Yoyo plays it
//   backwards; Incremental acts as Restart). Its ease, Linear by default, warps the whole timeline.
// - An infinitely looping tween plays one loop inside a sequence; speed-based tweens cannot join one.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<tween_detail::SequenceCore> core);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    tween_detail::SequenceCore& Seq() const;
};

}  // namespace engine
