/*
 * Offers showing as a call that returns without waiting and hiding as a task that the caller may
 * await or forget.
 */
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
}

namespace game::Locations::Bath::SkibidiCabin {

// The singing head of the special toilet: it grows out on Show and shrinks away on Hide.
class ToiletHead final : public engine::Component {
public:
    ENGINE_COMPONENT(ToiletHead)
    ENGINE_FIELDS(ToiletHead);

    static constexpr const char* SHOW_ANIMATION = "Spawn";
    static constexpr const char* HIDE_ANIMATION = "Death";
    static constexpr float SHOW_SECONDS = 0.25f;
    // Tiny but not zero, so the scale stays invertible.
    static constexpr float HIDDEN_SCALE = 0.00001f;

    void Show() { ShowAsync().Forget(); }
    engine::Task<> Hide();
    // Changes only after the scaling has been waited for: a hidden head still reads false while it
    // grows, and a shown one still reads true while it shrinks.
    bool Shown() const noexcept { return _shown; }
    float HideDuration() const noexcept { return 0.8f; }

    void OnDestroy() override;

private:
    engine::Task<> ShowAsync();
    engine::Transform& HeadTransform() const;

    engine::Ref<engine::Animator> _animator;
    engine::Tween _tween;
    bool _shown = false;
};

}  // namespace game::Locations::Bath::SkibidiCabin
