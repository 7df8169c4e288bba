#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game::WashingZone {

// A paging arrow of the shelf: raises OnClick when the pointer goes down on its collider.
class SoapContainerButton final : public engine::Component {
    ENGINE_COMPONENT(SoapContainerButton)

public:
    void Update() override;
    ENGINE_FIELDS(SoapContainerButton);

    engine::Event<>& OnClick() { return _onClick; }
    void Click() { _onClick.Raise(); }

private:
    engine::Ref<engine::Collider> _collider;
    engine::Event<> _onClick;
};

}  // namespace game::WashingZone
