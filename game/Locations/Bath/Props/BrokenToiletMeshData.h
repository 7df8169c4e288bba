#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {
class MeshFilter;
}

namespace game::Locations::Bath::Props {

// A mesh filter of the broken toilet with its broken and its whole mesh.
struct BrokenToiletMeshData {
    ENGINE_TYPE_NAME(BrokenToiletMeshData)
    engine::Ref<engine::MeshFilter> _filter;
    std::string _meshBroken;
    std::string _meshNormal;
    ENGINE_FIELDS(BrokenToiletMeshData);

    void Break() const;
    void Fix() const;
};

}  // namespace game::Locations::Bath::Props
