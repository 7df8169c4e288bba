#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Care/WashingZone/BubbleConfig.h"
#include "game/Care/WashingZone/BubbleContainersProvider.h"
#include "game/Care/WashingZone/WashingCatAnimator.h"

namespace engine {
class Transform;
}

namespace game::WashingZone {

// The cat in the tub: counts its lathered bubble regions, reports the coverage (BubbleFilled) and each
// return to no lathered region (CatCleared), drops into the tub and leaves it with a shake.
class WashingCat final : public engine::Uses<engine::Optional<BubbleConfig>>, public engine::Component {
    ENGINE_COMPONENT(WashingCat)

public:
    static constexpr float BUBBLE_BLOW_DELAY = 0.15f;
    static constexpr float CAT_HIDE_DELAY = 0.35f;
    static constexpr float CAT_FALL_DURATION = 0.6f;

    void OnDestroy() override;
    ENGINE_FIELDS(WashingCat);

    engine::Event<>& CatCleared() { return _catCleared; }
    engine::Event<float>& BubbleFilled() { return _bubbleFilled; }

    // Sizes the bubbles anew and listens to every region.
    void GenerateBubbles();
    engine::Task<> Show();
    engine::Task<> Hide(bool force);

    float CatZOffset() const;
    float HideDuration = 0.5f;
    int TotalBubbleCount() const { return _totalBubbleCount; }
    int ActiveContainerCount() const { return _activeContainerCount; }
    WashingCatAnimator* CatView() const { return _catView.Get(); }
    BubbleContainersProvider* Provider() const { return _bubbleProvider.Get(); }

private:
    void OnBubbleShown();
    void OnBubbleBurst();
    void RemoveHandlers(BubbleContainer& container);
    engine::Task<> RinseOff();
    engine::Task<> DelayedLanding();

    engine::Ref<BubbleContainersProvider> _bubbleProvider;
    engine::Ref<WashingCatAnimator> _catView;
    engine::Ref<engine::Transform> _catPosition;
    int _totalBubbleCount = 0;
    int _activeContainerCount = 0;
    engine::Event<> _catCleared;
    engine::Event<float> _bubbleFilled;
};

}  // namespace game::WashingZone
