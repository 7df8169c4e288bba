#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    ENGINE_COMPONENT(MeshFilter)

    const std::shared_ptr<Mesh>& SharedMesh() const noexcept { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    // Swaps to a registered mesh; false (mesh unchanged) when no mesh has that name.
    bool SetMeshByName(std::string_view name);

    // _mesh: the name of a registered mesh.
    ENGINE_FIELDS(MeshFilter);

    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<MeshFilter>(*this); }
    void CopyTo(Component&, const CloneMap&) const override {}

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
