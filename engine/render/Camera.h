#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraClearFlags.h"

namespace engine {

class RenderTexture;

// A view of the scene. Screen points are in pixels of the target (the screen, or the target texture)
// with the origin at the bottom left; viewport points are 0..1 over the camera's own rect. The z of a
// screen or viewport point is the distance along the camera's forward axis, in world units.
// Enabled cameras draw every frame in ascending Depth(), each only the layers of its CullingMask().
class Camera : public Component {
public:
    ENGINE_COMPONENT(Camera)

    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The first enabled camera tagged "MainCamera", else nullptr.
    static Camera* Main();
    // Enabled cameras, in ascending depth (ties in the order they were enabled).
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float degrees) noexcept { _fieldOfView = degrees; }
    bool Orthographic() const noexcept { return _orthographic; }
    void SetOrthographic(bool orthographic) noexcept { _orthographic = orthographic; }
    // Half the vertical extent of an orthographic view, in world units.
    float OrthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float size) noexcept { _orthographicSize = size; }
    float NearClipPlane() const noexcept { return _nearClipPlane; }
    void SetNearClipPlane(float distance) noexcept { _nearClipPlane = distance; }
    float FarClipPlane() const noexcept { return _farClipPlane; }
    void SetFarClipPlane(float distance) noexcept { _farClipPlane = distance; }

    LayerMask CullingMask() const noexcept { return _cullingMask; }
    void SetCullingMask(LayerMask mask) noexcept { _cullingMask = mask; }
    float Depth() const noexcept { return _depth; }
    void SetDepth(float depth) noexcept { _depth = depth; }
    CameraClearFlags ClearFlags() const noexcept { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) noexcept { _clearFlags = flags; }
    const Color& BackgroundColor() const noexcept { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) noexcept { _backgroundColor = color; }

    // Normalised viewport rect on the target (0, 0, 1, 1 = all of it).
    const engine::Rect& ViewportRect() const noexcept { return _rect; }
    void SetViewportRect(const engine::Rect& rect) noexcept { _rect = rect; }
    // The viewport in pixels of the target.
    engine::Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // Null draws to the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const noexcept { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }

    // World -> view space (left-handed, camera looking along +z) and view -> clip (OpenGL clip space).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // A ray from the near plane through the screen point (z ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    ENGINE_FIELDS(Camera);
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Camera>(*this); }
    void CopyTo(Component&, const CloneMap&) const override {}

private:
    // Pixel size of the target: the texture's or the screen's.
    Vector2 TargetSize() const;

    float _fieldOfView = 60.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    LayerMask _cullingMask = LayerMask::Everything();
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    engine::Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> _target;
    std::uint64_t _enableSerial = 0;
};

}  // namespace engine
