#pragma once

#include "engine/math/Vector3.h"
#include "game/Player/InputRelated/InputTriggerType.h"

namespace engine {
class Rigidbody;
}

namespace game::InputRelated {

// One pointer record: what happened, where (world units; weapon mode: canvas coordinates, z 0) and the
// body under the pointer where the sender looked for one. The empty record has trigger 0.
class InputData {
public:
    InputData() = default;
    InputData(InputTriggerType triggerType, const engine::Vector3& position, engine::Rigidbody* rigidbody)
        : _triggerType(triggerType), _position(position), _rigidbody(rigidbody) {}

    InputTriggerType TriggerType() const { return _triggerType; }
    const engine::Vector3& Position() const { return _position; }
    engine::Rigidbody* Rigidbody() const { return _rigidbody; }

    friend bool operator==(const InputData& a, const InputData& b) {
        return a._triggerType == b._triggerType && a._position == b._position && a._rigidbody == b._rigidbody;
    }

private:
    InputTriggerType _triggerType = static_cast<InputTriggerType>(0);
    engine::Vector3 _position = engine::Vector3::zero;
    engine::Rigidbody* _rigidbody = nullptr;
};

}  // namespace game::InputRelated
