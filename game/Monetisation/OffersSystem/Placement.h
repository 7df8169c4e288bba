#pragma once

#include <map>
#include <string>

namespace game::OffersSystem {

// Where an offer may be presented ("LocationChange", "StartSession", ...) and what the rules may read of
// the moment.
struct Placement {
    std::string OfferPlacement;
    std::map<std::string, std::string> Args;
};

}  // namespace game::OffersSystem
