#pragma once

#include "engine/rx/ReactiveCommand.h"

namespace game::Locations::Street::OldMan {

// The old man beside the street's ladder as his listeners see him: his rage, the lowering of the ladder
// and the saved opened flag.
class IOldManService {
public:
    virtual ~IOldManService() = default;
    // Executed when the old man is provoked (a tap on him or on the closed ladder, the cat on the ladder).
    virtual engine::ReactiveCommand<>& RageInteraction() = 0;
    // Executed when the ladder is to be lowered now.
    virtual engine::ReactiveCommand<>& MoveLadder() = 0;
    virtual bool LadderOpened() const = 0;
    // Saves the ladder as opened, for good.
    virtual void OpenLadder() = 0;
};

}  // namespace game::Locations::Street::OldMan
