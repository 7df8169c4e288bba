#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::Cat {

// The cool-down that keeps the cat from sliding again right after a slide and fall.
class ICatFellService {
public:
    virtual ~ICatFellService() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& OnCoolDown() const = 0;
    // Fire and forget; does nothing while a cool-down runs.
    virtual void ApplyCoolDown(float seconds) = 0;
};

}  // namespace game::Cat
