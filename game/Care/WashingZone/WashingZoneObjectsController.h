#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

namespace game::WashingZone {

class SoapContainer;

// Slides the table, the bucket and the soap shelf in along z when a wash starts or a tool is put down,
// and out while a tool is held.
class WashingZoneObjectsController final : public engine::Component {
    ENGINE_COMPONENT(WashingZoneObjectsController)

public:
    static constexpr float SIDE_OFFSET = 2.0f;
    static constexpr float ANIMATION_DURATION = 0.3f;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(WashingZoneObjectsController);

    engine::Task<> ShowObject(engine::CancellationToken token);
    engine::Task<> HideObjects(bool withAnimation, engine::CancellationToken token);

private:
    void Record();
    engine::Transform* Shelf() const;

    engine::Ref<engine::Transform> _table;
    engine::Ref<engine::Transform> _bucket;
    engine::Ref<SoapContainer> _soapContainer;
    engine::Vector3 _tablePos;
    engine::Vector3 _bucketPos;
    engine::Vector3 _SoapContainerPos;
    bool _recorded = false;
    engine::Sequence _sequence;
};

}  // namespace game::WashingZone
