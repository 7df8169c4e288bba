/*
 * Builds the pop-in in two passes over the content: the first puts things in their hidden start
 * state and records the scales, the second appends tweens that end at those records.
 */
#include "game/Hud/UI/Components/BackgroundAnimation/AppearSequence.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game::UI::Components {

void StartAppearSequence(engine::Sequence& sequence, engine::Component& link,
                         const engine::Ref<engine::ui::Image>& background,
                         const std::vector<engine::Ref<engine::Transform>>& content,
                         std::unordered_map<const engine::Transform*, engine::Vector3>& restingScales,
                         const AppearTimings& timings) {
    restingScales.clear();
    if (engine::ui::Image* image = background.Get()) {
        image->SetFillAmount(0.0f);
    }
    for (const engine::Ref<engine::Transform>& element : content) {
        if (engine::Transform* transform = element.Get()) {
            // Read before the zeroing below, since this value becomes the tween's target; elements
            // should be at rest when the function is called.
            restingScales[transform] = transform->LocalScale();
            transform->SetLocalScale(engine::Vector3::zero);
        }
    }
    // Killed before the handle is overwritten, so that the old tweens don't go on writing the same
    // fill and scales.
    sequence.Kill();
    sequence = engine::Tweens::Sequence();
    sequence.SetLink(link);
    if (background) {
        // The callbacks hold their own copy of the reference; if the image is gone, the getter
        // reports the end value 1 and the setter does nothing.
        sequence.Append(
            engine::Tweens::To([background] { return background ? background->FillAmount() : 1.0f; },
                               [background](const float& fill) {
                                   if (engine::ui::Image* image = background.Get()) {
                                       image->SetFillAmount(fill);
                                   }
                               },
                               1.0f, timings.backgroundSeconds));
    }
    for (const engine::Ref<engine::Transform>& element : content) {
        if (engine::Transform* transform = element.Get()) {
            sequence.Append(
                engine::Tweens::Scale(*transform, restingScales[transform], timings.elementSeconds)
                    .SetEase(engine::Ease::OutBack));
            // Set inside the loop, so a sequence without a live element gets no delay.
            if (timings.delayAfterEach) {
                sequence.SetDelay(*timings.delayAfterEach);
            }
        }
    }
}

}  // namespace game::UI::Components
