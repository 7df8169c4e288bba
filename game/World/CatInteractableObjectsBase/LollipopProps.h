#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "game/Care/Properties/IPropertyActivityService.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"

namespace engine {
class Rigidbody;
}

namespace game::InteractableObjectsBase {
class StatableObject;
}

namespace game::CatInteractableObjectsBase {

class CatFinder;

// The street's lollipop: held in front of the cat it outlines itself, and let go there the cat eats it
// (a clean or wet one feeds it, a dirty one makes it dirtier and hungrier; a burning or burned one is used
// up uneaten). It is eaten once in the whole game: a lollipop that starts after that destroys itself.
class LollipopProps final
    : public engine::Uses<Cat::PropsInteraction::IRigidbodyConnectorService,
                          CatInteractionService::ICatInteractionService,
                          Core::Services::Saving::ISavingService, Properties::IPropertyActivityService,
                          Cat::ICatAnimationService>,
      public engine::Component {
    ENGINE_COMPONENT(LollipopProps)

public:
    static inline const Core::Services::Saving::SaveKey<bool> INTERACTED_KEY{"isLollipopInteracted"};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(LollipopProps);

    void Connect(engine::Rigidbody* rigidbody);
    void Release(engine::Rigidbody* rigidbody, bool isClick);
    // The cat takes the lollipop, if its needs let it eat.
    void Interact();

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<CatFinder> _catFinder;
    engine::Ref<InteractableObjectsBase::StatableObject> _statableObject;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _isInteracted;
    engine::EventHandle _connectedHandle;
    engine::EventHandle _releasedHandle;
    bool _subscribed = false;
};

}  // namespace game::CatInteractableObjectsBase
