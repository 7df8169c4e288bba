#pragma once

#include "game/Locations/Bath/Props/Toilet.h"

namespace engine {
class MeshRenderer;
}

namespace game::Locations::Bath::Props {

// The urinal: Water or Dirt like a toilet, kept by the toilet service under its id; the cat's pee dirties
// it and shows the pee spot, the flush cleans it and fades the spot out.
class Urinal final : public InteractableObjectsBase::InteractableObject, public BathEmitterUses {
public:
    ENGINE_COMPONENT(Urinal)
    ENGINE_FIELDS(Urinal);
    BATH_EMITTER_USES();

public:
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
