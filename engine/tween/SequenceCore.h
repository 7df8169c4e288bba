/*
 * Declares the core that lets a whole timeline play as one tween. The adding calls fill _items
 * until the start; after that, playback comes in through the protected overrides. _lastLoop and
 * _lastPosition carry the playhead from one Render to the next, which is how crossed callbacks are
 * found.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

// A timeline of tweens, intervals and callbacks (see Sequence.h for the rules).
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double at, std::function<void()> callback);

    int KillTarget(const void* target, bool complete) override;

protected:
    void Startup() override;
    void Render(std::int64_t loop, double localTime) override;
    void OnEnded(bool quietly) override;

private:
    // Add fills tween and InsertCallback fills callback; Move tests callback first to tell them
    // apart.
    struct Item {
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        double at = 0;
    };

    void CheckOpen() const;
    void Add(double at, const std::shared_ptr<TweenCore>& tween);
    double LegEnd(std::int64_t loop) const;
    void Move(double from, double to);
    void Rewind();

    std::vector<Item> _items;
    // Start of the newest element, where Join places the next tween.
    double _lastStart = 0;
    std::int64_t _lastLoop = 0;
    double _lastPosition = -1;  // before the start: callbacks at 0 fire on the first move
};

}  // namespace engine::tween_detail
