/*
 * Checks the overlay camera's registration with the real renderer service, and that a LookAtCamera
 * object follows the camera's rotation until it is destroyed. Both tests build their components
 * through the test scene's container, then step frames to let Start and the updates run.
 */
#include "game/Player/CameraRelated/OverlayCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/json/FieldVisitor.h"

#include "engine/core/LayerMask.h"
#include "game/Player/CameraRelated/LookAtCamera.h"
#include "game/Player/CameraRelated/Services/OverlayRendererService.h"
#include "game/Player/CameraRelated/Testing/CameraTestScene.h"

namespace game::CameraRelated {
namespace {

using Testing::CameraTestScene;

// Sets a camera reference field as a scene would.
class SceneReference final : public engine::FieldVisitor {
public:
    SceneReference(std::string_view name, engine::Camera& camera) : _name(name), _camera(&camera) {}
    // The cast does not look at the field's type, so the name given must belong to a Ref to a
    // Camera; other fields are passed over.
    void Visit(std::string_view name, const engine::FieldType&, void* value) override {
        if (name == _name) {
            *static_cast<engine::Ref<engine::Camera>*>(value) = _camera;
        }
    }

private:
    // A view, not a copy: the text must outlive the visitor, as a string literal does.
    std::string_view _name;
    engine::Camera* _camera;
};

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between them, so 0.99999 lets through a difference of about half
// a degree.
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::abs(engine::Quaternion::Dot(a, b)) > 0.99999f;
}

class OverlayCameraTest : public ::testing::Test {
protected:
    Services::OverlayRendererService& Renderer() { return scene.Get<Services::OverlayRendererService>(); }

    CameraTestScene scene;
};

TEST_F(OverlayCameraTest, AtSceneStartTheOverlayCameraIsRegisteredOffWithItsLayersAndTheMainFieldOfView) {
    scene.camera->SetFieldOfView(42.0f);
    engine::GameObject& object = engine::GameObject::Create("OverlayCamera");
    engine::Camera& overlay = object.AddComponent<engine::Camera>();
    // Bits are set out of order on purpose of the check below, which expects the layers in
    // ascending order: 3, 9, 31.
    overlay.SetCullingMask(engine::LayerMask((1u << 9) | (1u << 3) | (1u << 31)));
    engine::GameObject& holder = engine::GameObject::Create("OverlayCameraHolder");
    OverlayCamera& component = scene.container->InstantiateComponent<OverlayCamera>(holder);
    SceneReference reference("_overlayCamera", overlay);
    // The reference goes in before the first frame, because Start reads it only once.
    component.Fields(reference);
    scene.Frame();

    EXPECT_EQ(Renderer().OverlayCamera(), &overlay);
    EXPECT_FALSE(overlay.Enabled());
    EXPECT_EQ(Renderer().OverlayLayers(), (std::vector<int>{3, 9, 31}));
    EXPECT_FLOAT_EQ(overlay.FieldOfView(), 42.0f);

    Renderer().SetOverlayCameraState(true);
    EXPECT_TRUE(overlay.Enabled());
    Renderer().SetOverlayCameraState(false);
    EXPECT_FALSE(overlay.Enabled());

    // A second call adds to the list without removing duplicates, so layer 3 appears twice.
    Renderer().SetOverlayLayer(engine::LayerMask(1u << 3));
    EXPECT_EQ(Renderer().OverlayLayers(), (std::vector<int>{3, 9, 31, 3})) << "appended again";
}

TEST_F(OverlayCameraTest, ABillboardTurnsWithTheCameraEveryFrame) {
    engine::GameObject& sign = engine::GameObject::Create("Sign");
    scene.container->InstantiateComponent<LookAtCamera>(sign);
    scene.camera->GetTransform().SetEulerAngles({10, 35, 0});
    scene.Frame();
    EXPECT_TRUE(SameRotation(sign.GetTransform().Rotation(), scene.camera->GetTransform().Rotation()));
    // A second, different turn tells following every frame apart from copying the rotation once at
    // start.
    scene.camera->GetTransform().SetEulerAngles({0, -20, 5});
    scene.Frame();
    EXPECT_TRUE(SameRotation(sign.GetTransform().Rotation(), scene.camera->GetTransform().Rotation()));

    engine::Object::Destroy(sign);
    // One frame lets the destruction finish before the camera turns again.
    scene.Frame();
    scene.camera->GetTransform().SetEulerAngles({0, 50, 0});
    scene.Frame();  // no frame routine is left running on the destroyed sign
}

}  // namespace
}  // namespace game::CameraRelated
