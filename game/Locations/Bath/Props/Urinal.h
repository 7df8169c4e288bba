#pragma once

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Locations/Bath/Common/IToiletService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine
namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Props {

// The urinal: Water or Dirt like a toilet, kept by the toilet service under its id; the cat's pee dirties
// it and shows the pee spot, the flush cleans it and fades the spot out.
class Urinal final
    : public engine::UsesMore<InteractableObjectsBase::InteractableObject, Common::IToiletService> {
public:
    ENGINE_COMPONENT(Urinal)
    ENGINE_FIELDS(Urinal);

    static constexpr float FLUSH_SECONDS = 0.2f;
    static constexpr float FLUSH_TURN = 180;
    static constexpr float SPOT_SECONDS = 1.0f;

    void Start() override;
    void OnDestroy() override;

    // The cat peed: the water is dirty.
    void Pee() { ChangeWaterState(true); }
    void OnFlushButtonClick();
    bool IsWaterDirty() const noexcept { return _isWaterDirty; }

private:
    void ChangeWaterState(bool isWaterDirty);
    void AnimatePeeSpot(bool isWaterDirty);
    void SetEffect();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _flushButton;
    engine::Ref<engine::MeshRenderer> _renderer;
    bool _isWaterDirty = true;
    bool _flushInteractable = true;
    engine::Tween _tween;
    engine::Tween _spotTween;
    engine::Ref<engine::Transform> _flushTransform;
    engine::EventHandle _flushClick;
};

}  // namespace game::Locations::Bath::Props
