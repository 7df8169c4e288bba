/*
 * Links the code that decides what a disconnect should do with the code that triggers it. Callers
 * leave an action through SetDisconnectCommand, and executing DisconnectRbObject passes it to the
 * subscription made in Initialize, so no action runs before Initialize or after Dispose. The other
 * two reactive commands are merely exposed for callers; the service itself neither executes nor
 * observes them.
 */
#pragma once

#include <memory>
#include <optional>

#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "game/Player/Cat/Services/ICatRagdollService.h"

namespace game::Cat {

// Each DisconnectRbObject runs the pending disconnect command once and clears it.
class CatRagdollService final : public ICatRagdollService,
                                public engine::IInitializable,
                                public engine::IDisposable {
    ENGINE_TYPE_NAME(CatRagdollService)

public:
    engine::ReactiveCommand<engine::Rigidbody*>& ConnectCatRigidbody() override {
        return _connectCatRigidbody;
    }
    engine::ReactiveCommand<>& DisconnectRbObject() override { return _disconnectRbObject; }
    engine::ReactiveCommand<>& CatDisconnect() override { return _catDisconnect; }
    void SetDisconnectCommand(DisconnectCommand command) override;

    void Initialize() override;
    void Dispose() override;

private:
    engine::ReactiveCommand<engine::Rigidbody*> _connectCatRigidbody;
    engine::ReactiveCommand<> _disconnectRbObject;
    engine::ReactiveCommand<> _catDisconnect;
    // Empty while nothing is pending. Dispose leaves it alone, so a command set without a
    // subscription simply waits here.
    std::optional<DisconnectCommand> _disconnectCommand;
    std::shared_ptr<engine::IDisposable> _subscription;
};

}  // namespace game::Cat
