/*
 * Forwards the "InsertTeeth" animation event to the OldMan referenced by the component's data. The
 * event name is bound to the member function once, before any instance is needed, and a reference
 * that no longer resolves makes the event do nothing.
 */
#include "game/Locations/Street/OldMan/OldManAnimationEvents.h"

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Street/OldMan/OldMan.h"

namespace game::Locations::Street::OldMan {

void OldManAnimationEvents::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_oldMan), engine::Required);
}

void OldManAnimationEvents::RegisterEvents() {
    engine::AnimationEventRegistry::Register("InsertTeeth", &OldManAnimationEvents::InsertTeeth);
}

void OldManAnimationEvents::InsertTeeth() {
    if (OldMan* oldMan = _oldMan.Get()) {
        oldMan->InsertTeeth();
    }
}

namespace {
// The comma expression runs the registration during static initialisation and then yields true.
[[maybe_unused]] const bool EVENTS_REGISTERED = (OldManAnimationEvents::RegisterEvents(), true);
}  // namespace

}  // namespace game::Locations::Street::OldMan

ENGINE_REGISTER_COMPONENT(game::Locations::Street::OldMan::OldManAnimationEvents);
