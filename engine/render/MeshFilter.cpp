#include "engine/render/MeshFilter.h"

namespace engine {

bool MeshFilter::SetMeshByName(std::string_view name) {
    auto mesh = Mesh::Find(name);
    if (!mesh) {
        return false;
    }
    _mesh = std::move(mesh);
    return true;
}

}  // namespace engine
