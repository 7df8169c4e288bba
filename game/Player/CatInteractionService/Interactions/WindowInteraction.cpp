/*
 * Plays the window's opening, the cat's push and the camera's move as one sequence that Start
 * awaits. Two subscriptions can end it early: the block watch kills it when the animation block
 * flag turns on, and a check on each frame completes it once the cat is near its target. Finish
 * shuts the window and holds the shock animation before it resets the cat, while Cancel drops both
 * subscriptions and resets the cat without a wait.
 */
#include "game/Player/CatInteractionService/Interactions/WindowInteraction.h"

#include <cmath>
#include <typeinfo>

#include "engine/async/Wait.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/CatInteractionService/Arguments/WindowInteractionArguments.h"

namespace game::CatInteractionService::Interactions {

using GameLocations::WindowState;

WindowInteraction::~WindowInteraction() {
    // Both subscriptions call back into this object, so they must be gone before its members are.
    ReleaseCheck();
    ReleaseBlockWatch();
    _sequence.Kill();
}

engine::Task<> WindowInteraction::Start(const InteractionArguments& arguments,
                                        engine::CancellationToken token) {
    _blockSeen = false;
    _disposable = Get<Cat::ICatAnimationService>()->IsBlockSetAnimation().Subscribe([this](bool blocked) {
        if (!blocked) {
            return;
        }
        _blockSeen = true;
        _sequence.Kill();
        ReleaseBlockWatch();
    });
    // The handler can run inside Subscribe, before _disposable has been assigned, and then its own
    // release finds nothing. The flag lets the watch be dropped here instead. The push still goes
    // ahead: only a block that turns on later stops it.
    if (_blockSeen) {
        ReleaseBlockWatch();  // it was already set when the watch began
    }
    const auto window = ArgumentAt<Arguments::WindowInteractionArguments>(arguments, 0);
    if (!window) {
        throw std::bad_cast();
    }
    _cat = window->Cat;
    Cat::Cat* cat = _cat.Get();
    if (!cat) {
        co_return;
    }
    cat->SetupForInteraction();
    _camera = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()->GetCamera();
    Get<GameLocations::IWindowStateService>()->SetWindowState(WindowState::OPENED);
    cat->StateChangeRequest(Cat::CatInteractionRequest{});

    _sequence.Kill();
    _sequence = engine::Tweens::Sequence();
    engine::Ref<engine::ParticleSystem> wind = window->WindParticles;
    _sequence.InsertCallback(0.0f, [wind] {
        if (engine::ParticleSystem* particles = wind.Get()) {
            particles->Play();
        }
    });
    // The halves turn by opposite angles, 110 and -110 degrees, so they open as mirror images. The
    // opening takes 0.4 s and runs beside the 1.5 s push.
    if (engine::Transform* left = window->LeftPart.Get()) {
        _sequence.Join(engine::Tweens::LocalRotate(*left, {0.0f, OPEN_ANGLE, 0.0f}, OPEN_DURATION)
                           .SetEase(engine::Ease::OutBounce));
    }
    if (engine::Transform* right = window->RightPart.Get()) {
        _sequence.Join(engine::Tweens::LocalRotate(*right, {0.0f, -OPEN_ANGLE, 0.0f}, OPEN_DURATION)
                           .SetEase(engine::Ease::OutBounce));
    }
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::Blow_L).Forget();
    engine::Transform& transform = cat->GetTransform();
    // A cat at x 5 asks the path service for the position at x -3, and the point it returns is the
    // target for both the cat and the camera.
    const engine::Vector3 target = Get<GameLocations::IPathService>()->GetPositionOnPath(
        transform.Position() - engine::Vector3::right * MOVE_DISTANCE);
    _sequence.Join(engine::Tweens::Move(transform, target, MOVE_DURATION).SetEase(engine::Ease::InSine));
    if (engine::Camera* camera = _camera.Get()) {
        // Only x is animated, so the camera keeps its own height and depth.
        _sequence.Join(engine::Tweens::MoveX(camera->GetTransform(), target.x, MOVE_DURATION)
                           .SetEase(engine::Ease::InOutExpo));
    }
    engine::Ref<engine::Transform> catTransform(&transform);
    _catDistanceDisposable = engine::EveryUpdate().Subscribe([this, catTransform, target](engine::Unit) {
        const engine::Transform* moved = catTransform.Get();
        // Only x is compared. With the target at x -3, a cat at -2.92 is 0.08 away, within the 0.1
        // limit, and counts as arrived.
        if (moved && std::abs(moved->Position().x - target.x) <= ARRIVAL_DISTANCE) {
            // Released before the sequence is completed, so the check does not fire again on a
            // later frame.
            ReleaseCheck();
            _sequence.Complete();
        }
    });
    co_await _sequence.WithCancellation(token);
}

// Moving the pointer out empties the member first, so a second call, or one made during Dispose,
// does nothing.
void WindowInteraction::ReleaseCheck() {
    if (std::shared_ptr<engine::IDisposable> check = std::move(_catDistanceDisposable)) {
        check->Dispose();
    }
}

// Takes and disposes in the same way as ReleaseCheck. The watch's own handler calls this too, and
// the local pointer keeps the subscription alive until Dispose returns.
void WindowInteraction::ReleaseBlockWatch() {
    if (std::shared_ptr<engine::IDisposable> watch = std::move(_disposable)) {
        watch->Dispose();
    }
}

engine::Task<> WindowInteraction::Finish(const InteractionArguments& arguments,
                                         engine::CancellationToken token) {
    ReleaseCheck();
    Get<GameLocations::IWindowStateService>()->SetWindowState(WindowState::CLOSED);
    // A missing argument is no error here: the window parts and the wind are skipped, and the cat
    // still gets its shock and reset.
    if (const auto window = ArgumentAt<Arguments::WindowInteractionArguments>(arguments, 0)) {
        if (engine::Transform* left = window->LeftPart.Get()) {
            left->SetLocalRotation(engine::Quaternion::identity);
        }
        if (engine::Transform* right = window->RightPart.Get()) {
            right->SetLocalRotation(engine::Quaternion::identity);
        }
        if (engine::ParticleSystem* wind = window->WindParticles.Get()) {
            wind->Stop();
        }
    }
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::SHOCK).Forget();
    co_await engine::Delay(SHOCK_DURATION, token);
    // Resolved again because the cat may have gone during the 1.5 s wait.
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatResetStateRequest(false));
    }
}

void WindowInteraction::Cancel(const InteractionArguments&) {
    // The subscriptions go first, so neither can act on the sequence while the states below are
    // being reset.
    ReleaseCheck();
    ReleaseBlockWatch();
    Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::INPUT);
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatResetStateRequest(true));
    }
    Get<GameLocations::IWindowStateService>()->SetWindowState(WindowState::CLOSED);
}

}  // namespace game::CatInteractionService::Interactions
