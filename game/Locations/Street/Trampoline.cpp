/*
 * Slides the trampoline's body along x and switches its looks and effects. A press on the
 * clickable raises a drag flag and the release lowers it; Move reads that flag and turns the
 * pointer into a point on a plane fixed in Start. Dragging and the push away from a fallen cat
 * both end in SetX, which keeps the body between the two end markers. Until Start has taken the
 * camera, Move does nothing.
 */
#include "game/Locations/Street/Trampoline.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Utils/UI/PointerState.h"

namespace game::Locations::Street {

using Environment = engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>;

void Trampoline::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_leftTransform), engine::Required);
    v(ENGINE_FIELD(_rightTransform), engine::Required);
    v(ENGINE_FIELD(_animator));
    v(ENGINE_FIELD(_jumpParticle));
    v(ENGINE_FIELD(_trampolineNormal));
    v(ENGINE_FIELD(_trampolineBroken));
    v(ENGINE_FIELD(_brokenAnimator));
    v(ENGINE_FIELD(_clickableObject));
}

void Trampoline::Start() {
    if (const auto& environment = Get<Environment>()) {
        _camera = environment->GetCamera();
    }
    // SetX changes x alone, so the body stays on this z-facing plane and it need not be rebuilt.
    _plane = engine::Plane(engine::Vector3::forward, GetTransform().Position());
    if (auto* clickable = _clickableObject.Get()) {
        _down = clickable->OnPointerDown().Add(this, &Trampoline::HandlePointerDown);
        _up = clickable->OnPointerUp().Add(this, &Trampoline::HandlePointerUp);
    }
}

void Trampoline::OnDestroy() {
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnPointerDown().Remove(_down);
        clickable->OnPointerUp().Remove(_up);
    }
}

void Trampoline::HandlePointerDown() {
    // Only the press is tested against the UI; a drag may still end over it.
    if (Utils::UI::PointerState::IsPointerOnUI()) {
        return;
    }
    _isDragging = true;
}

void Trampoline::HandlePointerUp() {
    _isDragging = false;
}

// A missing marker yields the body's own x, so the body cannot move toward that side.
float Trampoline::MinX() const {
    const engine::Transform* left = _leftTransform.Get();
    return left ? left->Position().x : GetTransform().Position().x;
}

float Trampoline::MaxX() const {
    const engine::Transform* right = _rightTransform.Get();
    return right ? right->Position().x : GetTransform().Position().x;
}

void Trampoline::SetX(float x) {
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    position.x = engine::Mathf::Clamp(x, MinX(), MaxX());
    transform.SetPosition(position);
}

void Trampoline::Move() {
    if (!_isDragging) {
        return;
    }
    const engine::Camera* camera = _camera.Get();
    if (!camera) {
        return;
    }
    const engine::Vector2 pointer = engine::Input::MousePosition();
    // A NaN or infinite pointer could pass through the clamp and spoil the body's position.
    if (!std::isfinite(pointer.x) || !std::isfinite(pointer.y)) {
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
    float enter = 0.0f;
    // No hit, or a hit behind the camera, leaves the body where it is.
    if (!_plane.Raycast(ray, enter) || enter < 0.0f) {
        return;
    }
    SetX(ray.GetPoint(enter).x);
}

// The step is subtracted, so direction 1 (cat on the right) sends the body left: from x = 1 to
// 0.4, or to -0.2 when breaking, if the range allows.
void Trampoline::MoveAwayFromCat(float direction, bool breakMove) {
    const float distance = MOVE_AWAY_DISTANCE * (breakMove ? 2.0f : 1.0f);
    SetX(GetTransform().Position().x - distance * direction);
}

void Trampoline::PlayActionAnimation() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(ACTION_TRIGGER);
    }
}

void Trampoline::PlayJumpParticle() {
    if (engine::ParticleSystem* particle = _jumpParticle.Get()) {
        particle->Play();
    }
}

void Trampoline::SetBroken(bool broken) {
    if (engine::Transform* normal = _trampolineNormal.Get()) {
        normal->GetGameObject().SetActive(!broken);
    }
    if (engine::Transform* brokenView = _trampolineBroken.Get()) {
        brokenView->GetGameObject().SetActive(broken);
    }
    // The trigger comes after the broken view is switched on, and repeats on every call with true.
    if (broken) {
        if (engine::Animator* animator = _brokenAnimator.Get()) {
            animator->SetTrigger(BROKEN_TRIGGER);
        }
    }
}

}  // namespace game::Locations::Street

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Trampoline);
