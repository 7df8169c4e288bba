#pragma once

#include "engine/core/Component.h"
#include "game/Player/Cat/BodyPartType.h"

namespace game::Cat {

// Marks one collider body of the cat with the body part it is.
class BodyPart final : public engine::Component {
    ENGINE_COMPONENT(BodyPart)

public:
    BodyPartType PartType() const noexcept { return _partType; }
    void SetPartType(BodyPartType type) noexcept { _partType = type; }

    ENGINE_FIELDS(BodyPart);

private:
    BodyPartType _partType = BodyPartType::Body;
};

}  // namespace game::Cat
