#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Matrix4x4.h"
#include "engine/render/BlendMode.h"
#include "engine/render/ColorVertex.h"

namespace engine {

class Material;
class Mesh;
class Texture;
class RenderTexture;

// Draw calls on the GL context of the current platform, for one camera or one screen overlay.
// Only the render pipeline makes these, and only when the platform has graphics.
class RenderContext {
public:
    RenderContext(const Matrix4x4& view, const Matrix4x4& projection);

    const Matrix4x4& View() const noexcept { return _view; }
    const Matrix4x4& Projection() const noexcept { return _projection; }
    const Matrix4x4& ViewProjection() const noexcept { return _viewProjection; }

    // A mesh with a material's shader and properties, lit by the scene's light.
    void DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material);
    // Unlit triangles in world space (for the overlay: in pixels). Null texture = white. Depth is
    // tested but not written, so that transparent geometry layers.
    void DrawTriangles(std::span<const ColorVertex> vertices, std::span<const std::uint32_t> indices,
                       const Texture* texture, BlendMode blend = BlendMode::Alpha, bool depthTest = true);
    // A mesh placed in the world.
    struct MeshPart {
        const engine::Mesh* Shape = nullptr;
        Matrix4x4 Model;
    };
    // A band `widthPixels` wide around the joint silhouette of the parts, in `color` (alpha blended);
    // with `throughOccluders` also where other geometry hides them. Uses the stencil buffer.
    void DrawOutline(std::span<const MeshPart> parts, const Color& color, float widthPixels,
                     bool throughOccluders);
    // Pixels outside the rect (in target pixels, origin bottom left) are left alone until cleared.
    void SetClip(int x, int y, int width, int height);
    void ClearClip();

    // Binds `target` (null = the screen), sets the viewport, and clears as asked.
    static void BeginTarget(const RenderTexture* target, int x, int y, int width, int height);
    static void Clear(bool color, bool depth, float r, float g, float b, float a);
    // True when the current platform can draw.
    static bool Available();

private:
    Matrix4x4 _view;
    Matrix4x4 _projection;
    Matrix4x4 _viewProjection;
    int _viewport[4] = {0, 0, 0, 0};
};

}  // namespace engine
