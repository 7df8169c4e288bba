#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"

namespace game::Locations::Street::OldMan {

// The old man who guards the street's ladder, as far as the ladder knows him: the saved flag of an opened
// ladder, his rage (executed when the closed ladder is touched) and his opening of the ladder. He himself
// (his animations, bubble and what makes him open it) is not here yet.
class OldManService final : public engine::Uses<Core::Services::Saving::ISavingService> {
    ENGINE_TYPE_NAME(OldManService)

public:
    static constexpr const char* LADDER_OPENED_KEY = "LadderOpened";

    OldManService();

    bool LadderOpened() const { return _ladderOpened->Item(); }
    engine::ReactiveCommand<>& RageInteraction() { return _rageInteraction; }
    engine::ReactiveCommand<>& MoveLadder() { return _moveLadder; }

private:
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _ladderOpened;
    engine::ReactiveCommand<> _rageInteraction;
    engine::ReactiveCommand<> _moveLadder;
};

}  // namespace game::Locations::Street::OldMan
