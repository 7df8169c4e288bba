/*
 * Drives aiming and release through a few flags and references kept between frames.
 * FindInteractable only raises a flag; while it is up and the finder is enabled, Update runs
 * Search, which remembers the last collider, the emitter found on it and whether that emitter
 * accepted the prop. StopFindInteractable works from this memory, so it interacts first and clears
 * afterwards. An active cat outline takes precedence: it drops the highlight and blocks the
 * interaction.
 */
#include "game/World/InteractableObjectsBase/InteractableFinder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/World/CatFinderService/ICatFinderService.h"
#include "game/World/InteractableObjectsBase/IInteractable.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::InteractableObjectsBase {

void InteractableFinder::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rayOrigin));
    v(ENGINE_FIELD(_sphereRadius), engine::Range(0, 10));
}

// Without a camera from the environment _camera stays null here, and Search falls back to the main
// camera.
void InteractableFinder::Start() {
    if (const auto& environment = Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>()) {
        if (engine::Camera* camera = environment->GetCamera()) {
            _camera = &camera->GetTransform();
        }
    }
    if (!_rayOrigin.Get()) {
        _rayOrigin = &GetTransform();
    }
    _statable = GetComponent<StatableObject>();
}

void InteractableFinder::FindInteractable() {
    _searching = true;
}

void InteractableFinder::Update() {
    if (_searching && _enabled) {
        Search();
    }
}

bool InteractableFinder::CatOutlined() const {
    const auto& catFinder = Get<engine::Optional<CatFinderService::ICatFinderService>>();
    return catFinder && catFinder->HasActiveOutline();
}

// Acceptance is asked again at release, because the prop's state may have changed since the
// outline was shown. _found is a bare interface pointer, so it is used only while _foundComponent
// still gives a component.
bool InteractableFinder::CheckInteractionPossibility() const {
    return _found && _foundComponent.Get() && _statable && _found->IsInteractable(*_statable);
}

void InteractableFinder::Search() {
    engine::Transform* origin = _rayOrigin.Get() ? _rayOrigin.Get() : &GetTransform();
    if (!_camera.Get()) {
        if (engine::Camera* main = engine::Camera::Main()) {
            _camera = &main->GetTransform();
        }
    }
    // A camera at (0,0,0) and an origin at (0,0,2) give toOrigin (0,0,2) of length 2, so direction
    // is (0,0,1). With no camera, or one within 0.00001 of the origin, it stays zero.
    engine::Vector3 direction = engine::Vector3::zero;
    if (engine::Transform* camera = _camera.Get()) {
        engine::Vector3 toOrigin = origin->Position() - camera->Position();
        if (toOrigin.Magnitude() > 0.00001f) {
            direction = toOrigin.Normalized();
        }
    }
    engine::RaycastHit hit;
    const bool hitSomething =
        engine::Physics::SphereCast(origin->Position(), _sphereRadius, direction, &hit,
                                    engine::Mathf::Infinity, engine::LayerMask::GetMask({"Interactable"}));
    if (hitSomething && hit.collider && !CatOutlined()) {
        engine::Collider* collider = hit.collider;
        // ClearInteraction resets _lastHit, so it survives a search only when the emitter accepted
        // the prop. This return therefore keeps an accepted emitter as it is, while a refusing one
        // is asked again in the next search.
        if (collider == _lastHit.Get()) {
            return;
        }
        _lastHit = collider;
        // Has to run before _found is replaced, or the previous emitter would keep its outline.
        HideFoundOutline();
        _found = nullptr;
        _foundComponent = nullptr;
        _outlineShown = false;
        if (auto* emitter = collider->GetGameObject().GetComponent<IInteractable>()) {
            _found = emitter;
            _foundComponent = dynamic_cast<engine::Component*>(emitter);
            if (_statable && emitter->IsInteractable(*_statable)) {
                if (InteractableOutline* outline = emitter->GetInteractableOutline()) {
                    outline->ShowOutline();
                }
                // Set even when the emitter has no outline component: it marks an accepting
                // emitter, which ClearInteraction then forgets.
                _outlineShown = true;
                return;
            }
        }
    }
    ClearInteraction();
}

void InteractableFinder::HideFoundOutline() {
    if (_found && _foundComponent.Get()) {
        if (InteractableOutline* outline = _found->GetInteractableOutline()) {
            outline->HideOutline();
        }
    }
}

void InteractableFinder::ClearInteraction() {
    _lastHit = nullptr;
    if (_outlineShown) {
        HideFoundOutline();
        _outlineShown = false;
        _found = nullptr;
        _foundComponent = nullptr;
    }
}

void InteractableFinder::StopFindInteractable() {
    if (CheckInteractionPossibility() && !CatOutlined()) {
        _found->Interact(*_statable);
    }
    ClearInteraction();
    _searching = false;
}

// Leaves _searching alone, so a search under way resumes with the first Update after EnableFinder.
void InteractableFinder::DisableFinder() {
    _enabled = false;
    ClearInteraction();
}

// The emitter can outlive the prop, so its outline is switched off here.
void InteractableFinder::OnDestroy() {
    HideFoundOutline();
    _searching = false;
}

}  // namespace game::InteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::InteractableObjectsBase::InteractableFinder);
