#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"

namespace engine {
class Collider;
class Collision;
class Rigidbody;
}  // namespace engine

namespace game::Locations::Bath::Props {

// The toilet brush: while the player holds it, its head rubbed against the cat keeps the cat in its
// pleasure animation; once the head leaves the cat, or the brush is let go, the cat goes back to idle
// 0.3 s later (unscaled time).
class ToiletBrush final
    : public engine::Component,
      public engine::Uses<Cat::PropsInteraction::IRigidbodyConnectorService, Cat::ICatAnimationService> {
public:
    ENGINE_COMPONENT(ToiletBrush)
    ENGINE_FIELDS(ToiletBrush);

    static constexpr const char* CAT_LAYER_NAME = "RagdollCat";
    static constexpr const char* CAT_BODY_LAYER_NAME = "TransparentFX";
    static constexpr float IDLE_DELAY = 0.3f;

    bool IsConnected() const noexcept { return _connected; }
    bool IsCatPleasuring() const noexcept { return _catPleasuring; }
    // Whether a contact with `collision` counts: the other side is on one of the cat's layers.
    static bool CatLayer(const engine::Collision& collision);

    void Start() override;
    void OnDestroy() override;

private:
    void BodyConnected(engine::Rigidbody* body);
    void BodyReleased(engine::Rigidbody* body, bool isClick);
    void StartObserving();
    void StopObserving();
    void ShowPleasureAnimation();
    void SetIdleAnimation();

    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::EventHandle _contactEnter;
    engine::EventHandle _contactStay;
    engine::EventHandle _contactExit;
    bool _observing = false;
    engine::Tween _stopAnimationTween;
    engine::EventHandle _connectedHandle;
    engine::EventHandle _releasedHandle;
    bool _connected = false;
    bool _catPleasuring = false;
};

}  // namespace game::Locations::Bath::Props
