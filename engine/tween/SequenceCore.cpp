/*
 * Plays tweens and callbacks laid out along one timeline. The adding calls place items and stretch
 * the duration, and Startup sorts the items by time. Render then turns a loop and its local time
 * into a position, and Move drives the items from the last position to the new one. Callbacks can
 * end the sequence midway, so the walks over the items test IsActive at each step.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace engine::tween_detail {

SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

// Startup sorts the items, so one added after it could stand out of order.
void SequenceCore::CheckOpen() const {
    if (IsStarted())
        throw std::logic_error("a Sequence cannot take more elements once it has started");
}

void SequenceCore::Add(double at, const std::shared_ptr<TweenCore>& tween) {
    // Made after its manager shut down, the sequence (and each tween made with it) has ended at once:
    // adding to it changes nothing.
    if (IsAbandoned()) {
        if (tween && tween.get() != this) {
            tween->Abandon();
        }
        return;
    }
    // The checks that throw come before the item is stored, so a refused tween leaves the timeline
    // as it was.
    CheckOpen();
    if (!tween)
        throw std::invalid_argument("Sequence: empty tween");
    if (tween.get() == this)
        throw std::logic_error("a Sequence cannot contain itself");
    if (tween->parent)
        throw std::logic_error("this tween is already in a Sequence");
    if (!tween->IsActive() || tween->IsStarted()) {
        throw std::logic_error("only tweens that have not started can join a Sequence");
    }
    if (tween->speedBased)
        throw std::logic_error("speed-based tweens cannot be in a Sequence");
    if (tween->loops < 0) {
        Log::Warning("An infinitely looping tween inside a Sequence plays one loop");
        // Set before FullDuration is read below, so that the length counted is that of one loop.
        tween->loops = 1;
    }
    tween->parent = this;
    _items.push_back(Item{tween, nullptr, at});
    _lastStart = at;
    duration = static_cast<float>(std::max<double>(duration, at + tween->FullDuration()));
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    Add(duration, tween);
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    // Intervals and callbacks move _lastStart too: after an interval from 0.2 to 0.3, a joined
    // tween starts at 0.2.
    Add(_lastStart, tween);
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    Add(std::max(0.0, at), tween);
}

void SequenceCore::AppendInterval(double seconds) {
    CheckOpen();
    _lastStart = duration;
    duration = static_cast<float>(duration + std::max(0.0, seconds));
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    InsertCallback(duration, std::move(callback));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    CheckOpen();
    at = std::max(0.0, at);
    _items.push_back(Item{nullptr, std::move(callback), at});
    _lastStart = at;
    duration = static_cast<float>(std::max<double>(duration, at));
}

void SequenceCore::Startup() {
    // The stable sort keeps items with equal times in the order they were added.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

double SequenceCore::LegEnd(std::int64_t loop) const {
    return loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.0 : LoopDuration();
}

void SequenceCore::Render(std::int64_t loop, double localTime) {
    const double d = LoopDuration();
    double u = d > 0 ? localTime / d : 1.0;
    const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    if (backward)
        u = 1.0 - u;
    const double position =
        d * std::clamp<double>(EvaluateEase(ease, static_cast<float>(u), overshoot), 0.0, 1.0);

    if (loop == _lastLoop) {
        Move(_lastPosition, position);
    } else {
        // One step may span several loops: finish the old one, run through those in between, then
        // enter the new one.
        Move(_lastPosition, LegEnd(_lastLoop));
        for (std::int64_t l = _lastLoop + 1; l <= loop && IsActive(); ++l) {
            double start = LegEnd(l - 1);
            // After a rewind, the start of -1 lets callbacks at 0 fire again. A Yoyo leg starts at
            // the turning point itself, so a callback there does not fire twice.
            if (loopType != LoopType::Yoyo) {
                Rewind();
                start = -1;
            }
            Move(start, l < loop ? LegEnd(l) : position);
        }
    }
    _lastLoop = loop;
    _lastPosition = position;
}

void SequenceCore::Move(double from, double to) {
    const bool forward = to >= from;
    const std::size_t n = _items.size();
    for (std::size_t k = 0; k < n && IsActive(); ++k) {
        // Backward moves visit the items in reverse, so of two tweens on one value the earlier one
        // writes last.
        Item& item = _items[forward ? k : n - 1 - k];
        if (item.callback) {
            // A move leaves out its start and includes its end, so two moves that meet at a
            // callback's time fire it once.
            const bool crossed = forward
                                     ? (item.at > from + TIME_TOLERANCE && item.at <= to + TIME_TOLERANCE)
                                     : (item.at < from - TIME_TOLERANCE && item.at >= to - TIME_TOLERANCE);
            if (crossed)
                Invoke(item.callback, "sequence");
            continue;
        }
        TweenCore& tween = *item.tween;
        if (!tween.IsActive())
            continue;
        if (!tween.LinkAlive()) {
            tween.KillQuietly();
            continue;
        }
        double time = to - item.at;
        // A tween takes its start values when first played, so it must not start before its time
        // or on a backward move.
        if (!tween.IsStarted() && (!forward || time + TIME_TOLERANCE < 0))
            continue;
        time = std::clamp(time, 0.0, tween.FullDuration());
        if (tween.IsStarted() && tween.LastTime() == time)
            continue;
        tween.GoTo(time);
    }
}

void SequenceCore::Rewind() {
    // Last to first matters for shared values: with x going from 0 to 4 and then 4 to 8, the
    // second tween writes 4 and the first then writes 0.
    for (std::size_t k = _items.size(); k-- > 0 && IsActive();) {
        Item& item = _items[k];
        if (!item.tween || !item.tween->IsActive() || !item.tween->IsStarted())
            continue;
        if (!item.tween->LinkAlive()) {
            item.tween->KillQuietly();
            continue;
        }
        if (item.tween->LastTime() != 0)
            item.tween->GoTo(0);
    }
}

// Passes the sequence's own kind of ending on to the tweens still active; one with a dead link
// ends quietly in any case.
void SequenceCore::OnEnded(bool quietly) {
    for (Item& item : _items) {
        if (!item.tween || !item.tween->IsActive())
            continue;
        if (IsAbandoned()) {
            item.tween->Abandon();
        } else if (quietly || !item.tween->LinkAlive()) {
            item.tween->KillQuietly();
        } else {
            item.tween->Kill(false);
        }
    }
}

int SequenceCore::KillTarget(const void* t, bool complete) {
    if (!IsActive() || t == nullptr)
        return 0;
    // A match on the sequence itself counts as one, however many tweens it holds. Otherwise each
    // tween is asked in turn, which also reaches into nested sequences.
    if (t == target) {
        Kill(complete);
        return 1;
    }
    int killed = 0;
    for (Item& item : _items) {
        if (item.tween)
            killed += item.tween->KillTarget(t, complete);
    }
    return killed;
}

}  // namespace engine::tween_detail
