#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game::Locations::Street::OldMan {

class OldMan;

// On the old man's animated model: the pleased animation's event puts the teeth in.
class OldManAnimationEvents final : public engine::Component {
public:
    ENGINE_COMPONENT(OldManAnimationEvents)
    ENGINE_FIELDS(OldManAnimationEvents);

    static void RegisterEvents();
    void InsertTeeth();

private:
    engine::Ref<OldMan> _oldMan;
};

}  // namespace game::Locations::Street::OldMan
