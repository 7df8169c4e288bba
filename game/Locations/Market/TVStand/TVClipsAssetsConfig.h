#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Locations::Market::TVStand {

// The TV stand's clips: keys of video clips (folders of frames under videos/ in the content).
struct TVClipsAssetsConfig {
    ENGINE_TYPE_NAME(TVClipsAssetsConfig)

    std::vector<std::string> _clipsReferences;

    const std::vector<std::string>& ClipsReferences() const { return _clipsReferences; }
    ENGINE_FIELDS(TVClipsAssetsConfig);
};

}  // namespace game::Locations::Market::TVStand
