#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/CatFinderService/ICatFinderService.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game::InteractableObjectsBase {
class InteractableOutline;
}

namespace game::Cat {
class Cat;
}

namespace game::CatInteractableObjectsBase {

// On a held prop the cat can consume: while held, casts from the camera through the prop and outlines
// the prop when the cat is behind it, holding the shared flag by which the effect-target finder stands
// back; on release the prop acts on the cat it outlined. A finder that holds the flag clears it when its
// search ends or it is destroyed.
class CatFinder final
    : public engine::Uses<Cat::ISpawnCatService, Core::SceneEnvironment::SceneEnvironmentProvider,
                          engine::Optional<UI::UIRaycaster::GlobalUIRaycaster>,
                          CatFinderService::ICatFinderService>,
      public engine::Component {
    ENGINE_COMPONENT(CatFinder)

public:
    static constexpr float SPHERE_RADIUS = 0.25f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CatFinder);

    // Starts the per-frame search; nothing while one runs.
    void FindCatInteractable();
    // Ends the search, calling `interact` when the cat was outlined; over the inventory bar, or with no
    // search, nothing happens and the search goes on.
    void StopFindCatInteractable(const std::function<void()>& interact);
    void SearchStep();

    bool IsActiveFinder() const noexcept { return _isActiveFinder; }
    bool IsOutlineShowed() const noexcept { return _isOutlineShowed; }

private:
    void Clear();

    engine::Ref<InteractableObjectsBase::InteractableOutline> _interactableOutline;
    engine::Ref<Cat::Cat> _cat;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::Collider> _hitCollider;
    bool _isActiveFinder = false;
    bool _isOutlineShowed = false;
    // This finder set the service's flag and has not cleared it.
    bool _holdsFlag = false;
    std::shared_ptr<engine::IDisposable> _everyUpdateDisposable;
};

}  // namespace game::CatInteractableObjectsBase
