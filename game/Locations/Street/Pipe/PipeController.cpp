/*
 * Runs the pipe from loading to explosion as a chain of one-shot steps. Start waits for the cat,
 * reads the saved end of the rest and the configured length, then either shows the burnt pipe or
 * listens to the valve. The opened valve activates the gas trigger, and the trigger's event sets
 * off the explosion, which saves a new end time. The two _listens flags record which subscriptions
 * are live, so that handlers and OnDestroy() remove each one once.
 */
#include "game/Locations/Street/Pipe/PipeController.h"

#include <charconv>
#include <exception>

#include "engine/async/Wait.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Locations/Street/Pipe/ExplosionAnimationPath.h"
#include "game/Locations/Street/Pipe/PipePart.h"
#include "game/Locations/Street/Pipe/PipeTrigger.h"
#include "game/Locations/Street/Pipe/PipeValve.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/CatInteractionService/Arguments/PipeInteractionArguments.h"
#include "game/Player/CatInteractionService/Interactions/PipeInteraction.h"
#include "game/World/Props/PhysicalProps.h"

namespace game::Locations::Street::Pipe {

void PipeController::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_pipeTrigger), engine::Required);
    v(ENGINE_FIELD(_valve), engine::Required);
    v(ENGINE_FIELD(_path), engine::Required);
    v(ENGINE_FIELD(_explodeParticle));
    v(ENGINE_FIELD(_explosionPoint), engine::Required);
    v(ENGINE_FIELD(_pipeParts));
    v(ENGINE_FIELD(_fireParticle));
    v(ENGINE_FIELD(_explodeSound));
}

void PipeController::Start() {
    StartAsync().Forget();
}

engine::Task<> PipeController::StartAsync() {
    // The destroy token ties the wait for the cat to the life of the pipe.
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    _cat = engine::Ref<Cat::Cat>(cat);
    LoadResetTime();
    GetReloadTime();
    _started = true;
    // This branch returns without subscribing to the valve, so a resting pipe cannot explode. The
    // rest is evaluated only here at start: one that runs out while the street is loaded changes
    // nothing until the next load.
    if (_onCooldown) {
        engine::Log::Info("PipeController {0}: the pipe rests, broken and burning", Name());
        if (auto* trigger = _pipeTrigger.Get()) {
            trigger->GetGameObject().SetActive(false);
        }
        if (auto* valve = _valve.Get()) {
            valve->GetGameObject().SetActive(false);
        }
        for (const auto& part : _pipeParts) {
            if (PipePart* p = part.Get()) {
                p->GetGameObject().SetActive(false);
            }
        }
        for (const auto& fire : _fireParticle) {
            if (engine::ParticleSystem* f = fire.Get()) {
                f->Play();
            }
        }
        co_return;
    }
    if (auto* valve = _valve.Get()) {
        _opened = valve->Opened().Add(this, &PipeController::HandleValveOpened);
        _listensValve = true;
    }
}

// The saved text is the tick count at which the rest ends. An absent, malformed or passed end
// leaves _onCooldown false; an end equal to the current tick counts as passed.
void PipeController::LoadResetTime() {
    _resetContainer =
        Get<Core::Services::Saving::ISavingService>()->GetPackage<std::string>(PIPE_RESET_KEY, "");
    const std::string text = _resetContainer->Item();
    _onCooldown = false;
    // Both forms mean that no rest was saved, so they skip the warning below.
    if (text.empty() || text == "{}") {
        return;
    }
    std::int64_t end = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), end);
    // from_chars stops at the first character it can't use: "12ab" yields 12 without an error, and
    // only the comparison with the end of the text rejects it.
    if (error != std::errc() || rest != text.data() + text.size()) {
        engine::Log::Warning("PipeController {0}: the saved rest \"{1}\" is not a whole number; no rest",
                             Name(), text);
        return;
    }
    _onCooldown = engine::DateTime::Now().Ticks() < end;
}

void PipeController::GetReloadTime() {
    _reloadTime = DEFAULT_RELOAD_MINUTES;
    const std::string text = Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
        Core::Services::RemoteConfig::RemoteKeys::StreetPipeCooldown);
    // A parse failure and a value that is not a number both end in the catch, which restores the
    // default. A fractional number is accepted, so "2.5" gives two and a half minutes.
    try {
        const engine::JsonValue value = engine::JsonValue::Parse(text);
        _reloadTime = static_cast<float>(value.AsNumber());
    } catch (const std::exception& e) {
        _reloadTime = DEFAULT_RELOAD_MINUTES;
        engine::Log::Error("Can't load reload time for pipe by key {0} with message: {1}.", PIPE_COOLDOWN_KEY,
                           e.what());
        engine::Log::Error("Pipe reload time set to {0} minutes by default.", DEFAULT_RELOAD_MINUTES);
    }
}

void PipeController::HandleValveOpened() {
    // Unsubscribing first makes the opening a one-time step; a later opening does not subscribe to
    // the trigger again.
    if (_listensValve) {
        _valve->Opened().Remove(_opened);
        _listensValve = false;
    }
    if (auto* trigger = _pipeTrigger.Get()) {
        // Subscribes before activating the object, so that an ignition during activation already
        // has its listener.
        _triggered = trigger->Triggered().Add(this, &PipeController::HandleFireTrigger);
        _listensTrigger = true;
        trigger->GetGameObject().SetActive(true);
    }
}

void PipeController::HandleFireTrigger() {
    // Stops a second ignition from causing another explosion after the subscription has been given
    // up.
    if (!_listensTrigger) {
        return;
    }
    if (auto* trigger = _pipeTrigger.Get()) {
        trigger->Triggered().Remove(_triggered);
        trigger->GetGameObject().SetActive(false);
    }
    _listensTrigger = false;
    Explode();
}

void PipeController::Explode() {
    ExplodeAsync().Forget();
}

engine::Task<> PipeController::ExplodeAsync() {
    engine::Log::Info("PipeController {0}: the gas pipe explodes", Name());
    if (auto* valve = _valve.Get()) {
        valve->StopParticle();
        valve->StopAudio();
    }
    if (auto* sound = _explodeSound.Get()) {
        sound->Play();
        if (sound->IsPlaying()) {
            engine::Log::Info("PipeController {0}: the explosion sounds ({1})", Name(),
                              sound->Clip()->Name());
        }
    }
    // Recorded before the wait for the flames, so a pipe destroyed during those two seconds still
    // rests at the next load.
    SaveResetTime();
    StartCatInteraction();
    if (auto* particle = _explodeParticle.Get()) {
        particle->Play();
    }
    ApplyForceToProps();
    ShakeCamera();
    const engine::Vector3 centre = GetTransform().Position();
    for (const auto& part : _pipeParts) {
        if (PipePart* p = part.Get()) {
            // The impulse points away from the pipe's centre and grows with distance: a piece 0.5
            // units away gets 0.5 * 10 = 5. PipePart limits the resulting speed.
            p->AddForce((p->GetTransform().Position() - centre) * PARTS_FORCE);
        }
    }
    // Ends with the pipe: a pipe gone during the wait starts no flames.
    const engine::WaitStatus status = co_await engine::Delay(FLAMES_DELAY, DestroyToken()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;
    }
    for (const auto& fire : _fireParticle) {
        if (engine::ParticleSystem* f = fire.Get()) {
            f->Play();
        }
    }
}

void PipeController::SaveResetTime() {
    // With a length of 0 the end equals the current time, which LoadResetTime() no longer treats
    // as a rest.
    const engine::DateTime end = engine::DateTime::Now().AddMinutes(_reloadTime);
    _resetContainer->SetItem(std::to_string(end.Ticks()));
}

void PipeController::StartCatInteraction() {
    ExplosionAnimationPath* path = _path.Get();
    Cat::Cat* cat = _cat.Get();
    if (!path || !cat) {
        engine::Log::Warning("PipeController {0}: no cat or no path; the cat stays", Name());
        return;
    }
    // Only x follows the cat; y and z keep their placed values. The path must move before the
    // interaction starts, since the flight uses its child points.
    engine::Transform& pathTransform = path->GetTransform();
    engine::Vector3 at = pathTransform.Position();
    at.x = cat->GetTransform().Position().x;
    pathTransform.SetPosition(at);
    auto argument = std::make_shared<CatInteractionService::Arguments::PipeInteractionArguments>();
    argument->Path = path->GetPath();
    auto arguments =
        std::make_shared<const std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>(
            std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>{argument});
    Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::PipeInteraction>(arguments)
        .Forget();
}

void PipeController::ApplyForceToProps() {
    // Forces are measured from the explosion point, or from the pipe itself if that reference is
    // gone, while the search sphere is centred on the pipe.
    const engine::Vector3 point =
        _explosionPoint.Get() ? _explosionPoint->Position() : GetTransform().Position();
    std::vector<engine::Collider*> found =
        engine::Physics::OverlapSphere(GetTransform().Position(), PROPS_RADIUS);
    // The limit counts colliders before the props are picked out, so colliders without
    // PhysicalProps use up places too.
    if (found.size() > static_cast<std::size_t>(MAX_PROPS_COLLIDERS)) {
        found.resize(MAX_PROPS_COLLIDERS);
    }
    for (engine::Collider* collider : found) {
        auto* props = collider->GetGameObject().GetComponent<game::Props::PhysicalProps>();
        if (props) {
            // The direction is not normalised, so distant props are pushed harder: 2 units give an
            // impulse of 30, 4 units give 60.
            props->AddForce((props->GetTransform().Position() - point) * EXPLOSION_FORCE,
                            engine::ForceMode::Impulse);
        }
    }
}

void PipeController::ShakeCamera() {
    // The provider is an optional dependency; a scene without it, or without a camera, explodes
    // without a shake.
    const auto& environment = Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>();
    engine::Camera* camera = environment ? environment->GetCamera() : nullptr;
    if (!camera) {
        return;
    }
    // Kept in a member so that OnDestroy() can stop a shake still running on the camera, which
    // does not belong to the pipe.
    _cameraShake = engine::Tweens::ShakeRotation(camera->GetTransform(), 1.0f, 5.0f, 10, 90.0f, true);
}

// Depending on how far the chain got, the valve, the trigger or neither is still subscribed.
// References are checked again because the other objects may be destroyed first.
void PipeController::OnDestroy() {
    if (_listensValve) {
        if (auto* valve = _valve.Get()) {
            valve->Opened().Remove(_opened);
        }
        _listensValve = false;
    }
    if (_listensTrigger) {
        if (auto* trigger = _pipeTrigger.Get()) {
            trigger->Triggered().Remove(_triggered);
        }
        _listensTrigger = false;
    }
    _cameraShake.Kill(false);
}

}  // namespace game::Locations::Street::Pipe

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Pipe::PipeController);
