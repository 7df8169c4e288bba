#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Player/CameraRelated/Services/GameCameraScrollerService.h"
#include "game/Player/CameraRelated/Services/OffsetCameraService.h"
#include "game/Player/CameraRelated/Testing/CameraTestScene.h"

namespace {

using game::CameraRelated::Testing::CameraTestScene;

// One frame of the camera services while the player scrolls: the scroller follows the finger, the
// others idle (the frame loop's own cost included).
void BM_Camera_ScrollFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    CameraTestScene scene;
    auto& scroller = scene.Get<game::CameraRelated::Services::GameCameraScrollerService>();
    CameraTestScene::PointAt(400, 300);
    scroller.PointerDown(CameraTestScene::DragPlane());
    float x = 400;
    float step = 3;
    for (auto _ : state) {
        x += step;
        if (x < 100 || x > 700) {
            step = -step;
        }
        CameraTestScene::PointAt(x, 300);
        scene.Frame();
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_Camera_ScrollFrame)->Unit(benchmark::kMicrosecond);

// One frame of the camera services while a prop is dragged near the screen edge: the offset camera's
// frame routine and pan, the scroller's clamp and coasting.
void BM_Camera_PropDragFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    CameraTestScene scene;
    scene.Frame();
    engine::Transform& prop = engine::GameObject::Create("Prop").GetTransform();
    prop.SetPosition(scene.camera->ScreenToWorldPoint({600, 300, 5}));
    scene.Get<game::CameraRelated::Services::OffsetCameraService>().Connect(prop);
    for (auto _ : state) {
        prop.SetPosition(scene.camera->ScreenToWorldPoint({760, 300, 5}));
        scene.Frame();
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_Camera_PropDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
