/*
 * Draws an outline around a set of mesh renderers. Draw collects the targets, either the list
 * given to Setup or loaded from fields, or else the MeshRenderers among the children, and passes
 * their meshes and matrices to the context in one call. The meshes passed are copies with smoothed
 * normals, kept in a cache shared by all outlines and rebuilt when the source's version changes.
 */
#include "engine/render/MeshOutline.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

// The mesh with every vertex's normal averaged over the vertices at the same place, so that a band
// grown along the normals has no gaps at hard edges.
struct SmoothEntry {
    // Weak, so that the cache does not keep meshes alive.
    std::weak_ptr<Mesh> Source;
    std::uint64_t Version = 0;
    std::shared_ptr<Mesh> Smooth;
};

const Mesh& SmoothNormals(const std::shared_ptr<Mesh>& mesh) {
    static std::map<const Mesh*, SmoothEntry> cache;
    SmoothEntry& entry = cache[mesh.get()];
    // The key is a bare address that a new mesh may reuse, so the entry counts only if its source
    // is still this very mesh, at the same version.
    if (entry.Smooth && entry.Source.lock() == mesh && entry.Version == mesh->Version()) {
        return *entry.Smooth;
    }
    // Forget meshes that are gone.
    for (auto it = cache.begin(); it != cache.end();) {
        // The current key must be spared: a new entry has an empty Source, which counts as
        // expired, and erasing it would leave `entry` dangling.
        it = it->second.Source.expired() && it->first != mesh.get() ? cache.erase(it) : std::next(it);
    }
    auto smooth = std::make_shared<Mesh>(*mesh);
    const auto& vertices = mesh->Vertices();
    const auto& normals = mesh->Normals();
    std::map<std::tuple<float, float, float>, Vector3> sums;
    for (std::size_t i = 0; i < vertices.size() && i < normals.size(); ++i) {
        // Vertices share a sum only if their coordinates compare equal exactly. At a cube corner
        // (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1), about 0.577 each once normalized.
        Vector3& sum = sums[{vertices[i].x, vertices[i].y, vertices[i].z}];
        // Each direction once: a cube corner shared by three faces points along the diagonal.
        if (Vector3::Dot(sum.Normalized(), normals[i]) < 0.999f || sum == Vector3::zero)
            sum += normals[i];
    }
    std::vector<Vector3> averaged(vertices.size(), Vector3::up);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto it = sums.find({vertices[i].x, vertices[i].y, vertices[i].z});
        // Opposite normals cancel to zero and give no direction; such vertices keep the default
        // up.
        if (it != sums.end() && it->second.SqrMagnitude() > 1e-12f)
            averaged[i] = it->second.Normalized();
    }
    smooth->SetNormals(std::move(averaged));
    entry = SmoothEntry{mesh, mesh->Version(), smooth};
    return *entry.Smooth;
}

}  // namespace

void MeshOutline::Setup(const std::vector<Renderer*>& renderers) {
    _renderers.clear();
    for (Renderer* renderer : renderers) {
        if (renderer != nullptr && renderer != this)
            _renderers.emplace_back(renderer);
    }
    // Set even for an empty list, which then outlines nothing instead of falling back to the
    // children.
    _setUp = true;
}

std::vector<MeshRenderer*> MeshOutline::Targets() const {
    std::vector<MeshRenderer*> out;
    if (!_setUp) {
        return GetGameObject().GetComponentsInChildren<MeshRenderer>();
    }
    for (const Ref<Renderer>& ref : _renderers) {
        if (auto* mesh = dynamic_cast<MeshRenderer*>(ref.Get()))
            out.push_back(mesh);
    }
    return out;
}

Bounds MeshOutline::WorldBounds() const {
    const auto targets = Targets();
    if (targets.empty())
        return Renderer::WorldBounds();
    Bounds bounds = targets.front()->WorldBounds();
    for (const MeshRenderer* r : targets)
        bounds.Encapsulate(r->WorldBounds());
    return bounds;
}

void MeshOutline::Draw(RenderContext& context, const Camera& /*camera*/) {
    if (_outlineWidth <= 0.0f || _outlineColor.a <= 0.0f)
        return;
    std::vector<RenderContext::MeshPart> parts;
    for (MeshRenderer* renderer : Targets()) {
        if (!renderer->IsActiveAndEnabled())
            continue;
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (filter == nullptr || !filter->SharedMesh())
            continue;
        // The pointer leads into the cache and stays valid through the draw, since later lookups
        // erase only entries whose mesh is gone.
        parts.push_back(
            {&SmoothNormals(filter->SharedMesh()), renderer->GetTransform().LocalToWorldMatrix()});
    }
    context.DrawOutline(parts, _outlineColor, _outlineWidth, _outlineMode == OutlineMode::OutlineAll);
}

void MeshOutline::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_renderers));
    visitor(ENGINE_FIELD(_outlineColor));
    visitor(ENGINE_FIELD(_outlineWidth));
    visitor(ENGINE_FIELD(_outlineMode));
    // Runs the visited width through the setter, so that a loaded value is treated like one set
    // from code.
    SetOutlineWidth(_outlineWidth);
    // A loaded list counts as set up without a call to Setup.
    _setUp = _setUp || !_renderers.empty();
}

void MeshOutline::CopyTo(Component& copy, const CloneMap& map) const {
    auto& outline = static_cast<MeshOutline&>(copy);
    // The copy's references were taken over from the original, so each is passed through the clone
    // map.
    for (Ref<Renderer>& ref : outline._renderers)
        ref = map.Map(ref);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshOutline);
