/*
 * Turns mouse input into a hold, a clamped drag and a throw of a physics body. Update polls the
 * pointer and calls Press, then Drag or Release; those check the state themselves, so they can
 * also be called directly. A hold makes the body kinematic, and a throw hands it back to physics,
 * asks for the next ball and schedules this one's removal. Apart from that path, the trigger on
 * `_collider` drives HandleRim, which nudges the ball toward the rim at each contact step.
 */
#include "game/Locations/Street/BasketballBall.h"

#include <algorithm>

#include "engine/async/InvokeAfter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"

namespace game::Locations::Street {

namespace {

constexpr float MIN_SPIN = 0.1f;
constexpr float MAX_SPIN = 0.3f;

}  // namespace

void BasketballBall::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_max));
    v(ENGINE_FIELD(_min));
    v(ENGINE_FIELD(_collider));
}

// Strength grows with swipe length up to 300 pixels and stays at 7 beyond. The swipe's y feeds
// both height and depth, so an upward swipe sends the ball up and away. For {90, 120} the length
// is 150 and the strength 3.5; the weighted direction (220.5, 420, 294) is normalized and scaled
// to about (1.38, 2.63, 1.84).
engine::Vector3 BasketballBall::ThrowImpulse(const engine::Vector2& swipe) {
    const float strength = std::min(swipe.Magnitude() / MAX_SWIPE_DISTANCE, 1.0f) * THROW_IMPULSE;
    const engine::Vector3 direction(SWIPE_X * swipe.x * strength, SWIPE_Y * swipe.y * strength,
                                    SWIPE_Z * swipe.y * strength);
    // A swipe without length has no direction to normalize.
    if (direction.SqrMagnitude() <= 0) {
        return engine::Vector3::zero;
    }
    return direction.Normalized() * strength;
}

engine::Vector3 BasketballBall::RimPull(const engine::Vector3& ball, const engine::Vector3& rim,
                                        const engine::Vector3& counter) {
    const engine::Vector3 toRim = rim - ball;
    if (toRim.SqrMagnitude() <= 0) {
        return engine::Vector3::zero;
    }
    // The direction aims at the rim, but the fade is measured from the counter point: a full 0.07
    // from one unit away, 0.035 at half a unit.
    return toRim.Normalized() * BALL_VELOCITY_CHANGE * std::min((ball - counter).Magnitude(), 1.0f);
}

bool BasketballBall::Grabbable() const {
    // The service is optional; without it the ball can't be grabbed.
    const auto& basketball = Get<engine::Optional<IBasketballService>>();
    return _interactable && basketball && basketball->BasketballActive();
}

void BasketballBall::Start() {
    _rb = GetComponent<engine::Rigidbody>();
    _camera = CameraRelated::Services::SceneCameras::Main(
        Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>().get());
    if (engine::Collider* collider = _collider.Get()) {
        _rimHandle = collider->TriggerStay().Add(this, &BasketballBall::HandleRim);
    }
}

void BasketballBall::Update() {
    const engine::Vector2 pointer = engine::Input::MousePosition();
    _timer += engine::Time::DeltaTime();
    // The swipe's start moves to the pointer about every 0.3 seconds, also during a hold, so a
    // throw measures only the latest stretch of movement. A ball held still through a whole window
    // leaves with no impulse.
    if (_timer > CHANGE_SWIPE_POS_TIME) {
        _startTouchPosition = pointer;
        _timer = 0;
    }
    if (engine::Input::GetMouseButtonDown(0) && !_held && PointerOnBall(pointer)) {
        Press(pointer);
    }
    if (!_held) {
        return;
    }
    if (engine::Input::GetMouseButton(0)) {
        Drag(pointer);
    } else {
        Release(pointer);
    }
}

bool BasketballBall::PointerOnBall(const engine::Vector2& pointer) const {
    engine::Camera* camera = _camera.Get();
    if (!camera || !Grabbable()) {
        return false;
    }
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0));
    // The hit must be this very object, so another collider met first by the ray blocks the grab.
    return engine::Physics::Raycast(ray, &hit) && hit.GetGameObject() == &GetGameObject();
}

engine::Vector3 BasketballBall::PointerWorld(const engine::Vector2& pointer) const {
    engine::Camera* camera = _camera.Get();
    // Without a camera the pixels serve as world units, which keeps dragging usable in a bare
    // scene.
    return camera ? camera->ScreenToWorldPoint(engine::Vector3(pointer.x, pointer.y, _mZCoord))
                  : engine::Vector3(pointer.x, pointer.y, 0);
}

void BasketballBall::Press(const engine::Vector2& pointer) {
    if (!Grabbable()) {
        return;
    }
    _held = true;
    if (engine::Rigidbody* body = _rb.Get()) {
        // While kinematic, the body isn't pulled away by gravity or contacts between the positions
        // that Drag sets.
        body->SetIsKinematic(true);
    }
    engine::Camera* camera = _camera.Get();
    // The ball's depth from the camera is stored before the offset is taken, because PointerWorld
    // reads it. The offset then keeps the ball from jumping to the pointer when it is grabbed
    // off-centre.
    _mZCoord = camera ? camera->WorldToScreenPoint(GetTransform().Position()).z : 0;
    _mOffset = GetTransform().Position() - PointerWorld(pointer);
    _startTouchPosition = pointer;
    _timer = 0;
}

void BasketballBall::Drag(const engine::Vector2& pointer) {
    if (!_held || !Grabbable()) {
        return;
    }
    const engine::Vector3 p = PointerWorld(pointer) + _mOffset;
    // Only x and y are limited; z follows the pointer's world point.
    GetTransform().SetPosition(
        {engine::Mathf::Clamp(p.x, _min.x, _max.x), engine::Mathf::Clamp(p.y, _min.y, _max.y), p.z});
}

void BasketballBall::Release(const engine::Vector2& pointer) {
    if (!_held) {
        return;
    }
    _held = false;
    if (!Grabbable()) {
        return;
    }
    engine::Rigidbody* body = _rb.Get();
    if (body) {
        // This must precede AddForce, since a kinematic body doesn't respond to forces.
        body->SetIsKinematic(false);
    }
    // Cleared before the spawn command runs, so its subscribers already see this ball as thrown,
    // and it can't be grabbed a second time.
    _interactable = false;
    if (const auto& basketball = Get<engine::Optional<IBasketballService>>()) {
        basketball->SpawnBall().Execute();
    }
    _endTouchPosition = pointer;
    if (body) {
        const engine::Vector2 swipe(_endTouchPosition.x - _startTouchPosition.x,
                                    _endTouchPosition.y - _startTouchPosition.y);
        body->AddForce(ThrowImpulse(swipe), engine::ForceMode::Impulse);
        body->AddTorque(engine::Vector3(engine::Random::Range(MIN_SPIN, MAX_SPIN), 0, 0),
                        engine::ForceMode::Impulse);
    }
    engine::InvokeAfter(*this, LIFE_SECONDS, [this] {
        // The completion callback holds a Ref instead of a bare pointer, so an object already gone
        // by then is skipped.
        _deathTween = engine::Tweens::Scale(GetTransform(), 0.0f, SHRINK_SECONDS)
                          .OnComplete([ball = engine::Ref<engine::GameObject>(&GetGameObject())] {
                              if (engine::GameObject* object = ball.Get()) {
                                  engine::Object::Destroy(*object);
                              }
                          });
    });
}

void BasketballBall::HandleRim(engine::Collider& other) {
    if (!other.CompareTag(RIM)) {
        return;
    }
    if (engine::Rigidbody* body = _rb.Get()) {
        // VelocityChange ignores mass, so the pull is the same for a ball of any weight.
        body->AddForce(RimPull(GetTransform().Position(), other.GetTransform().Position(), _counterPosition),
                       engine::ForceMode::VelocityChange);
    }
}

void BasketballBall::OnDestroy() {
    // The tween writes to this object's transform and must not outlive it.
    _deathTween.Kill(false);
    if (engine::Collider* collider = _collider.Get()) {
        collider->TriggerStay().Remove(_rimHandle);
    }
}

}  // namespace game::Locations::Street

ENGINE_REGISTER_COMPONENT(game::Locations::Street::BasketballBall);
