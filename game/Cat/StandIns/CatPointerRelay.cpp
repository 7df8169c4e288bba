/*
 * Turns raw mouse input into the pointer events of the cat's input processor. Tick raises
 * PointerDown when a press hits a body on the cat's layer and PointerUp on release; between the
 * two, Drag runs on fixed steps and raises PointerDrag with an eased next position.
 * _isCatConnected links them: a press that caught the cat sets it, the release clears it. Drags
 * need Initialize to have run, and Dispose ends them.
 */
#include "game/Cat/StandIns/CatPointerRelay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LayerMask.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/rx/Observable.h"
// After Observable.h: included first, FrameStreams.h leaves the operators without its declarations.
#include "engine/rx/FrameStreams.h"
#include "game/Cat/Cat.h"
#include "game/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Cat/Services/ISpawnCatService.h"
#include "game/GameLocations/IPathService.h"

namespace game::Cat {

namespace {

// GetCat throws until a cat exists; here that becomes null, so callers can skip the frame.
Cat* SpawnedCat(ISpawnCatService& spawn) {
    try {
        return &spawn.GetCat();
    } catch (const engine::MissingReferenceError&) {
        return nullptr;
    }
}

}  // namespace

CatPointerRelay::CatPointerRelay(std::shared_ptr<ICatInputProcessor> inputProcessor,
                                 std::shared_ptr<ISpawnCatService> spawnCatService,
                                 std::shared_ptr<GameLocations::IPathService> pathService)
    : _inputProcessor(std::move(inputProcessor)),
      _spawnCatService(std::move(spawnCatService)),
      _pathService(std::move(pathService)) {}

CatPointerRelay::~CatPointerRelay() = default;

void CatPointerRelay::Initialize() {
    _fixedSteps = engine::EveryFixedUpdate().Subscribe([this](engine::Unit) { Drag(); });
}

void CatPointerRelay::Dispose() {
    if (_fixedSteps) {
        _fixedSteps->Dispose();
        _fixedSteps.reset();
    }
}

bool CatPointerRelay::PointerWorld(engine::Vector3& world) const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vector2 mouse = engine::Input::MousePosition();
    if (!camera || !std::isfinite(mouse.x) || !std::isfinite(mouse.y)) {
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(mouse.x, mouse.y, 0));
    const float depth = _pathService->GetPositionOnPath(ray.origin).z;
    // A ray almost parallel to the path's plane has no usable meeting point, and the division
    // below would blow up.
    if (std::abs(ray.direction.z) < 1e-5f) {
        return false;
    }
    // Distance along the ray to the plane z = depth: origin z -10, direction z 0.5 and depth 0
    // give 20.
    const float distance = (depth - ray.origin.z) / ray.direction.z;
    world = ray.GetPoint(distance);
    return true;
}

engine::Rigidbody* CatPointerRelay::BodyUnderPointer() const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vector2 mouse = engine::Input::MousePosition();
    if (!camera || !std::isfinite(mouse.x) || !std::isfinite(mouse.y)) {
        return nullptr;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(mouse.x, mouse.y, 0));
    engine::RaycastHit hit;
    // Inverted, so the cast tests every layer except these two.
    const engine::LayerMask mask = ~engine::LayerMask::GetMask({"CatCollider", "Ignore Raycast"});
    if (!engine::Physics::SphereCast(ray, CAST_RADIUS, &hit, engine::Mathf::Infinity, mask)) {
        return nullptr;
    }
    return hit.rigidbody;
}

void CatPointerRelay::Tick() {
    Cat* cat = SpawnedCat(*_spawnCatService);
    if (!cat) {
        return;
    }
    if (engine::Input::GetMouseButtonDown(0) && !_isCatConnected) {
        engine::Rigidbody* body = BodyUnderPointer();
        engine::Vector3 world;
        if (body && body->GetGameObject().Layer() == cat->CatLayer() && PointerWorld(world)) {
            _inputProcessor->PointerDown(world, body);
            _isCatConnected = true;
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        cat->Puppet().SetMode(engine::PuppetMode::Kinematic);
        if (_isCatConnected) {
            engine::Vector3 world;
            if (!PointerWorld(world)) {
                // The release must be reported even without a position, or listeners would never
                // learn that the drag ended.
                world = engine::Vector3::zero;
            }
            // Cleared first, so the relay already counts as released while the PointerUp handlers
            // run.
            _isCatConnected = false;
            _inputProcessor->PointerUp(world, BodyUnderPointer());
        }
    }
}

void CatPointerRelay::Drag() {
    Cat* cat = _isCatConnected ? SpawnedCat(*_spawnCatService) : nullptr;
    engine::Vector3 finger;
    if (!cat || !PointerWorld(finger)) {
        return;
    }
    const engine::Vector3 target{std::clamp(finger.x, MIN_X, MAX_X),
                                 std::clamp(finger.y + CAT_UP_DELTA, MIN_Y, MAX_Y), 0.0f};
    const engine::Vector3 current = cat->DragRigidbody().Position();
    const float distance = engine::Vector3::Distance(current, target);
    // Cubic ease-out by distance: 0.5 away gives 0.875 of MOVING_SPEED, and 1 or more gives full
    // speed after the clamp.
    const float ease = 1.0f - std::pow(1.0f - distance, 3.0f);
    const float speed = std::clamp(ease, 0.0f, 1.0f) * MOVING_SPEED;
    // Capped at 1 so that a long step lands on the target instead of passing it.
    const float k = std::clamp(speed * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
    engine::Vector3 next = current + (target - current) * k;
    // The depth is read at the new position, so the cat keeps to the path as it moves sideways.
    next.z = _pathService->GetPositionOnPath(next).z;
    _inputProcessor->PointerDrag(finger, next);
}

}  // namespace game::Cat
