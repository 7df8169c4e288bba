#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/tween/Tween.h"
#include "game/Locations/Street/OldMan/OldManService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::CatInteractableObjectsBase {

// The street's ladder that the old man guards: while he has not opened it, a tap on it or the cat dropped
// on it makes him rage, the ladder shakes and the cat shows its refusal; once opened it is lowered (at
// once at start when it was opened in an earlier run) and touching it does nothing. It asks for no
// activity.
class Ladder final : public engine::UsesMore<CatInteractableObject, Locations::Street::OldMan::OldManService,
                                             CatInteractionService::ICatInteractionService> {
    ENGINE_COMPONENT(Ladder)

public:
    static constexpr float MOVE_DURATION = 0.55f;
    static constexpr const char* SHAKE_TRIGGER = "Shake";

    void Construct();
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(Ladder);

    void Interact() override;
    void OnLadderClicked();
    // Tweens the ladder's world y to the lowered point's in 0.55 s (in-back ease).
    void MoveLadderDown();
    void ShakeLadder();

    const engine::Tween& MoveTween() const { return _moveTween; }

private:
    void OnRage();

    engine::Ref<engine::Transform> _ladder;
    engine::Ref<engine::Transform> _movePosition;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::Animator> _animator;

    int _shakeKey = 0;
    engine::CompositeDisposable _disposables;
    engine::Tween _moveTween;
    engine::EventHandle _clickHandle;
};

}  // namespace game::CatInteractableObjectsBase
