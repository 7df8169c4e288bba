#pragma once

#include <memory>

#include "engine/di/Uses.h"
#include "game/Care/WashingZone/SoapConfig.h"

namespace engine {
class Transform;
}

namespace game::WashingZone {

class Soap;

// Makes the soap objects of the washing mini-game from the catalogue.
class SoapFactory : public engine::Uses<SoapConfig> {
public:
    // A new soap of the kind, switched off and holding its catalogue entry (under `parent` when given);
    // null when the kind has no entry, no template, or its template has no Soap.
    Soap* CreateSoap(SoapType type, engine::Transform* parent = nullptr);
};

}  // namespace game::WashingZone
