/*
 * Lets the player swing a hanging bulb with the pointer and switch its light with a click, while
 * its glow blinks on its own. Start prepares the plane and camera, then listens to the connector's
 * grab and release events. A grab takes the body from physics and aims it on each fixed update; a
 * release gives it back and ends the aiming. OnDestroy removes both handlers and stops the rest.
 */
#include "game/Locations/Bath/Props/BulbProps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"

namespace game::Locations::Bath::Props {

void BulbProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody), engine::Required);
    v(ENGINE_FIELD(_bulbLight), engine::Required);
    v(ENGINE_FIELD(_bulbLightFX), engine::Required);
}

void BulbProps::Start() {
    // Pointer rays are cut with this plane, which faces along z through the bulb's position. It is
    // taken once, before the handlers that lead to its use are added.
    _plane = engine::Plane(-engine::Vector3::forward, GetTransform().Position());
    _camera = CameraRelated::Services::SceneCameras::Main(
        Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>().get());
    auto& connector = *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    _connected = connector.BodyConnected().Add(this, &BulbProps::BulbConnect);
    _released = connector.BodyReleased().Add(this, &BulbProps::BulbRelease);
    Blink();
}

void BulbProps::Blink() {
    // The callbacks hold a Ref to the glow, not this, and test it on each blink. The loop is
    // endless, so the link to the game object bounds its life.
    engine::Ref<engine::GameObject> glow = _bulbLightFX;
    _sequence = engine::Tweens::Sequence();
    _sequence.AppendInterval(BLINK_DELAY);
    _sequence.AppendCallback([glow] {
        if (glow) {
            glow->SetActive(false);
        }
    });
    _sequence.AppendInterval(BLINK_OFF);
    _sequence.AppendCallback([glow] {
        if (glow) {
            glow->SetActive(true);
        }
    });
    _sequence.SetLoops(-1);
    _sequence.SetLink(GetGameObject());
}

void BulbProps::BulbConnect(engine::Rigidbody* body) {
    engine::Rigidbody* own = _rigidbody.Get();
    // The connector reports other bodies too, so events for them are ignored.
    if (!own || body != own) {
        return;
    }
    // Physics would otherwise turn the body against the rotation set by AimAt.
    own->SetIsKinematic(true);
    // Drops an earlier subscription, so two grabs in a row don't leave two aiming loops.
    StopAiming();
    _disposable = engine::EveryFixedUpdate(*this).Subscribe([this](engine::Unit) {
        const engine::Vector2 pointer = engine::Input::MousePosition();
        AimAt(pointer);
    });
}

// Turns the bulb so that its down side points at the spot under the pointer, then limits the tilt.
// Without a camera, or when the ray doesn't meet the plane in front of it, the last rotation
// stays.
void BulbProps::AimAt(const engine::Vector2& screenPosition) {
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
    float enter = 0.0f;
    if (!_plane.Raycast(ray, enter) || enter <= 0.0f) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 direction = ray.GetPoint(enter) - transform.Position();
    const engine::Vector3 down = -transform.Up();
    // The turn from the present down to the target is put in front of the current rotation, so it
    // acts in world space.
    transform.SetRotation(engine::Quaternion::FromToRotation(down, direction) * transform.Rotation());
    engine::Vector3 angles = transform.EulerAngles();
    // Euler angles can read 0 to 360, so 350 becomes -10. Without this step a slight tilt to the
    // negative side would be clamped as a large positive one.
    if (angles.z > 180.0f) {
        angles.z -= 360.0f;
    }
    angles.z = engine::Mathf::Clamp(angles.z, -MAX_Z_ANGLE, MAX_Z_ANGLE);
    transform.SetEulerAngles(angles);
}

void BulbProps::BulbRelease(engine::Rigidbody* body, bool isClick) {
    engine::Rigidbody* own = _rigidbody.Get();
    if (!own || body != own) {
        return;
    }
    // A click toggles the light; a release after a drag leaves it as it was.
    if (isClick) {
        ChangeLight();
    }
    own->SetIsKinematic(false);
    StopAiming();
}

void BulbProps::ChangeLight() {
    // Affects _bulbLight only; the blinking glow is a separate object and goes on regardless.
    _isLight = !_isLight;
    if (engine::GameObject* light = _bulbLight.Get()) {
        light->SetActive(_isLight);
    }
}

void BulbProps::StopAiming() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void BulbProps::OnDestroy() {
    _sequence.Kill();
    StopAiming();
    auto& connector = *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    // The connector is a service that may outlive the bulb, so its handlers must not stay behind
    // pointing at this object.
    connector.BodyConnected().Remove(_connected);
    connector.BodyReleased().Remove(_released);
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::BulbProps);
