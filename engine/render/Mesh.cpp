/*
 * Builds the primitive meshes in code, keeps them in a registry, and implements the editing of
 * meshes. The registry is made on first use; it holds the primitives by type and, together with
 * meshes registered later, by name. The builders fill parallel arrays of positions, normals and
 * texture coordinates plus an index list, then hand them to the mesh through its setters. Each
 * edit of the geometry raises the version, by which users of a mesh, such as the outline's cache,
 * notice that their derived data is stale.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr int SEGMENTS = 24;
// Must stay even: MakeRoundBody takes ring RINGS / 2 as the equator.
constexpr int RINGS = 16;

// Appends a rectangle with its own four vertices, so that neighbouring faces share no normals and
// edges stay hard. `right` and `up` are half extents: lengths of 0.5 give a side of 1.
void AddQuad(Mesh& mesh, std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv,
             std::vector<std::uint32_t>& t, const Vector3& center, const Vector3& right, const Vector3& up) {
    (void)mesh;
    const auto base = static_cast<std::uint32_t>(v.size());
    // This order of the cross product makes the normal point to the side from which the corners
    // run clockwise. For right = +x and up = +y it is -z, the cube's front.
    const Vector3 normal = Vector3::Cross(up, right).Normalized();
    v.push_back(center - right - up);
    v.push_back(center - right + up);
    v.push_back(center + right + up);
    v.push_back(center + right - up);
    for (int i = 0; i < 4; ++i)
        n.push_back(normal);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Indices are relative to the vertices already there: the cube's second face starts at base 4
    // and adds 4, 5, 6 and 4, 6, 7.
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A sphere of `radius` whose upper half is raised by `stretch` and lower half lowered by it.
Mesh MakeRoundBody(const char* name, float radius, float stretch) {
    // Goes ring by ring from the top pole to the bottom one. A sphere has 17 rings of 25 vertices,
    // 425 in all; a stretched body gets an 18th ring, 450 in all.
    Mesh mesh(name);
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    // An even ring count puts a ring on the equator, so the stretched halves meet in a straight band.
    for (int ring = 0; ring <= RINGS; ++ring) {
        const float phi = Mathf::PI * static_cast<float>(ring) / RINGS;  // 0 at the top
        // The last segment repeats the first one's place with u = 1 instead of 0; sharing one
        // vertex would squeeze the whole texture backwards into the last strip.
        for (int seg = 0; seg <= SEGMENTS; ++seg) {
            const float theta = 2.0f * Mathf::PI * static_cast<float>(seg) / SEGMENTS;
            const Vector3 dir(std::sin(phi) * std::cos(theta), std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            Vector3 p = dir * radius;
            if (ring < RINGS / 2) {
                p.y += stretch;
            } else if (ring > RINGS / 2) {
                p.y -= stretch;
            }
            v.push_back(p);
            // The normal is the direction before stretching, which stays right because each half
            // is only moved along y.
            n.push_back(dir);
            uv.emplace_back(static_cast<float>(seg) / SEGMENTS, 1.0f - static_cast<float>(ring) / RINGS);
        }
    }
    // The loop above left the equator ring at y near 0. Here it is written twice, at +stretch and
    // -stretch: for the capsule (radius 0.5, stretch 0.5) the band runs from 0.5 to -0.5 and the
    // poles lie at 1 and -1, a height of 2.
    if (stretch > 0.0f) {
        // Duplicate the equator ring so the cylindrical band gets its own two rings.
        std::vector<Vector3> v2;
        std::vector<Vector3> n2;
        std::vector<Vector2> uv2;
        const int row = SEGMENTS + 1;
        for (int ring = 0; ring <= RINGS; ++ring) {
            for (int rep = 0; rep < (ring == RINGS / 2 ? 2 : 1); ++rep) {
                for (int seg = 0; seg < row; ++seg) {
                    Vector3 p = v[static_cast<size_t>(ring * row + seg)];
                    if (ring == RINGS / 2)
                        p.y = rep == 0 ? stretch : -stretch;
                    v2.push_back(p);
                    n2.push_back(n[static_cast<size_t>(ring * row + seg)]);
                    // Both equator rings keep v = 0.5, so the band shows one row of the texture
                    // drawn out along its height.
                    uv2.push_back(uv[static_cast<size_t>(ring * row + seg)]);
                }
            }
        }
        v = std::move(v2);
        n = std::move(n2);
        uv = std::move(uv2);
    }
    // Counts the strips between rings from the vertices, since the equator may have been doubled:
    // 425 / 25 - 1 = 16 for the sphere, 450 / 25 - 1 = 17 for the capsule.
    const int rings = static_cast<int>(v.size()) / (SEGMENTS + 1) - 1;
    for (int ring = 0; ring < rings; ++ring) {
        for (int seg = 0; seg < SEGMENTS; ++seg) {
            // `a` is on the upper ring and `b` straight below it, 25 vertices on. At the poles one
            // triangle of each pair has no area, because all vertices of a pole ring lie in one
            // place.
            const auto a = static_cast<std::uint32_t>(ring * (SEGMENTS + 1) + seg);
            const auto b = a + SEGMENTS + 1;
            t.insert(t.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    mesh.SetVertices(std::move(v));
    mesh.SetNormals(std::move(n));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(t));
    return mesh;
}

Mesh MakeCube() {
    Mesh mesh("Cube");
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    const float h = 0.5f;
    AddQuad(mesh, v, n, uv, t, {0, 0, -h}, {h, 0, 0}, {0, h, 0});   // front (-z)
    AddQuad(mesh, v, n, uv, t, {0, 0, h}, {-h, 0, 0}, {0, h, 0});   // back
    AddQuad(mesh, v, n, uv, t, {h, 0, 0}, {0, 0, h}, {0, h, 0});    // right
    AddQuad(mesh, v, n, uv, t, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});  // left
    AddQuad(mesh, v, n, uv, t, {0, h, 0}, {h, 0, 0}, {0, 0, h});    // top
    AddQuad(mesh, v, n, uv, t, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});  // bottom
    mesh.SetVertices(std::move(v));
    mesh.SetNormals(std::move(n));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(t));
    return mesh;
}

// Radius 0.5 and height 2, from y = -1 to 1. The side and the caps have separate vertices, because
// at the rim the side needs outward normals and the caps need vertical ones.
Mesh MakeCylinder() {
    Mesh mesh("Cylinder");
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    const float r = 0.5f;
    for (int seg = 0; seg <= SEGMENTS; ++seg) {
        const float theta = 2.0f * Mathf::PI * static_cast<float>(seg) / SEGMENTS;
        const Vector3 dir(std::cos(theta), 0, std::sin(theta));
        const float u = static_cast<float>(seg) / SEGMENTS;
        v.push_back(dir * r + Vector3(0, 1, 0));
        v.push_back(dir * r + Vector3(0, -1, 0));
        n.push_back(dir);
        n.push_back(dir);
        uv.emplace_back(u, 1.0f);
        uv.emplace_back(u, 0.0f);
    }
    for (int seg = 0; seg < SEGMENTS; ++seg) {
        // Side vertices come in pairs, top then bottom, so segment 3 starts at index 6 and its
        // neighbours are 8 and 9.
        const auto a = static_cast<std::uint32_t>(seg * 2);
        t.insert(t.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? 1.0f : -1.0f;
        const auto center = static_cast<std::uint32_t>(v.size());
        v.emplace_back(0, y, 0);
        n.emplace_back(0, y, 0);
        uv.emplace_back(0.5f, 0.5f);
        for (int seg = 0; seg <= SEGMENTS; ++seg) {
            const float theta = 2.0f * Mathf::PI * static_cast<float>(seg) / SEGMENTS;
            v.emplace_back(std::cos(theta) * r, y, std::sin(theta) * r);
            n.emplace_back(0, y, 0);
            uv.emplace_back(0.5f + std::cos(theta) * 0.5f, 0.5f + std::sin(theta) * 0.5f);
        }
        for (int seg = 0; seg < SEGMENTS; ++seg) {
            // Skips the centre vertex. The top cap's centre is vertex 50, after the side's 25
            // pairs, so its first triangle is 50, 52, 51.
            const auto a = center + 1 + static_cast<std::uint32_t>(seg);
            // Clockwise seen from outside, like every face of the built-in meshes.
            if (cap == 0) {
                t.insert(t.end(), {center, a + 1, a});
            } else {
                t.insert(t.end(), {center, a, a + 1});
            }
        }
    }
    mesh.SetVertices(std::move(v));
    mesh.SetNormals(std::move(n));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(t));
    return mesh;
}

Mesh MakeFlat(const char* name, float size, bool horizontal) {
    Mesh mesh(name);
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    const float h = size * 0.5f;
    // A horizontal sheet faces +y and an upright one -z, both with a single drawn side.
    if (horizontal) {
        AddQuad(mesh, v, n, uv, t, {0, 0, 0}, {h, 0, 0}, {0, 0, h});
    } else {
        AddQuad(mesh, v, n, uv, t, {0, 0, 0}, {h, 0, 0}, {0, h, 0});
    }
    mesh.SetVertices(std::move(v));
    mesh.SetNormals(std::move(n));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(t));
    return mesh;
}

struct Registry {
    std::array<std::shared_ptr<Mesh>, 6> Primitives;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> Named;

    Registry() {
        Primitives[static_cast<int>(PrimitiveType::Sphere)] =
            std::make_shared<Mesh>(MakeRoundBody("Sphere", 0.5f, 0.0f));
        Primitives[static_cast<int>(PrimitiveType::Capsule)] =
            std::make_shared<Mesh>(MakeRoundBody("Capsule", 0.5f, 0.5f));
        Primitives[static_cast<int>(PrimitiveType::Cylinder)] = std::make_shared<Mesh>(MakeCylinder());
        Primitives[static_cast<int>(PrimitiveType::Cube)] = std::make_shared<Mesh>(MakeCube());
        Primitives[static_cast<int>(PrimitiveType::Plane)] =
            std::make_shared<Mesh>(MakeFlat("Plane", 10, true));
        Primitives[static_cast<int>(PrimitiveType::Quad)] =
            std::make_shared<Mesh>(MakeFlat("Quad", 1, false));
        // Reads the name of each slot, so all six must be filled by now. Both tables share the
        // same mesh objects.
        for (const auto& mesh : Primitives)
            Named[mesh->Name()] = mesh;
    }
};

Registry& Meshes() {
    static Registry registry;
    return registry;
}

}  // namespace

const std::shared_ptr<Mesh>& Mesh::GetPrimitive(PrimitiveType type) {
    // at() throws std::out_of_range for a value outside the six slots. Registering another mesh
    // under a primitive's name changes what Find returns, but not this.
    return Meshes().Primitives.at(static_cast<size_t>(type));
}

std::shared_ptr<Mesh> Mesh::Find(std::string_view name) {
    auto& named = Meshes().Named;
    const auto it = named.find(name);
    return it == named.end() ? nullptr : it->second;
}

void Mesh::Register(std::shared_ptr<Mesh> mesh) {
    if (mesh) {
        // The key is a copy of the name at this moment: a mesh renamed later is still found under
        // its old one. A replaced mesh lives on for those who hold it.
        Meshes().Named[mesh->Name()] = std::move(mesh);
    }
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    ++_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    _uv = std::move(uv);
    ++_version;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    _triangles = std::move(triangles);
    ++_version;
}

// Adds the other mesh's vertices behind the existing ones, scaling before moving, and shifts its
// indices to match: with 24 vertices already here, its index 3 becomes 27.
void Mesh::Append(const Mesh& other, const Vector3& offset, const Vector3& scale) {
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    // Brings normals and uvs to the vertex count first; otherwise the appended ones would land on
    // earlier vertices.
    _normals.resize(_vertices.size(), Vector3::up);
    _uv.resize(_vertices.size(), Vector2::zero);
    for (size_t i = 0; i < other._vertices.size(); ++i) {
        _vertices.push_back(Vector3::Scale(other._vertices[i], scale) + offset);
        const Vector3 normal = i < other._normals.size() ? other._normals[i] : Vector3::up;
        // Normals transform by the inverse scale.
        _normals.push_back(Vector3(normal.x / scale.x, normal.y / scale.y, normal.z / scale.z).Normalized());
        _uv.push_back(i < other._uv.size() ? other._uv[i] : Vector2::zero);
    }
    for (std::uint32_t index : other._triangles)
        _triangles.push_back(base + index);
    ++_version;
}

// Sums the face normals at each vertex and normalizes the sum. Only triangles that share a vertex
// index are blended, so a cube with four vertices per face keeps its hard edges.
void Mesh::RecalculateNormals() {
    _normals.assign(_vertices.size(), Vector3::zero);
    // An incomplete triangle at the end of the list is ignored.
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const auto a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size())
            continue;
        // Left unnormalized on purpose of the sum: its length is twice the triangle's area, so
        // large faces weigh more than small ones.
        const Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        _normals[a] += face;
        _normals[b] += face;
        _normals[c] += face;
    }
    for (Vector3& n : _normals)
        n = n.Normalized();
    ++_version;
}

// Walks over all vertices on each call, including ones that no triangle uses; nothing is cached.
// An empty mesh gives a default Bounds.
Bounds Mesh::GetBounds() const {
    if (_vertices.empty()) {
        return Bounds();
    }
    Vector3 min = _vertices.front();
    Vector3 max = min;
    for (const Vector3& p : _vertices) {
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

}  // namespace engine
