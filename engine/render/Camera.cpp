/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and tracks enabled cameras. World and screen points meet in viewport space; PixelRect
 * supplies the pixel offset and size, and Aspect comes from the same rectangle, so both directions
 * agree. OnEnable and OnDisable maintain a shared list of raw pointers that Main and AllCameras
 * read. A camera must be disabled before it is destroyed, or the list would keep a dangling
 * pointer.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/render/FrameHooks.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// The local static is built on first use, so callers do not depend on the initialisation order of
// globals.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

std::uint64_t g_enableSerial = 0;

}  // namespace

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : Cameras()) {
        // The lowest serial wins, and OnEnable hands out a new one each time, so a camera that is
        // disabled and enabled again goes behind the others.
        if (camera->CompareTag(MAIN_CAMERA_TAG) &&
            (best == nullptr || camera->_enableSerial < best->_enableSerial)) {
            best = camera;
        }
    }
    return best;
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorting a copy leaves the shared list in enabling order, which the stable sort relies on for
    // equal depths.
    std::vector<Camera*> all = Cameras();
    std::stable_sort(all.begin(), all.end(),
                     [](const Camera* a, const Camera* b) { return a->_depth < b->_depth; });
    return all;
}

void Camera::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_fieldOfView));
    visitor(ENGINE_FIELD(_orthographic));
    visitor(ENGINE_FIELD(_orthographicSize));
    visitor(ENGINE_FIELD(_nearClipPlane));
    visitor(ENGINE_FIELD(_farClipPlane));
    visitor(ENGINE_FIELD(_cullingMask));
    visitor(ENGINE_FIELD(_depth));
    visitor(ENGINE_FIELD(_clearFlags));
    visitor(ENGINE_FIELD(_backgroundColor));
}

void Camera::OnEnable() {
    _enableSerial = ++g_enableSerial;
    Cameras().push_back(this);
    FrameHooks::EnsureRenderHook();
}

void Camera::OnDisable() {
    auto& all = Cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Vector2 Camera::TargetSize() const {
    if (_target) {
        return Vector2(static_cast<float>(_target->Width()), static_cast<float>(_target->Height()));
    }
    return Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

engine::Rect Camera::PixelRect() const {
    const Vector2 size = TargetSize();
    // Both edges are clamped, not the width, so a rect hanging off the target is cut: x -0.25 with
    // width 1 on 800 pixels runs from 0 to 600.
    const float x0 = Mathf::Clamp01(_rect.x) * size.x;
    const float y0 = Mathf::Clamp01(_rect.y) * size.y;
    const float x1 = Mathf::Clamp01(_rect.x + _rect.width) * size.x;
    const float y1 = Mathf::Clamp01(_rect.y + _rect.height) * size.y;
    return engine::Rect(x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f));
}

int Camera::PixelWidth() const {
    return static_cast<int>(std::lround(PixelRect().width));
}

int Camera::PixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    const engine::Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The scale is fixed at one, so scaling the camera's object does not change distances in the
    // view.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (_orthographic) {
        const float h = _orthographicSize;
        return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, _nearClipPlane, _farClipPlane);
    }
    return Matrix4x4::Perspective(_fieldOfView, aspect, _nearClipPlane, _farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const float depth = view.z;
    float x = 0.0f;
    float y = 0.0f;
    const float aspect = Aspect();
    if (_orthographic) {
        x = view.x / (_orthographicSize * aspect);
        y = view.y / _orthographicSize;
    } else {
        // Half the view height at a depth is depth times this tangent: at 60 degrees and depth 10
        // it is about 5.77 units.
        const float tanHalf = std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
        // A point on the camera plane has no projection: it lands at infinity, as the divide says.
        x = view.x / (depth * tanHalf * aspect);
        y = view.y / (depth * tanHalf);
    }
    return Vector3(x * 0.5f + 0.5f, y * 0.5f + 0.5f, depth);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    const float depth = viewport.z;
    const float aspect = Aspect();
    Vector3 view;
    if (_orthographic) {
        view = Vector3(ndcX * _orthographicSize * aspect, ndcY * _orthographicSize, depth);
    } else {
        const float tanHalf = std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Undoes the divide in WorldToViewportPoint, so the two must change together.
        view = Vector3(ndcX * depth * tanHalf * aspect, ndcY * depth * tanHalf, depth);
    }
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const engine::Rect r = PixelRect();
    // An empty viewport divides by 1 instead of zero.
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return Vector3((screen.x - r.x) / w, (screen.y - r.y) / h, screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const engine::Rect r = PixelRect();
    return Vector3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, _nearClipPlane));
    const Transform& t = GetTransform();
    if (_orthographic) {
        return Ray(onNear, t.Forward());
    }
    // Perspective rays spread from the camera position, so the near distance must not be zero: the
    // two points would coincide and leave no direction.
    return Ray(onNear, onNear - t.Position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Camera);
