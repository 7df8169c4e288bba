#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Locations/Street/OldMan/IOldManService.h"

namespace game::Locations::Street::OldMan {

// The saved flag of the opened ladder ("LadderOpened", false until the old man got his teeth) and the two
// commands that the old man and the ladder share. Nothing sets the flag back.
class OldManService final : public IOldManService,
                            public engine::Uses<Core::Services::Saving::ISavingService> {
    ENGINE_TYPE_NAME(OldManService)

public:
    static inline const Core::Services::Saving::SaveKey<bool> LADDER_OPENED{"LadderOpened"};

    OldManService();

    engine::ReactiveCommand<>& RageInteraction() override { return _rageInteraction; }
    engine::ReactiveCommand<>& MoveLadder() override { return _moveLadder; }
    bool LadderOpened() const override { return _isLadderOpened && _isLadderOpened->Item(); }
    void OpenLadder() override;

private:
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _isLadderOpened;
    engine::ReactiveCommand<> _rageInteraction;
    engine::ReactiveCommand<> _moveLadder;
};

}  // namespace game::Locations::Street::OldMan
