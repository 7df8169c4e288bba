/*
 * Moves the part toward its connector each frame by a share of the remaining gap, so it slows as
 * it closes in.
 */
#include "game/Locations/Street/DummyBodyPart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"

namespace game::Locations::Street {

void DummyBodyPart::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_connector), engine::Required);
    v(ENGINE_FIELD(_pull), engine::Range(0, 100));
}

void DummyBodyPart::Update() {
    if (const engine::Transform* connector = _connector.Get()) {
        const engine::Vector3 from = GetTransform().Position();
        // At 0.02 s and a pull of 8 the share is 0.16; a 0.2 s frame gives 1.6, clamped to 1 so
        // the part cannot overshoot.
        const float t = engine::Mathf::Clamp(engine::Time::DeltaTime() * _pull, 0.0f, 1.0f);
        GetTransform().SetPosition(from + (connector->Position() - from) * t);
    }
}

}  // namespace game::Locations::Street

ENGINE_REGISTER_COMPONENT(game::Locations::Street::DummyBodyPart);
