/*
 * Copies the points of a simulated rope into a line renderer once per late update, through two
 * references declared as required fields.
 */
#include "game/Locations/Street/RopeLine.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rope.h"
#include "engine/render/LineRenderer.h"

namespace game::Locations::Street {

void RopeLine::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rope), engine::Required);
    v(ENGINE_FIELD(_line), engine::Required);
}

void RopeLine::LateUpdate() {
    const engine::Rope* rope = _rope.Get();
    engine::LineRenderer* line = _line.Get();
    // A rope without points leaves the line's last positions in place.
    if (rope && line && !rope->Points().empty()) {
        line->SetPositions(rope->Points());
    }
}

}  // namespace game::Locations::Street

ENGINE_REGISTER_COMPONENT(game::Locations::Street::RopeLine);
