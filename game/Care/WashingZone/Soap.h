#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/Care/WashingZone/IWashingMovableItem.h"
#include "game/Care/WashingZone/SoapConfig.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game::WashingZone {

// A soap of the shelf: while held its lathering trigger paints the bubble regions it touches; released,
// it slides back into its cell and raises OnUse.
class Soap final : public engine::Component, public IWashingMovableItem {
    ENGINE_COMPONENT(Soap)

public:
    static constexpr float MoveZOffset = -1.0f;
    static constexpr float ReturnSpeed = 0.25f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(Soap);

    // Never raised: a pick does not announce itself.
    engine::Event<>& SoapPicked() { return _soapPicked; }
    // Raised when a released soap is back in its cell.
    engine::Event<SoapType>& OnUse() { return _onUse; }

    bool CheckPickOpportunity() override { return _ableToMove; }
    void Pick() override;
    void MovePosition(const engine::Vector3& position) override;
    engine::Task<> Release() override;
    engine::Vector3 GetPosition() override;

    void SetMovableState(bool state) { _ableToMove = state; }
    void ChangeInteraction(bool state);
    void SetData(const SoapConfigData& data);
    SoapType Type() const { return _data.Type; }
    const SoapConfigData& Data() const { return _data; }
    // Lathers (or re-lathers) the region of the trigger it touched.
    void Lather(engine::Collider& other);

private:
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Collider> _soapingCollider;
    engine::Ref<engine::Transform> _model;
    engine::Vector3 _targetAngle;
    bool _enableRotation = false;
    engine::Vector3 _defaultModelRotation;
    SoapConfigData _data;
    engine::Sequence _sequence;
    bool _ableToMove = true;
    std::optional<engine::EventHandle> _trigger;
    engine::Event<> _soapPicked;
    engine::Event<SoapType> _onUse;
};

}  // namespace game::WashingZone
