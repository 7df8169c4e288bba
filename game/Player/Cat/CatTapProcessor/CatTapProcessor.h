/*
 * Holds the state of a hit chain: the remote limits, the running count and the cool-down that
 * clears it. ProcessHit drives them and reports through OnHit, while ResetHits lets the owner
 * start afresh after a knockdown.
 */
#pragma once

#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/CatTapProcessor/ICatTapProcessor.h"

namespace game::Core::Services::RemoteConfig {
class IRemoteConfigService;
}

namespace game::Cat {

// Hits that each follow the previous one within the remote cool-down form a chain; the hit that brings the
// chain to the remote limit knocks the cat down.
class CatTapProcessor final : public engine::Uses<Core::Services::RemoteConfig::IRemoteConfigService>,
                              public ICatTapProcessor,
                              public engine::IInitializable,
                              public engine::ILateDisposable {
    ENGINE_TYPE_NAME(CatTapProcessor)

public:
    ~CatTapProcessor() override;

    void Initialize() override;
    void LateDispose() override;

    engine::Event<BodyPartType, bool>& OnHit() override { return _onHit; }
    void ProcessHit(BodyPartType bodyPart) override;
    // Leaves a running cool-down alone: its expiry would just write zero again, and the next hit
    // restarts it.
    void ResetHits() override { _hitsCount = 0; }

    int HitsCount() const { return _hitsCount; }

private:
    void ParseRemoteConfig();
    void StartTimer();
    engine::Task<> ResetAfterCooldown(engine::CancellationToken token);
    void CancelTimer();

    // Zero until Initialize has read the remote value, and a limit of zero turns the first hit
    // into a knockdown.
    int _hitsForKnockdown = 0;
    int _hitsCooldown = 0;
    int _hitsCount = 0;
    // Empty before the first hit and after a knockdown; a cool-down that ran out leaves its source
    // here until the next hit.
    std::optional<engine::CancellationTokenSource> _cancellationTokenSource;
    engine::Event<BodyPartType, bool> _onHit;
    engine::Lifetime _lifetime;
};

}  // namespace game::Cat
