/*
 * Checks that a canvas gets its camera and plane distance from a UICameraBinder created through
 * the container.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Core/SceneEnvironment/UICameraBinder.h"
#include "game/Core/SceneEnvironment/UICameraInstaller.h"

namespace game::Core::SceneEnvironment {
namespace {

TEST(UICameraBinderTest, TheCanvasDrawsWithTheBoundUICamera) {
    engine::Runtime runtime;
    engine::GameObject& cameraObject = engine::GameObject::Create("UICamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    engine::DiContainer container;
    // Bound before the binder is created and under the id the binder asks for, since Awake
    // resolves the camera.
    container.BindInstance(camera).WithId(UICameraInstaller::CameraId);

    engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    container.InstantiateComponent<UICameraBinder>(canvasObject);
    EXPECT_EQ(canvas.WorldCamera(), &camera);
    // No field data is loaded here, so this is the binder's default distance.
    EXPECT_EQ(canvas.PlaneDistance(), 100.0f);
}

}  // namespace
}  // namespace game::Core::SceneEnvironment
