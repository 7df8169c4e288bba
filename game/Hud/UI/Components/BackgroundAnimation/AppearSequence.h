#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace game::UI::Components {

// The pop-in that BackgroundAnimation and the stacked pop-ups play.
struct AppearTimings {
    float backgroundSeconds;
    float elementSeconds;
    // When given, set as the sequence's delay after each element is appended.
    std::optional<float> delayAfterEach;
};

// Empties the background image and shrinks the content elements to nothing (their resting scales go to
// `restingScales`), then replaces `sequence` (killed first) by one linked to `link`: the background
// fills in, then the elements pop back to their resting scales one after another (OutBack).
void StartAppearSequence(engine::Sequence& sequence, engine::Component& link,
                         const engine::Ref<engine::ui::Image>& background,
                         const std::vector<engine::Ref<engine::Transform>>& content,
                         std::unordered_map<const engine::Transform*, engine::Vector3>& restingScales,
                         const AppearTimings& timings);

}  // namespace game::UI::Components
