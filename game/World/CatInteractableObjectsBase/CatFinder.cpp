/*
 * Finds the cat along the line from the camera through a held prop. FindCatInteractable subscribes
 * SearchStep to every frame; a hit is kept in _hitCollider, which drives the outline and decides
 * at release whether the callback runs. StopFindCatInteractable acts on that last result without a
 * new cast, then ends the subscription. The cat arrives asynchronously after Start, and steps that
 * run before then find nothing.
 */
#include "game/World/CatInteractableObjectsBase/CatFinder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "game/Player/Cat/Cat.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"

namespace game::CatInteractableObjectsBase {

void CatFinder::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_interactableOutline));
}

void CatFinder::Awake() {
    // An outline set in the fields wins over the one on the same object. With neither, the search
    // still works but shows nothing.
    if (!_interactableOutline.Get()) {
        _interactableOutline = GetComponent<InteractableObjectsBase::InteractableOutline>();
    }
}

void CatFinder::Start() {
    if (engine::Camera* camera = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()->GetCamera()) {
        _cameraTransform = &camera->GetTransform();
    }
    engine::Ref<CatFinder> self(this);
    // The coroutine takes what it needs as parameters, which live in its frame; captures would be
    // gone with the temporary lambda after the first suspension.
    [](engine::Ref<CatFinder> finder, std::shared_ptr<Cat::ISpawnCatService> spawn,
       engine::CancellationToken token) -> engine::Task<> {
        Cat::Cat* cat = co_await spawn->GetCatAsync(token);
        if (finder) {
            finder->_cat = cat;
        }
    }(self, Get<Cat::ISpawnCatService>(), DestroyToken())
                                               .Forget();
}

void CatFinder::OnDestroy() {
    // The subscription holds a raw this, so it must not outlive the component.
    if (_everyUpdateDisposable) {
        _everyUpdateDisposable->Dispose();
        _everyUpdateDisposable.reset();
    }
    _isActiveFinder = false;
    Clear();
}

void CatFinder::FindCatInteractable() {
    if (_isActiveFinder) {
        return;
    }
    _isActiveFinder = true;
    _everyUpdateDisposable = engine::EveryUpdate(*this).Subscribe([this](engine::Unit) { SearchStep(); });
}

void CatFinder::SearchStep() {
    Cat::Cat* cat = _cat.Get();
    engine::Transform* camera = _cameraTransform.Get();
    if (!cat || !camera) {
        Clear();
        return;
    }
    const engine::Vector3 toProp = GetTransform().Position() - camera->Position();
    const engine::Vector3 direction =
        toProp.Magnitude() < 0.00001f ? engine::Vector3::zero : toProp.Normalized();
    engine::RaycastHit hit;
    // The mask holds the cat's layer alone, made from its index (layer 3 gives 8), so objects on
    // other layers do not block the cast.
    const bool hitCat = engine::Physics::SphereCast(
        camera->Position(), SPHERE_RADIUS, direction, &hit, engine::Mathf::Infinity,
        engine::LayerMask(1u << static_cast<unsigned>(cat->CatLayer())));
    if (!hitCat || !hit.collider) {
        Clear();
        Get<CatFinderService::ICatFinderService>()->SetHasActiveOutline(false);
        return;
    }
    // Still the same collider: the flag and the outline were set when it was first hit.
    if (hit.collider == _hitCollider.Get()) {
        return;
    }
    _hitCollider = hit.collider;
    Get<CatFinderService::ICatFinderService>()->SetHasActiveOutline(true);
    _holdsFlag = true;
    if (auto* outline = _interactableOutline.Get()) {
        outline->ShowOutline();
    }
    _isOutlineShowed = true;
}

void CatFinder::StopFindCatInteractable(const std::function<void()>& interact) {
    const auto& raycaster = Get<engine::Optional<UI::UIRaycaster::GlobalUIRaycaster>>();
    if ((raycaster && raycaster->IsPointerOnUI(UI::UIRaycaster::Raycasters::InventoryUIRaycaster)) ||
        !_isActiveFinder) {
        return;
    }
    // Cleared before the callback, so a stop called from inside it returns early.
    _isActiveFinder = false;
    if (interact && _hitCollider.Get()) {
        interact();
    }
    // Comes after the callback because it drops _hitCollider, which the test above needs.
    Clear();
    if (_everyUpdateDisposable) {
        _everyUpdateDisposable->Dispose();
        _everyUpdateDisposable.reset();
    }
}

// Runs on every missed frame, so the two flags keep it from hiding the outline again when nothing
// has been shown since the last call.
void CatFinder::Clear() {
    _hitCollider = nullptr;
    // Only the finder that set the flag clears it: another prop's outline of the cat stays.
    if (_holdsFlag) {
        if (const auto& service = Get<CatFinderService::ICatFinderService>()) {
            service->SetHasActiveOutline(false);
        }
        _holdsFlag = false;
    }
    if (_isOutlineShowed) {
        if (auto* outline = _interactableOutline.Get()) {
            outline->HideOutline();
        }
        _isOutlineShowed = false;
    }
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::CatFinder);
