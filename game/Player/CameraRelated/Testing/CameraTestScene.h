/*
 * Builds the world first and the services second: screen, input and time settings, then the camera
 * objects, then the bindings, the installer and the container's start. After that, time advances
 * only when a test calls Frame, Frames or Seconds. Tests reach services through Get and drive them
 * through the public fakes. The destructor stops the loop, disposes the container and puts the
 * global settings back, so that one scene does not leak into the next.
 */
#pragma once

// A game scene for the camera services' tests: an 800 x 600 screen, the main camera at (0, 1, -5)
// looking along +z with a linear damping curve, a disabled raycast camera, the camera services bound by
// their installer with fakes of the location, fire alarm and cat spawn services, and a fixed frame of
// 0.02 s. Included by tests only.

#include <memory>
#include <stdexcept>

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerLoop.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputDriver.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/CameraDamping.h"
#include "game/Player/CameraRelated/Services/CameraServicesInstaller.h"
#include "game/Player/CameraRelated/Services/CameraStateService.h"
#include "game/Player/CameraRelated/Services/GameCameraScrollerService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"

namespace game::CameraRelated::Testing {

// Holds the state and the event in public members, so a test can change or raise them directly or
// through the interface, with the same effect on subscribers. The distance point is always null
// and setting one is ignored.
class FakeFireAlarm final : public GameLocations::IFireAlarmStateService {
public:
    const engine::IReadOnlyReactiveProperty<GameLocations::FireAlarmState>& CurrentFireAlarmState()
        const override {
        return State.AsReadOnly();
    }
    engine::Event<>& WaterShot() override { return waterShot; }
    engine::Transform* NeedCatDistancePoint() const override { return nullptr; }
    void SetFireAlarmState(GameLocations::FireAlarmState state) override { State.SetValue(state); }
    void SetNeedCatDistancePoint(engine::Transform*) override {}
    void InvokeWaterShot() override { waterShot.Raise(); }
    engine::ReactiveProperty<GameLocations::FireAlarmState> State{GameLocations::FireAlarmState::CLOSED};
    engine::Event<> waterShot;
};

// A scene without a cat: the services' wait for the cat ends at once, with none.
class NoCatSpawnService final : public Cat::ISpawnCatService {
public:
    // Fails loudly if code under test asks for the cat directly instead of waiting through
    // GetCatAsync and accepting null.
    Cat::Cat& GetCat() override { throw std::logic_error("no cat in this scene"); }
    engine::Task<Cat::Cat*> GetCatAsync(engine::CancellationToken) override {
        // Already completed, so an awaiting service gets its null without a frame having to pass.
        return engine::Task<Cat::Cat*>::FromResult(nullptr);
    }
};

class CameraTestScene {
public:
    static constexpr float FRAME = 0.02f;
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;

    CameraTestScene() {
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::InputDriver::Reset();
        // The fixed step equals the frame length, which keeps fixed updates in line with the
        // frames that tests count.
        engine::Time::SetFixedDeltaTime(FRAME);
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        // The tagged camera is also the one handed to the environment below, so a lookup by tag
        // and one through the environment agree.
        cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cameraObject.GetTransform().SetPosition({0, 1, -5});
        camera = &cameraObject.AddComponent<engine::Camera>();
        damping = &cameraObject.AddComponent<CameraDamping>();
        damping->SetDamping(engine::AnimationCurve::Linear(0, 0, 1, 1), 1.0f);
        engine::GameObject& raycastObject = engine::GameObject::Create("Raycast Camera");
        raycastCamera = &raycastObject.AddComponent<engine::Camera>();
        raycastCamera->SetEnabled(false);

        // The bindings for the fakes and the environment come before the installer and Start, so
        // the services find them when they are created.
        container->Bind<GameLocations::ILocationService>().FromInstance(location);
        container->Bind<GameLocations::IFireAlarmStateService>().FromInstance(fireAlarm);
        // One object answers both interfaces, so each route to the cat gives the same answer:
        // none.
        auto noCat = std::make_shared<NoCatSpawnService>();
        container->Bind<Cat::ISpawnCatService>().FromInstance(noCat);
        container->Bind<Services::ICameraCatSource>().FromInstance(noCat);
        container->BindInstance(std::make_shared<Core::SceneEnvironment::SceneEnvironmentProvider>(
            camera, raycastCamera, nullptr, nullptr, nullptr));
        container->Install<Services::CameraServicesInstaller>();
        container->Start();
        // Created after Start and bound to the container by reference, so it must not outlive it.
        loop = std::make_unique<engine::ContainerLoop>(*container);
    }
    ~CameraTestScene() {
        // The loop goes first because it refers to the container; the container is disposed while
        // the runtime and the camera objects still exist.
        loop.reset();
        container->Dispose();
        // Input, time scale and screen size are global, so values changed here or by a test would
        // otherwise reach the next one.
        engine::InputDriver::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Screen::SetSize(1080, 1920);
    }

    template <class T>
    T& Get() {
        // Returns a reference to an object resolved from the container; do not keep it beyond the
        // scene.
        return *container->Resolve<T>();
    }

    void Frame() { runtime.Frame(FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Whole frames covering `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }

    static void PointAt(float x, float y) { engine::InputDriver::Move(x, y); }

    engine::Vector3 CameraPosition() const { return camera->GetTransform().Position(); }
    // Writes the transform directly and keeps y and z, so a test can place the camera sideways
    // without going through a service.
    void SetCameraX(float x) {
        engine::Vector3 position = CameraPosition();
        position.x = x;
        camera->GetTransform().SetPosition(position);
    }

    // The drag plane of the scene input: z = 0, normal (0, 0, -1).
    static engine::Plane DragPlane() { return engine::Plane(engine::Vector3::back, 0.0f); }
    // Where the ray through a pixel of `viewer` meets the drag plane.
    static engine::Vector3 DragPlanePoint(const engine::Camera& viewer, const engine::Vector3& pixel) {
        const engine::Ray ray = viewer.ScreenPointToRay(pixel);
        float enter = 0;
        // The hit result is not checked, so the pixel's ray must meet the plane. From the starting
        // camera at (0, 1, -5), the screen centre (400, 300) gives (0, 1, 0).
        DragPlane().Raycast(ray, enter);
        return ray.GetPoint(enter);
    }

    // Members are destroyed in reverse order, so the runtime, declared first, outlives the
    // container and the loop.
    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    engine::Camera* raycastCamera = nullptr;
    CameraDamping* damping = nullptr;
    // Shared with the container, so an event raised on this member reaches the services that were
    // given the same instance.
    std::shared_ptr<Cat::Testing::FakeLocationService> location =
        std::make_shared<Cat::Testing::FakeLocationService>();
    std::shared_ptr<FakeFireAlarm> fireAlarm = std::make_shared<FakeFireAlarm>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    std::unique_ptr<engine::ContainerLoop> loop;
};

}  // namespace game::CameraRelated::Testing
