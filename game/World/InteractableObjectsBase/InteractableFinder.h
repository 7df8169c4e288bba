#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/World/CatFinderService/ICatFinderService.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game::InteractableObjectsBase {

class IInteractable;
class StatableObject;

// While its prop is held: casts a sphere from the prop away from the camera against "Interactable",
// outlines the emitter that would accept the prop, and hands the prop to it on release.
class InteractableFinder final
    : public engine::Component,
      public engine::Uses<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          engine::Optional<CatFinderService::ICatFinderService>> {
public:
    ENGINE_COMPONENT(InteractableFinder)
    ENGINE_FIELDS(InteractableFinder);

    void FindInteractable();
    void StopFindInteractable();
    void EnableFinder() { _enabled = true; }
    void DisableFinder();
    bool IsSearching() const noexcept { return _searching; }
    IInteractable* FoundInteractable() const noexcept { return _found; }
    bool OutlineShown() const noexcept { return _outlineShown; }

    // One search step (the per-frame step while searching).
    void Search();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ClearInteraction();
    bool CheckInteractionPossibility() const;
    bool CatOutlined() const;
    void HideFoundOutline();

    engine::Ref<engine::Transform> _rayOrigin;
    float _sphereRadius = 0.3f;

    StatableObject* _statable = nullptr;
    engine::Ref<engine::Transform> _camera;
    engine::Ref<engine::Collider> _lastHit;
    IInteractable* _found = nullptr;
    engine::Ref<engine::Component> _foundComponent;
    bool _searching = false;
    bool _outlineShown = false;
    bool _enabled = true;
};

}  // namespace game::InteractableObjectsBase
