/*
 * Counts hits and restarts a cool-down at each one; when it runs out, the count goes back to zero.
 * The hit that reaches the limit is announced as a knockdown and stops the cool-down, so the count
 * then stays until ResetHits.
 */
#include "game/Player/Cat/CatTapProcessor/CatTapProcessor.h"

#include "engine/async/Wait.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"

namespace game::Cat {

// A pending delay may outlive the object; ending the lifetime keeps it from writing to the count.
CatTapProcessor::~CatTapProcessor() {
    _lifetime.End();
}

void CatTapProcessor::Initialize() {
    ParseRemoteConfig();
}

void CatTapProcessor::ParseRemoteConfig() {
    _hitsForKnockdown = Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
        Core::Services::RemoteConfig::RemoteKeys::HitsForKnockdown);
    _hitsCooldown = Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
        Core::Services::RemoteConfig::RemoteKeys::HitsCooldown);
}

void CatTapProcessor::ProcessHit(BodyPartType bodyPart) {
    StartTimer();
    ++_hitsCount;
    // Decided before the listeners run, as one may call ResetHits. With a limit of 3, counts 1 and
    // 2 give false and 3 gives true.
    const bool knockdown = _hitsCount >= _hitsForKnockdown;
    _onHit.Raise(bodyPart, knockdown);
    if (knockdown) {
        CancelTimer();
    }
}

void CatTapProcessor::StartTimer() {
    CancelTimer();
    _cancellationTokenSource.emplace();
    ResetAfterCooldown(_cancellationTokenSource->Token()).Forget();
}

engine::Task<> CatTapProcessor::ResetAfterCooldown(engine::CancellationToken token) {
    // Taken before the wait, because after it the object may be gone and its members unreadable.
    const engine::CancellationToken alive = _lifetime.Token();
    const engine::WaitStatus status =
        co_await engine::Delay(static_cast<float>(_hitsCooldown), std::move(token)).NoThrow();
    if (status == engine::WaitStatus::Completed && !alive.IsCancellationRequested()) {
        _hitsCount = 0;
    }
}

void CatTapProcessor::CancelTimer() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
        _cancellationTokenSource.reset();
    }
}

void CatTapProcessor::LateDispose() {
    CancelTimer();
}

}  // namespace game::Cat
