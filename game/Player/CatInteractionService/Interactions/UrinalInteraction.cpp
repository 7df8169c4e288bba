/*
 * Places the cat at a stand point, plays its urinal animation and swings its particle system in an
 * endless loop. Start saves the cat's position and particle system, and End uses both to undo the
 * work. Finish hands its arguments to End and Cancel hands it null, which is how End tells a full
 * run from a cancelled one.
 */
#include "game/Player/CatInteractionService/Interactions/UrinalInteraction.h"

#include <typeinfo>

#include "engine/async/Wait.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Care/Properties/ToiletProperty.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/CatInteractionService/Arguments/ActionInteractionArgument.h"
#include "game/Player/CatInteractionService/Arguments/TransformInteractionArgument.h"

namespace game::CatInteractionService::Interactions {

const engine::Vector3 UrinalInteraction::PEE_LEFT{240.0f, -150.0f, 0.0f};
const engine::Vector3 UrinalInteraction::PEE_RIGHT{240.0f, -210.0f, 0.0f};

// The swing has no end of its own, so it is stopped here in case neither Finish nor Cancel has
// run.
UrinalInteraction::~UrinalInteraction() {
    _peeSequence.Kill();
}

engine::Task<> UrinalInteraction::Start(const InteractionArguments& arguments,
                                        engine::CancellationToken token) {
    const auto stand = ArgumentAt<Arguments::TransformInteractionArgument>(arguments, 0);
    const auto placed = ArgumentAt<Arguments::ActionInteractionArgument>(arguments, 1);
    // Arguments 0 and 1 are both required, and the check comes before the cat is touched. Argument
    // 2 is optional and is looked up in End.
    if (!stand || !placed) {
        throw std::bad_cast();
    }
    Cat::Cat& cat = Get<Cat::ISpawnCatService>()->GetCat();
    _pee = cat.Pee();
    engine::Transform& transform = cat.GetTransform();
    _ragdollTransform = &transform;
    // Taken before the frame wait, so a cancel in that frame leaves the cat where it stood.
    _startPosition = transform.Position();
    _started = true;
    co_await engine::EndOfFrame(token);
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::URINAL).Forget();
    // Read again because the cat may have moved during the frame wait; this is the position to
    // return to after the jump below.
    _startPosition = transform.Position();
    if (const engine::Transform* point = stand->Argument.Get()) {
        transform.SetPosition(point->Position());
    }
    if (placed->Argument()) {
        placed->Argument()();
    }
    SetPeeState(true);
}

void UrinalInteraction::SetPeeState(bool on) {
    engine::ParticleSystem* pee = _pee.Get();
    // Killed whichever way the switch goes, so turning it on twice does not leave two swings on
    // one transform.
    _peeSequence.Kill();
    if (!on) {
        if (pee) {
            pee->Stop();
        }
        return;
    }
    if (!pee) {
        return;
    }
    pee->GetGameObject().SetActive(true);
    pee->Play();
    engine::Transform& transform = pee->GetTransform();
    _peeSequence = engine::Tweens::Sequence();
    // The y angle goes to -150 and then to -210, 30 degrees to each side of -180, in 0.3 s per
    // leg. Yoyo plays every other pass backwards, and -1 repeats it without limit.
    _peeSequence.Append(engine::Tweens::LocalRotate(transform, PEE_LEFT, PEE_SWING_SECONDS))
        .Append(engine::Tweens::LocalRotate(transform, PEE_RIGHT, PEE_SWING_SECONDS))
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void UrinalInteraction::End(const InteractionArguments* arguments) {
    if (arguments) {
        if (const auto finish = ArgumentAt<Arguments::ActionInteractionArgument>(*arguments, 2);
            finish && finish->Argument()) {
            finish->Argument()();
        }
    }
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE).Forget();
    // The flag shows that Start got as far as reading a position; without it there is none to go
    // back to.
    if (engine::Transform* transform = _ragdollTransform.Get(); transform && _started) {
        transform->SetPosition(_startPosition);
    }
    if (auto toilet =
            Get<Properties::IPropertiesProvider>()->Properties().Get<Properties::ToiletProperty>()) {
        toilet->UpdateLevelValue(TOILET_DIFF);
    }
    SetPeeState(false);
}

engine::Task<> UrinalInteraction::Finish(const InteractionArguments& arguments, engine::CancellationToken) {
    End(&arguments);
    return engine::Task<>::Completed();
}

void UrinalInteraction::Cancel(const InteractionArguments&) {
    End(nullptr);
}

}  // namespace game::CatInteractionService::Interactions
