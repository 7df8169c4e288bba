/*
 * Flies the cat along a path with one tween sequence while a per-frame check watches for the
 * landing. Start resolves the path before it touches the cat, then awaits the sequence; Finish
 * holds the last pose and returns to idle. Finish, Cancel and the destructor each release the
 * check and kill the sequence, because each of them can be the one that ends a flight.
 */
#include "game/Player/CatInteractionService/Interactions/PipeInteraction.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "game/Care/Properties/WashingProperty.h"
#include "game/Player/Cat/Cat.h"
#include "game/World/CollectableCreator/ICollectable.h"

namespace game::CatInteractionService::Interactions {

// The check's callback captures a raw this, so it must be disposed before the members go.
PipeInteraction::~PipeInteraction() {
    ReleaseCheck();
    _sequence.Kill();
}

engine::Task<> PipeInteraction::Start(const InteractionArguments& arguments,
                                      engine::CancellationToken token) {
    Cat::Cat& cat = Get<Cat::ISpawnCatService>()->GetCat();
    _cat = &cat;
    _arguments = ArgumentAt<Arguments::PipeInteractionArguments>(arguments, 0);
    // Positions are copied once, so points that move later don't bend the flight. Points whose Ref
    // is empty are skipped.
    std::vector<engine::Vector3> points;
    if (_arguments) {
        for (const engine::Ref<engine::Transform>& point : _arguments->Path) {
            if (const engine::Transform* transform = point.Get()) {
                points.push_back(transform->Position());
            }
        }
    }
    // Thrown before SetupForInteraction, so a bad path leaves the cat as it was; points.back()
    // below also relies on it.
    if (points.empty()) {
        throw std::invalid_argument("PipeInteraction: argument 0 must be a path of at least one point");
    }
    engine::Log::Info("PipeInteraction: the cat is blown from x {0} to x {1}",
                      cat.GetTransform().Position().x, points.back().x);
    cat.SetupForInteraction();
    const auto& picker = Get<Inventory::ICollectableItemPicker>();
    if (picker->HasItem()) {
        const auto& connector = Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
        engine::Rigidbody* body = nullptr;
        if (CollectableCreator::ICollectable* item = picker->CurrentCollectable()) {
            body = item->GetSceneObject().GetComponent<engine::Rigidbody>();
        }
        // Falls back to the connector's own jointed body when there is no current collectable or
        // it has no Rigidbody.
        connector->ForceRelease(body ? body : connector->JointedRigidbody());
    }
    if (auto washing =
            Get<Properties::IPropertiesProvider>()->Properties().Get<Properties::WashingProperty>()) {
        washing->UpdateLevelValue(WASHING_DIFF);
    }

    _sequence.Kill();
    _sequence = engine::Tweens::Sequence();
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::Blow_L).Forget();
    engine::Transform& transform = cat.GetTransform();
    transform.SetRotation(engine::Quaternion::identity);
    const engine::Vector3 landing = points.back();
    _sequence.Append(engine::Tweens::Path(transform, points, FLIGHT_DURATION, engine::PathType::CatmullRom,
                                          engine::PathMode::Full3D, PATH_RESOLUTION)
                         .SetEase(engine::Ease::Linear));
    _sequence.Join(engine::Tweens::Rotate(transform, engine::Vector3::zero, FLIGHT_DURATION)
                       .SetEase(engine::Ease::Linear));
    // Joined tweens run side by side, so with a camera the sequence lasts 1.2 s and Start returns
    // 0.3 s after the cat lands; without one it ends at 0.9 s.
    if (engine::Camera* camera = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()->GetCamera()) {
        _sequence.Join(engine::Tweens::MoveX(camera->GetTransform(), landing.x, CAMERA_MOVE_DURATION)
                           .SetEase(engine::Ease::InOutSine));
    }
    engine::Ref<engine::Transform> catTransform(&transform);
    // Only x is compared, from either side: with a landing at x 9 the fall begins at x 6. FALL is
    // requested again on each frame within that distance until ReleaseCheck.
    _catDistanceDisposable = engine::EveryUpdate().Subscribe([this, catTransform, landing](engine::Unit) {
        const engine::Transform* flying = catTransform.Get();
        if (flying && std::abs(flying->Position().x - landing.x) <= FALL_DISTANCE) {
            Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FALL).Forget();
        }
    });
    // If this await throws, the release below is skipped and is left to Cancel or the destructor.
    co_await _sequence.WithCancellation(token);
    ReleaseCheck();
}

void PipeInteraction::ReleaseCheck() {
    // Moving the pointer out leaves the member null, so a repeated call does nothing.
    if (std::shared_ptr<engine::IDisposable> check = std::move(_catDistanceDisposable)) {
        check->Dispose();
    }
}

// Duration is 0, so this follows Start directly and supplies the whole pause: 2.5 s in the fall
// pose, then 1 s of idle.
engine::Task<> PipeInteraction::Finish(const InteractionArguments&, engine::CancellationToken token) {
    ReleaseCheck();
    _sequence.Kill();
    co_await engine::Delay(SHOCK_DURATION, token);
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::IDLE).Forget();
    co_await engine::Delay(IDLE_DURATION, token);
}

void PipeInteraction::Cancel(const InteractionArguments&) {
    // The check goes first, so that no later frame can play FALL over FORCE_IDLE.
    ReleaseCheck();
    _sequence.Kill();
    Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::INPUT);
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE).Forget();
}

}  // namespace game::CatInteractionService::Interactions
