#pragma once

namespace game::Locations::Street::Rat {

// The street's rat spawn loop; it has no operations of its own.
class IRatService {
public:
    virtual ~IRatService() = default;
};

}  // namespace game::Locations::Street::Rat
