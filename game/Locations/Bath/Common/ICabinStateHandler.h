#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::Locations::Bath::Common {

// A toilet cabin as the cat's toilet place sees it.
class ICabinStateHandler {
public:
    virtual ~ICabinStateHandler() = default;
    // A man sits inside, so the cat may not use the cabin's toilet.
    virtual bool ManInCabin() const = 0;
    // Whether the doors are closed; a new subscriber gets the current value at once.
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsClosed() const = 0;
};

}  // namespace game::Locations::Bath::Common
