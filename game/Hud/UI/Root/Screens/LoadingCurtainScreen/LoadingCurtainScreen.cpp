/*
 * Runs the curtain's moving parts: two coroutine loops for the label and the cat, one sequence for
 * the progress bar and one for fades. LaunchLoadingAnimation starts the loops and the bar's first
 * stretch, and FinishLoading replaces that stretch with a short run to the end that a caller can
 * await. The loops share _animationIsPlaying and a cancellation token, while the tweens hold weak
 * references and are linked to the screen. Cat frames have to be set before the launch, because
 * the cat loop gives up at once on an empty list.
 */
#include "game/Hud/UI/Root/Screens/LoadingCurtainScreen/LoadingCurtainScreen.h"

#include <utility>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Hud/UI/Components/PText/PText.h"

namespace game::UI::Root::Screens {

namespace {

// Reads and writes the fill through a Ref, so a tween that outlives its image reads 0 and writes
// nothing. The fill is read from the image itself, which lets a new run carry on from where a
// killed one stopped.
engine::Tween FillTo(const engine::Ref<engine::ui::Image>& image, float fill, float duration) {
    return engine::Tweens::To([image] { return image ? image->FillAmount() : 0.0f; },
                              [image](const float& value) {
                                  if (engine::ui::Image* target = image.Get()) {
                                      target->SetFillAmount(value);
                                  }
                              },
                              fill, duration);
}

// A missing point counts as x = 0, so the cat's run is still computed without it.
float LocalX(const engine::Ref<engine::Transform>& point) {
    const engine::Transform* transform = point.Get();
    return transform ? transform->LocalPosition().x : 0.0f;
}

}  // namespace

Navigation::Base::ContextDecorator LoadingCurtainScreen::BindPlacement(std::string placement) {
    // The decorator keeps its own string and binds a fresh copy on each call, so running it again
    // binds the same name.
    return [placement = std::move(placement)](engine::DiContainer& container) {
        container.BindInstance(std::string(placement));
    };
}

std::string LoadingCurtainScreen::Placement() const {
    const auto& placement = Get<engine::Optional<std::string>>();
    return placement ? *placement : std::string();
}

// Never poolable: it is always opened with a decorator, which a pooled screen refuses.
void LoadingCurtainScreen::OwnFields(engine::FieldVisitor& v) {
    if (IsPoolable()) {
        engine::Log::Error("LoadingCurtainScreen: the curtain cannot be poolable; it is made non-poolable");
        SetPoolable(false);
    }
    v(ENGINE_FIELD(_loadingCurtain));
    v(ENGINE_FIELD(_loadingImage));
    v(ENGINE_FIELD(_loadingProgressBar));
    v(ENGINE_FIELD(_loadingText));
    v(ENGINE_FIELD(_loadingAnimationStartPoint));
    v(ENGINE_FIELD(_loadingAnimationEndPoint));
    v(ENGINE_FIELD(_cat));
}

void LoadingCurtainScreen::Awake() {
    StackScreen::Awake();
    // Set before the event is raised, so a listener that asks HasWoken() already gets true, and
    // one that comes too late for the event can still find out.
    _woken = true;
    OnScreenLoaded.Raise();
}

void LoadingCurtainScreen::OnDestroy() {
    // The flag and the token both stop the loops: the flag is tested at the top of each round, and
    // the cancelled token ends a Delay that is still pending.
    _animationIsPlaying = false;
    if (_animationTokenSource) {
        _animationTokenSource->Cancel();
        _animationTokenSource->Dispose();
        _animationTokenSource.reset();
    }
    _tween.Kill();
    _loadingSequence.Kill();
}

void LoadingCurtainScreen::SetBackground(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::ui::Image* image = _loadingImage.Get()) {
        image->SetSprite(std::move(sprite));
    }
}

void LoadingCurtainScreen::SetCatSprites(std::vector<std::shared_ptr<engine::Sprite>> sprites) {
    _catSprites = std::move(sprites);
}

// Fades the group and the bar from their current alpha. With alpha 1 and duration 0.25 the bar is
// done after 0.125 s and the curtain after 0.25 s.
void LoadingCurtainScreen::ChangeFadeLoadingScreen(float alpha, float duration,
                                                   std::function<void()> action) {
    _tween.Kill();
    _tween = engine::Tweens::Sequence();
    _tween.SetLink(*this);
    // The lambdas capture a copy of the reference instead of the screen, so they stay valid if the
    // group goes first.
    engine::Ref<engine::ui::CanvasGroup> group = _loadingCurtain;
    engine::Tween fade = engine::Tweens::To([group] { return group ? group->Alpha() : 0.0f; },
                                            [group](const float& value) {
                                                if (engine::ui::CanvasGroup* target = group.Get()) {
                                                    target->SetAlpha(value);
                                                }
                                            },
                                            alpha, duration);
    // The action hangs on the curtain's own fade, not on the bar's shorter one, so it runs when
    // the curtain has reached its target alpha.
    if (action) {
        fade.OnComplete(std::move(action));
    }
    _tween.Append(fade);
    engine::Ref<engine::ui::Image> bar = _loadingProgressBar;
    _tween.Join(engine::Tweens::ToAlpha([bar] { return bar ? bar->GetColor() : engine::Color(); },
                                        [bar](const engine::Color& colour) {
                                            if (engine::ui::Image* target = bar.Get()) {
                                                target->SetColor(colour);
                                            }
                                        },
                                        alpha, duration / 2.0f));
}

void LoadingCurtainScreen::LaunchLoadingAnimation() {
    // On a second launch the flag is still true and would not stop the earlier loops. Cancelling
    // their token does, so two loops never write the same label or cat in turn.
    if (_animationTokenSource) {
        _animationTokenSource->Cancel();
        _animationTokenSource->Dispose();
    }
    _animationTokenSource = std::make_unique<engine::CancellationTokenSource>();
    // Has to be true before the loops are started, since both test it before their first step.
    _animationIsPlaying = true;
    LabelLoop(_animationTokenSource->Token()).Forget();
    CatLoop(_animationTokenSource->Token()).Forget();
    StartProgressAnimation();
}

// Shows "Loading" with 0, 1, 2 and then 3 dots and starts over: four labels at 0.2 s each make a
// cycle of 0.8 s.
engine::Task<void> LoadingCurtainScreen::LabelLoop(engine::CancellationToken token) {
    std::string dots;
    int count = 0;
    while (_animationIsPlaying && !token.IsCancellationRequested()) {
        if (Components::PText* text = _loadingText.Get()) {
            text->SetText(LOADING_TEXT + dots);
        }
        if (count == 3) {
            dots.clear();
            count = 0;
        } else {
            dots += '.';
            ++count;
        }
        const engine::WaitStatus waited =
            co_await engine::Delay(LOADING_LOGO_ANIMATION_DELAY, token).NoThrow();
        // A wait that did not complete means cancellation, so the loop leaves without touching the
        // members again.
        if (waited != engine::WaitStatus::Completed) {
            co_return;
        }
    }
}

engine::Task<void> LoadingCurtainScreen::CatLoop(engine::CancellationToken token) {
    if (_catSprites.empty()) {
        engine::Log::Warning("LoadingCurtainScreen: no cat frames; the cat does not run");
        co_return;
    }
    std::size_t index = 0;
    while (_animationIsPlaying && !token.IsCancellationRequested()) {
        if (engine::ui::Image* cat = _cat.Get()) {
            cat->SetSprite(_catSprites[index]);
        }
        // Wraps after the last frame: with 3 sprites the index goes 0, 1, 2, 0.
        index = index + 1 >= _catSprites.size() ? 0 : index + 1;
        const engine::WaitStatus waited =
            co_await engine::Delay(1.0f / static_cast<float>(FRAMES_PER_SECOND), token).NoThrow();
        if (waited != engine::WaitStatus::Completed) {
            co_return;
        }
    }
}

// Neither the bar nor the cat is set back first; both move on from where they are. With the points
// at x = -400 and x = 400 the cat heads for -400 + 800 * 0.7 = 160, which matches the bar's fill
// of 0.7.
void LoadingCurtainScreen::StartProgressAnimation() {
    const float start = LocalX(_loadingAnimationStartPoint);
    const float end = LocalX(_loadingAnimationEndPoint);
    _loadingSequence.Kill();
    _loadingSequence = engine::Tweens::Sequence();
    _loadingSequence.SetLink(*this);
    _loadingSequence.Append(FillTo(_loadingProgressBar, PROGRESSBAR_PERCENTAGE, LOADING_DURATION));
    if (engine::ui::Image* cat = _cat.Get()) {
        _loadingSequence.Join(engine::Tweens::LocalMoveX(
            cat->GetTransform(), start + (end - start) * PROGRESSBAR_PERCENTAGE, LOADING_DURATION));
    }
}

engine::Task<void> LoadingCurtainScreen::FinishLoading() {
    // The first stretch may still be running; killing it keeps two sequences from driving the same
    // bar and cat. The label and cat loops are left running and end in OnDestroy.
    _loadingSequence.Kill();
    _loadingSequence = engine::Tweens::Sequence();
    _loadingSequence.SetLink(*this);
    _loadingSequence.Append(FillTo(_loadingProgressBar, 1.0f, FINISH_TIME));
    if (engine::ui::Image* cat = _cat.Get()) {
        _loadingSequence.Join(
            engine::Tweens::LocalMoveX(cat->GetTransform(), LocalX(_loadingAnimationEndPoint), FINISH_TIME));
    }
    // The coroutine awaits its own handle, so giving _loadingSequence another run does not change
    // what is awaited.
    engine::Sequence sequence = _loadingSequence;
    // Ends quietly when the curtain goes first.
    co_await sequence.WithCancellation(DestroyToken()).NoThrow();
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::LoadingCurtainScreen);
