#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"
#include "game/Player/CameraRelated/Services/CameraFollowRagdollService.h"
#include "game/Player/CameraRelated/Services/GameCameraScrollerService.h"
#include "game/Player/CameraRelated/Services/OffsetCameraService.h"
#include "game/Player/Cat/PropsInteraction/RigidbodyConnectorService.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/InputRelated/InputData.h"

namespace {

// Whole frames of the cat's stage on a 540 x 960 screen with the pointer driven by hand: at rest, and
// with the finger holding the left crate on the connector joint and moving every frame (the scene
// input, the connector, the camera scroller and the offset camera all at work, with the cat and physics).
void RunStage(benchmark::State& state, bool drag) {
    engine::Log::SetStderrEnabled(false);
    engine::Screen::SetSize(540, 960);
    engine::InputDriver::Reset();
    game::Cat::Testing::CatTestScene scene;
    scene.Seconds(1.0f);
    engine::GameObject* crate = engine::GameObject::Find("CrateLeft");
    const engine::Vector3 grip = scene.stage.Camera->WorldToScreenPoint(crate->GetTransform().Position());
    if (drag) {
        engine::InputDriver::BeginFrame();
        engine::InputDriver::Press(0, grip.x, grip.y);
        scene.Frame();
        if (!scene.container->Resolve<game::Cat::PropsInteraction::RigidbodyConnectorService>()
                 ->JointedRigidbody()) {
            state.SkipWithError("the crate was not picked up");
        }
    }
    int frame = 0;
    for (auto _ : state) {
        engine::InputDriver::BeginFrame();
        if (drag) {
            const float wave = std::sin(static_cast<float>(++frame) * 0.05f);
            engine::InputDriver::Move(grip.x + 60.0f * wave, grip.y + 200.0f + 40.0f * wave);
        }
        scene.Frame();
    }
    engine::InputDriver::Reset();
    engine::Log::SetStderrEnabled(true);
}

void BM_Input_StageFrameAtRest(benchmark::State& state) {
    RunStage(state, false);
}
BENCHMARK(BM_Input_StageFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_Input_StageFrameDraggingAProp(benchmark::State& state) {
    RunStage(state, true);
}
BENCHMARK(BM_Input_StageFrameDraggingAProp)->Unit(benchmark::kMicrosecond);

// The per-frame entry points of the connector and the camera services while the crate is held and the
// finger moves: one drag step of the connector (one physics step per frame), the scroller's tick and the
// late ticks of the offset camera and the follow service (target: under 50 us).
void BM_Input_ServicesWhileDragging(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Screen::SetSize(540, 960);
    engine::InputDriver::Reset();
    game::Cat::Testing::CatTestScene scene;
    scene.Seconds(1.0f);
    engine::GameObject* crate = engine::GameObject::Find("CrateLeft");
    const engine::Vector3 grip = scene.stage.Camera->WorldToScreenPoint(crate->GetTransform().Position());
    engine::InputDriver::BeginFrame();
    engine::InputDriver::Press(0, grip.x, grip.y);
    scene.Frame();
    auto connector = scene.container->Resolve<game::Cat::PropsInteraction::RigidbodyConnectorService>();
    auto scroller = scene.container->Resolve<game::CameraRelated::Services::GameCameraScrollerService>();
    auto offset = scene.container->Resolve<game::CameraRelated::Services::OffsetCameraService>();
    auto follow = scene.container->Resolve<game::CameraRelated::Services::CameraFollowRagdollService>();
    if (!connector->JointedRigidbody()) {
        state.SkipWithError("the crate was not picked up");
    }
    int frame = 0;
    for (auto _ : state) {
        const float wave = std::sin(static_cast<float>(++frame) * 0.05f);
        connector->HandleInput(
            game::InputRelated::InputData(game::InputRelated::InputTriggerType::Drag,
                                          engine::Vector3(-1.4f + wave, 1.0f + 0.5f * wave, 0), nullptr));
        scroller->Tick();
        offset->LateTick();
        follow->LateTick();
    }
    engine::InputDriver::Reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_Input_ServicesWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
