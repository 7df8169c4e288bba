#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/detail/GpuHandle.h"

namespace engine {

// Triangles with normals and texture coordinates; a triangle's front is the side from which its corners
// run clockwise (back faces are not drawn). Shared through std::shared_ptr; the built-in
// primitives are registered by name ("Cube", "Sphere", ...) and more meshes can be registered.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}
    Mesh(const Mesh& other)
        : _name(other._name),
          _vertices(other._vertices),
          _normals(other._normals),
          _uv(other._uv),
          _triangles(other._triangles) {}
    Mesh& operator=(const Mesh&) = delete;

    // The shared mesh of a primitive.
    static const std::shared_ptr<Mesh>& GetPrimitive(PrimitiveType type);
    // A registered mesh by name (primitives included); nullptr when none has it.
    static std::shared_ptr<Mesh> Find(std::string_view name);
    // Registers a mesh under its name (replacing one of the same name).
    static void Register(std::shared_ptr<Mesh> mesh);

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<Vector3>& Vertices() const noexcept { return _vertices; }
    const std::vector<Vector3>& Normals() const noexcept { return _normals; }
    const std::vector<Vector2>& UV() const noexcept { return _uv; }
    const std::vector<std::uint32_t>& Triangles() const noexcept { return _triangles; }
    // Normals and uvs shorter than the vertices are padded (up, zero) when drawn. Indices out of
    // range drop their triangle.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    void SetTriangles(std::vector<std::uint32_t> triangles);
    // Appends `other` transformed by the given offset and scale (for composite props).
    void Append(const Mesh& other, const Vector3& offset, const Vector3& scale = Vector3::one);
    void RecalculateNormals();

    Bounds GetBounds() const;
    std::uint64_t Version() const noexcept { return _version; }
    detail::GpuHandle& Gpu() const noexcept { return _gpu; }

private:
    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<std::uint32_t> _triangles;
    std::uint64_t _version = 1;
    mutable detail::GpuHandle _gpu;
};

}  // namespace engine
