/*
 * Runs a group of mushrooms that can be used up once, by a tap or by a broom. Both ways meet in
 * TryActivateMushrooms, where _canActivate lets only the first one through, registers the group
 * for restore and starts the pops. A tap then hands the cat interaction two callbacks that raise
 * and lower the glow, while the broom path ends after the pops and leaves the broom at its finish
 * point. Begin must have got the cat before taps are heard. OnDestroy undoes what reaches beyond
 * the group: subscriptions, tweens and the glow that was moved onto the cat.
 */
#include "game/Locations/Bath/Props/Mushrooms.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Bath/Props/Broom.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/Arguments/ActionInteractionArgument.h"
#include "game/Player/CatInteractionService/Interactions/MushroomsInteraction.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Bath::Props {

using CatInteractionService::Arguments::ActionInteractionArgument;
using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;

void Mushroom::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(clickableObject));
    v(ENGINE_FIELD(explosion));
}

void Mushrooms::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_mushrooms));
    v(ENGINE_FIELD(_broomPoint));
    v(ENGINE_FIELD(_poisonMaterial));
    v(ENGINE_FIELD(_finishBroomPoint));
    v(ENGINE_FIELD(_playDustVFX));
}

engine::Material* Mushrooms::PoisonMaterial() const {
    engine::MeshRenderer* renderer = _poisonMaterial.Get();
    return renderer ? &renderer->GetMaterial() : nullptr;
}

void Mushrooms::Start() {
    Begin().Forget();
}

engine::Task<> Mushrooms::Begin() {
    // The glow is zeroed ahead of the early return below, so a group that starts used up shows
    // none either.
    if (engine::Material* material = PoisonMaterial()) {
        material->SetFloat(POISIONING_MATERIAL_FLOAT, 0);
    }
    ObjectsRestore::IObjectsRestoreService& restore = *Get<ObjectsRestore::IObjectsRestoreService>();
    // A group that is registered and can't be restored yet stays used up. If the restore succeeds,
    // or the group was never registered, it starts as a fresh one.
    if (restore.ItemProcessing(ID()) && !restore.TryRestoreObject(ID())) {
        for (const Mushroom& mushroom : _mushrooms) {
            if (auto* clickable = mushroom.clickableObject.Get()) {
                clickable->GetGameObject().SetActive(false);
            }
        }
        // With the flag down IsInteractable refuses the broom, and the return below comes before
        // the clicks and the fire alarm are subscribed.
        _canActivate = false;
        co_return;
    }
    // Begin suspends here until there is a cat, so taps are subscribed only afterwards. The broom
    // doesn't wait for this: IsInteractable needs only the flag.
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    _cat = engine::Ref<Cat::Cat>(cat);
    // The glow rides on the cat.
    if (engine::MeshRenderer* glow = _poisonMaterial.Get(); glow && cat) {
        glow->GetTransform().SetParent(&cat->GetTransform(), false);
    }
    for (size_t i = 0; i < _mushrooms.size(); ++i) {
        if (auto* clickable = _mushrooms[i].clickableObject.Get()) {
            // The size is kept under the list index, so PopMushroom can scale relative to it.
            _initialScaleDicationary[i] = clickable->GetTransform().LocalScale();
            // The handler holds a bare this, which is why OnDestroy has to clear the subscriptions
            // of each clickable.
            clickable->OnClick().Add([this, i] { OnMushroomClick(i).Forget(); });
        }
    }
    if (const auto& alarm = Get<engine::Optional<GameLocations::IFireAlarmStateService>>()) {
        // This handler holds a bare this too, so the subscription is kept and disposed of in
        // OnDestroy.
        _disposable = alarm->CurrentFireAlarmState().Subscribe(
            [this](GameLocations::FireAlarmState state) { HandleFireAlarm(state); });
    }
}

void Mushrooms::HandleFireAlarm(GameLocations::FireAlarmState state) {
    // The poisoning run takes no token of the click: this reaches no running step.
    if (state == GameLocations::FireAlarmState::SIGNAL && !_canActivate && _cts) {
        _cts->Cancel();
    }
}

bool Mushrooms::IsInteractable(const StatableObject& object) const {
    return object.GetObjectType() == ObjectType::Broom && _canActivate;
}

void Mushrooms::Interact(StatableObject& object) {
    if (object.GetObjectType() == ObjectType::Broom) {
        // The broom goes in as a Ref because the task outlasts this call and the broom may be gone
        // when it resumes. A missing component gives an empty Ref, which BroomMushrooms reports.
        BroomMushrooms(engine::Ref<Broom>(object.GetComponent<Broom>())).Forget();
        return;
    }
    InteractableObject::Interact(object);
}

// An OperationCanceled coming out of the activation ends here: the glow is faded to 0 and the
// cat's particles are stopped. Other exceptions pass on.
engine::Task<> Mushrooms::OnMushroomClick(size_t index) {
    _cts = std::make_unique<engine::CancellationTokenSource>();
    bool canceled = false;
    try {
        co_await TryActivateMushrooms(index, true, true);
    } catch (const engine::OperationCanceled&) {
        canceled = true;
    }
    if (canceled) {
        TweenPoisoning(0);
        if (Cat::Cat* cat = _cat.Get(); cat && cat->PoisoningParticleSystem()) {
            cat->PoisoningParticleSystem()->Stop();
        }
    }
}

// Uses the group up. The flag drops before the first suspension, so a second tap, or a broom that
// arrives after a tap, returns at the top and neither registers nor pops again. With stunCat false
// the task ends once the pops are started; with it true the task lasts as long as the cat's
// interaction.
engine::Task<> Mushrooms::TryActivateMushrooms(size_t clicked, bool stunCat, bool withParticles) {
    if (!_canActivate) {
        co_return;
    }
    _canActivate = false;
    Get<ObjectsRestore::IObjectsRestoreService>()->ProcessObject(
        ObjectsRestore::ObjectProcessingData{ID(), Type(), UpdateType()});
    engine::Log::Info("Mushrooms {0}: popped{1}, registered for restore", ID(),
                      stunCat ? " by a tap" : " by the broom");
    PlayPopAnimation(clicked, withParticles);
    if (!stunCat) {
        co_return;
    }
    // The interaction may outlive the group: its callbacks check that the group is still there.
    engine::Ref<Mushrooms> self(this);
    // The interaction gets two actions, the first to raise the glow and the second to lower it, so
    // their order in the list matters.
    auto arguments =
        std::make_shared<const std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>(
            std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>{
                std::make_shared<ActionInteractionArgument>([self] {
                    if (self) {
                        self->EnablePoisoning();
                    }
                }),
                std::make_shared<ActionInteractionArgument>([self] {
                    if (self) {
                        self->DisablePoisoning();
                    }
                })});
    co_await Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::MushroomsInteraction>(std::move(arguments));
}

void Mushrooms::EnablePoisoning() {
    TweenPoisoning(1);
}

void Mushrooms::DisablePoisoning() {
    TweenPoisoning(0);
}

// Fades the glow from its present value to the target in one second. The old fade is killed first,
// so two tweens never write the same float: if the glow is at 0.6 when it is told to go, it falls
// from 0.6 and doesn't climb on to 1.
void Mushrooms::TweenPoisoning(float to) {
    _materialTween.Kill(false);
    engine::Material* material = PoisonMaterial();
    if (!material) {
        return;
    }
    // The lambdas hold a bare material pointer, so the tween is linked to the renderer's object,
    // which is the one that must stay alive for them.
    _materialTween = engine::Tweens::To([material] { return material->GetFloat(POISIONING_MATERIAL_FLOAT); },
                                        [material](const float& value) {
                                            material->SetFloat(POISIONING_MATERIAL_FLOAT, value);
                                        },
                                        to, GLOW_SECONDS)
                         .SetLink(_poisonMaterial->GetGameObject());
}

void Mushrooms::PlayPopAnimation(size_t clicked, bool withParticles) {
    for (const auto& sequence : _mushroomSequences) {
        sequence.Kill(false);
    }
    _mushroomSequences.clear();
    // The clicked mushroom goes without delay. An index outside the list is ignored by
    // PopMushroom, and the loop below then pops the whole list from 0.2 s on.
    PopMushroom(clicked, 0, withParticles);
    // k counts the mushrooms already queued, not list positions, so the clicked one leaves no gap.
    // With five mushrooms and a tap on index 2, the indices 0, 1, 3 and 4 start at 0.2, 0.4, 0.6
    // and 0.8 s.
    int k = 1;
    for (size_t i = 0; i < _mushrooms.size(); ++i) {
        if (i != clicked) {
            PopMushroom(i, POP_INTERVAL * static_cast<float>(k), withParticles);
            ++k;
        }
    }
}

// Builds one pop of three 0.2 s steps after the delay: stretch up, squash flat, shrink to nothing.
// A mushroom of size 0.8 goes to (0.56, 1.12, 0.56), then to (1.12, 0.56, 1.12), then to zero. The
// explosion plays between squash and shrink, 0.4 s after the pop starts.
void Mushrooms::PopMushroom(size_t index, float delay, bool withParticles) {
    if (index >= _mushrooms.size()) {
        return;
    }
    auto* clickable = _mushrooms[index].clickableObject.Get();
    if (!clickable) {
        return;
    }
    engine::Transform& transform = clickable->GetTransform();
    const auto found = _initialScaleDicationary.find(index);
    // The current scale stands in when Begin has recorded none, as when the broom comes before the
    // cat is there.
    const engine::Vector3 s =
        found != _initialScaleDicationary.end() ? found->second : transform.LocalScale();
    // The callback keeps a Ref and tests it when it runs, since that is up to 1.2 s later for the
    // last of five.
    engine::Ref<engine::ParticleSystem> explosion = _mushrooms[index].explosion;
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.AppendInterval(delay)
        .Append(engine::Tweens::Scale(transform, {0.7f * s.x, 1.4f * s.y, 0.7f * s.z}, POP_STEP_SECONDS)
                    .SetEase(engine::Ease::OutCubic))
        .Append(engine::Tweens::Scale(transform, {1.4f * s.x, 0.7f * s.y, 1.4f * s.z}, POP_STEP_SECONDS)
                    .SetEase(engine::Ease::InCubic))
        .AppendCallback([withParticles, explosion] {
            if (withParticles && explosion) {
                explosion->Play();
            }
        })
        .Append(engine::Tweens::Scale(transform, engine::Vector3::zero, POP_STEP_SECONDS)
                    .SetEase(engine::Ease::OutCubic));
    _mushroomSequences.push_back(sequence);
}

engine::Task<> Mushrooms::BroomMushrooms(engine::Ref<Broom> broom) {
    if (!broom) {
        engine::Log::Warning("Mushrooms {0}: the held broom has no Broom component", Name());
        co_return;
    }
    if (auto* body = broom->GetComponent<engine::Rigidbody>()) {
        // A kinematic body is not moved by forces, so physics doesn't pull against the tweens that
        // carry the broom.
        body->SetIsKinematic(true);
    }
    co_await BroomAnimation(broom);
}

// Carries the broom to the group, sweeps, and carries it on to the finish point. The broom can be
// destroyed during a wait, so the Ref is tested again after each wait that more broom work
// follows.
engine::Task<> Mushrooms::BroomAnimation(engine::Ref<Broom> broom) {
    const engine::CancellationToken token = DestroyToken();
    engine::Transform* point = _broomPoint.Get();
    if (!point) {
        // Without a broom point the group's own position serves as the target.
        point = &GetTransform();
    }
    _broomCleaningSequence.Kill(false);
    _broomCleaningSequence = engine::Tweens::Sequence();
    // Move and turn run together for 0.5 s. The target is raised by the broom's floor offset: a
    // point at height 0 with an offset of 0.3 puts it at 0.3.
    _broomCleaningSequence
        .Append(engine::Tweens::Move(broom->GetTransform(),
                                     point->Position() + engine::Vector3::up * broom->OffsetFromFloor(),
                                     BROOM_MOVE_SECONDS))
        .Join(engine::Tweens::Rotate(broom->GetTransform(), engine::Vector3::zero, BROOM_MOVE_SECONDS));
    co_await _broomCleaningSequence.WithCancellation(token);
    if (!broom) {
        co_return;
    }
    // Not awaited, so the mushrooms pop while the broom is still sweeping. If a tap used the group
    // up during the travel, this call does nothing and the sweep goes on.
    TryActivateMushrooms(0, false, true).Forget();
    if (_playDustVFX) {
        broom->PlayDustParticles(true);
    }
    co_await broom->PlayCleanAnimation();
    if (!broom) {
        co_return;
    }
    if (_playDustVFX) {
        broom->StopDustParticles();
    }
    broom->StopCleanAnimation();
    engine::Transform* finish = _finishBroomPoint.Get();
    // With no finish point the broom stays where the sweep left it.
    if (!finish) {
        co_return;
    }
    _broomCleaningSequence.Kill(false);
    _broomCleaningSequence = engine::Tweens::Sequence();
    _broomCleaningSequence
        .Append(engine::Tweens::Move(broom->GetTransform(),
                                     finish->Position() + engine::Vector3::up * broom->OffsetFromFloor(),
                                     BROOM_MOVE_SECONDS))
        .Join(engine::Tweens::LocalRotate(broom->GetTransform(), finish->LocalEulerAngles(),
                                          BROOM_MOVE_SECONDS));
    co_await _broomCleaningSequence.WithCancellation(token);
}

void Mushrooms::OnDestroy() {
    for (const Mushroom& mushroom : _mushrooms) {
        if (auto* clickable = mushroom.clickableObject.Get()) {
            clickable->ClearAllSubscriptions();
        }
    }
    for (const auto& sequence : _mushroomSequences) {
        sequence.Kill(false);
    }
    _mushroomSequences.clear();
    _broomCleaningSequence.Kill(false);
    _materialTween.Kill(false);
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    if (engine::Material* material = PoisonMaterial()) {
        // The intensity lives in the material, which others may still hold after the group is
        // gone, so it is put back to 0 here.
        material->SetFloat(POISIONING_MATERIAL_FLOAT, 0);
    }
    // The glow went onto the cat: it goes with the group.
    if (engine::MeshRenderer* glow = _poisonMaterial.Get();
        glow && &glow->GetTransform() != &GetTransform()) {
        // A glow still below the group, as when no cat ever came, goes with the group's own
        // objects. Only one that was moved elsewhere has to be destroyed by hand.
        if (!glow->GetTransform().IsChildOf(GetTransform())) {
            engine::Object::Destroy(glow->GetGameObject());
        }
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::Mushrooms);
