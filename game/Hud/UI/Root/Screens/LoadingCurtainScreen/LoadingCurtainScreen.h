#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/tween/Sequence.h"
#include "packages/navigation/Base/ContextDecorator.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace game::UI::Components {
class PText;
}

namespace game::UI::Root::Screens {

// The curtain over a location switch, pushed with the destination's name: the destination's background,
// a cat running frame by frame along the progress bar and "Loading" with cycling dots. The view raises
// OnScreenLoaded when it wakes and runs what LoadingCurtainScreenController asks; its loops and tweens
// end with it.
class LoadingCurtainScreen final : public engine::Uses<engine::Optional<std::string>>,
                                   public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(LoadingCurtainScreen)

public:
    static constexpr float FINISH_TIME = 0.25f;
    static constexpr int FRAMES_PER_SECOND = 30;
    static constexpr float LOADING_LOGO_ANIMATION_DELAY = 0.2f;
    static constexpr float PROGRESSBAR_PERCENTAGE = 0.7f;
    static constexpr float LOADING_DURATION = 0.5f;
    static constexpr const char* LOADING_TEXT = "Loading";

    // The decorator that gives a new curtain the name of the location it covers ("BATHROOM"...).
    static Navigation::Base::ContextDecorator BindPlacement(std::string placement);

    // The location name bound for this curtain (empty without one).
    std::string Placement() const;

    void SetBackground(std::shared_ptr<engine::Sprite> sprite);
    void SetCatSprites(std::vector<std::shared_ptr<engine::Sprite>> sprites);
    // Kills the running fade; fades the curtain to `alpha` in `duration` (then runs `action`) and, joined
    // to it, the progress bar in half the time.
    void ChangeFadeLoadingScreen(float alpha, float duration, std::function<void()> action = {});
    // The label and cat loops and the bar's run to 70 %.
    void LaunchLoadingAnimation();
    // The bar fills and the cat reaches the end in FINISH_TIME; completes with that run.
    engine::Task<void> FinishLoading();

    engine::Event<> OnScreenLoaded;
    bool HasWoken() const noexcept { return _woken; }
    bool IsAnimationPlaying() const noexcept { return _animationIsPlaying; }
    const std::vector<std::shared_ptr<engine::Sprite>>& CatSprites() const noexcept { return _catSprites; }

    void Awake() override;
    void OnDestroy() override;
    ENGINE_FIELDS(LoadingCurtainScreen);

private:
    engine::Task<void> LabelLoop(engine::CancellationToken token);
    engine::Task<void> CatLoop(engine::CancellationToken token);
    void StartProgressAnimation();

    engine::Ref<engine::ui::CanvasGroup> _loadingCurtain;
    engine::Ref<engine::ui::Image> _loadingImage;
    engine::Ref<engine::ui::Image> _loadingProgressBar;
    engine::Ref<::game::UI::Components::PText> _loadingText;
    engine::Ref<engine::Transform> _loadingAnimationStartPoint;
    engine::Ref<engine::Transform> _loadingAnimationEndPoint;
    engine::Ref<engine::ui::Image> _cat;

    std::vector<std::shared_ptr<engine::Sprite>> _catSprites;
    engine::Sequence _loadingSequence;
    engine::Sequence _tween;
    std::unique_ptr<engine::CancellationTokenSource> _animationTokenSource;
    bool _animationIsPlaying = false;
    bool _woken = false;
};

}  // namespace game::UI::Root::Screens
