#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/tween/Tween.h"
#include "game/Locations/Street/OldMan/IOldManService.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "game/World/Inventory/ICollectableItemPicker.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::OldMan {

// The old man who guards the ladder. A tap on him (or on the closed ladder) makes him rage with his speech
// bubble for 3 s; teeth let go over him are taken for good, he is pleased, the ladder is saved as opened and
// lowered 4.5 s later. Once the ladder is opened he is gone from every later street. He looks around every
// 4 s.
class OldMan final
    : public engine::UsesMore<InteractableObjectsBase::InteractableObject, IOldManService,
                              ObjectsRestore::IObjectsRestoreService, Inventory::ICollectableItemPicker> {
public:
    ENGINE_COMPONENT(OldMan)
    ENGINE_FIELDS(OldMan);

    static constexpr float DURATION = 0.3f;
    static constexpr double BUBBLE_HIDE_TIME = 3.0;
    static constexpr float WATCH_PERIOD = 4.0f;
    static constexpr float LADDER_DELAY = 4.5f;
    static constexpr const char* RAGE_TRIGGER = "Rage";
    static constexpr const char* PLEASED_TRIGGER = "Pleased";
    static constexpr const char* WATCH_TRIGGER = "Watch";

    void Construct();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Teeth, while the ladder is still closed.
    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;
    void Interact(InteractableObjectsBase::StatableObject& object) override;
    // The teeth leave his hand and appear in his mouth (called by the pleased animation).
    void InsertTeeth();
    void StartRageInteraction();

    engine::Transform* Bubble() const { return _bubble.Get(); }

private:
    void OnRage();
    engine::Task<> ShowBubble(engine::CancellationToken token);
    void HideBubble();
    void ProcessTeeth(InteractableObjectsBase::StatableObject& teeth);
    // Touches only the service after its wait: the old man may be gone by then.
    static engine::Task<> OpenLadderLater(std::shared_ptr<IOldManService> service);

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _bubble;
    engine::Ref<engine::GameObject> _teethInHand;
    engine::Ref<engine::GameObject> _teeth;

    int _rageKey = 0;
    int _pleasedKey = 0;
    int _watchKey = 0;
    engine::CompositeDisposable _disposable;
    engine::Tween _bubbleTween;
    std::unique_ptr<engine::CancellationTokenSource> _cts;
    float _watchAnimTimer = 0;
    bool _started = false;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Street::OldMan
