#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Locations/Bath/Common/IToiletService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"

namespace engine {
class Transform;
}  // namespace engine
namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Props {

// A toilet: a prop let go over it while its lid is open gets Water, or Dirt while its water is dirty; the
// flush button turns the handle and cleans the water, kept by the toilet service under the toilet's id.
class Toilet : public engine::UsesMore<InteractableObjectsBase::InteractableObject, Common::IToiletService> {
public:
    ENGINE_COMPONENT(Toilet)
    ENGINE_FIELDS(Toilet);

    static constexpr float LID_OPEN_X = 0;
    static constexpr float LID_CLOSED_X = 85;
    static constexpr float LID_SECONDS = 0.65f;
    static constexpr float FLUSH_DOWN_SECONDS = 0.6f;
    static constexpr float FLUSH_UP_SECONDS = 0.35f;
    static constexpr float FLUSH_ANGLE = 30;

    void Start() final;
    void OnDestroy() final;

    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;

    bool IsWaterDirty() const noexcept { return _isWaterDirty; }
    bool IsLidOpened() const noexcept { return _isLidOpened; }
    bool LidInteractable() const noexcept { return _lidInteractable; }

protected:
    virtual void StartStep();
    virtual void DestroyStep();
    virtual engine::Task<> FlushButtonClick();
    virtual void OnLidClick();

    // The handle down and back; a wait cancelled by the toilet's end kills it.
    engine::Task<> FlushAnimation();
    void SetWaterState(bool isWaterDirty);
    void ChangeWaterState(bool isWaterDirty);
    void SetEffect();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _flushButton;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _lid;
    bool _isWaterDirty = true;
    bool _isLidOpened = false;
    bool _lidInteractable = true;
    bool _flushInteractable = true;
    engine::Tween _lidTween;
    engine::Sequence _flushSequence;
    engine::Ref<engine::Transform> _lidTransform;
    engine::Ref<engine::Transform> _flushTransform;

private:
    void OnFlushButtonClick();

    engine::EventHandle _flushClick;
    engine::EventHandle _lidClick;
};

}  // namespace game::Locations::Bath::Props
