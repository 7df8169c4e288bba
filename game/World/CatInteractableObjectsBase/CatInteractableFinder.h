#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/CatStateMachine/ICatStateMachine.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::Cat {
class Cat;
}

namespace game::CatInteractableObjectsBase {

class ICatInteractable;

// While the player drags the cat: casts a capsule from the pressed body away from the camera, outlines the
// place the cat would use while the finger is nearly still, tells the cat whether a release would be taken
// by a place, and on release hands the cat to that place.
class CatInteractableFinder final
    : public engine::Uses<Core::SceneEnvironment::SceneEnvironmentProvider, Cat::ISpawnCatService,
                          Cat::PropsInteraction::IRigidbodyConnectorService, Cat::ICatInputProcessor,
                          Cat::ICatStateMachine>,
      public engine::Component {
    ENGINE_COMPONENT(CatInteractableFinder)

public:
    static constexpr float CAPSULE_START_OFFSET = 0.1f;
    static constexpr float CAPSULE_END_OFFSET = 1.4f;
    static constexpr float CAPSULE_RADIUS = 0.4f;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CatInteractableFinder);

    void SetNeedLayerMask(engine::LayerMask mask) { _needLayerMask = mask; }
    bool IsActiveFinder() const noexcept { return _isActiveFinder; }
    ICatInteractable* FoundInteractable() const;
    // One search step (run every frame while a search runs).
    void SearchStep();

private:
    engine::Task<> StartAsync();
    void HandleBodyConnected(engine::Rigidbody* rigidbody);
    void HandleBodyReleased(engine::Rigidbody* rigidbody, bool isClick);
    bool IsCat(const engine::Rigidbody* rigidbody) const;
    void Clear();
    static ICatInteractable* PlaceOf(const engine::GameObject& object);
    static void SetOutline(ICatInteractable& interactable, bool shown);

    engine::LayerMask _needLayerMask;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::Transform> _castStart;
    // The place found, as its component (so that a destroyed place reads as none).
    engine::Ref<engine::Component> _catInteractable;
    bool _isActiveFinder = false;
    std::shared_ptr<engine::IDisposable> _everyUpdateDisposable;
    engine::Ref<Cat::Cat> _cat;
    engine::EventHandle _connectedHandle;
    engine::EventHandle _releasedHandle;
};

}  // namespace game::CatInteractableObjectsBase
