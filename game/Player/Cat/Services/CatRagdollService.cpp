/*
 * Keeps at most one pending disconnect action and runs it when the disconnect command is executed.
 */
#include "game/Player/Cat/Services/CatRagdollService.h"

namespace game::Cat {

void CatRagdollService::SetDisconnectCommand(DisconnectCommand command) {
    // The comparison is strict, so among equal priorities the command that was set first stays.
    if (!_disconnectCommand || command.Priority > _disconnectCommand->Priority) {
        _disconnectCommand = std::move(command);
    }
}

void CatRagdollService::Initialize() {
    _subscription = _disconnectRbObject.Subscribe([this] {
        if (!_disconnectCommand) {
            return;
        }
        DisconnectCommand command = std::move(*_disconnectCommand);
        // Cleared before the action runs, so that an action may set a command for the next
        // disconnect without losing it.
        _disconnectCommand.reset();
        if (command.Action) {
            command.Action();
        }
    });
}

void CatRagdollService::Dispose() {
    if (_subscription) {
        _subscription->Dispose();
        _subscription.reset();
    }
}

}  // namespace game::Cat
