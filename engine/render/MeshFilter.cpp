/*
 * Holds a mesh reference that is saved and loaded as a name and looked up among the registered
 * meshes.
 */
#include "engine/render/MeshFilter.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

bool MeshFilter::SetMeshByName(std::string_view name) {
    auto mesh = Mesh::Find(name);
    if (!mesh) {
        return false;
    }
    _mesh = std::move(mesh);
    return true;
}

void MeshFilter::OwnFields(engine::FieldVisitor& visitor) {
    const std::string current = _mesh ? _mesh->Name() : std::string();
    std::string name = current;
    visitor(FieldName("_mesh"), name);
    // A visitor that leaves the name alone must not touch _mesh: it may be an unregistered mesh
    // that a lookup by name would not find.
    if (name == current)
        return;
    if (name.empty()) {
        _mesh.reset();
    } else if (!SetMeshByName(name)) {
        Log::Error("MeshFilter on {0}: no mesh named \"{1}\"", Name(), name);
    }
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshFilter);
