/*
 * Moves an activated drop straight down each frame and switches its object off at the ground.
 * Trigger contacts on the way burst the bubble region they meet.
 */
#include "game/Care/WashingZone/WasherCleaner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "game/Care/WashingZone/BubbleContainer.h"

namespace game::WashingZone {

void WasherCleaner::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_speed));
}

void WasherCleaner::Update() {
    if (!_active) {
        return;
    }
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    // Scaled by frame time: at speed 4, a 0.02 s frame lowers the drop by 0.08.
    position.y -= _speed * engine::Time::DeltaTime();
    transform.SetPosition(position);
    // A step can overshoot the ground, hence <= and not equality.
    if (position.y <= GroundPos) {
        GetGameObject().SetActive(false);
        _active = false;
    }
}

void WasherCleaner::OnTriggerEnter(engine::Collider& other) {
    if (BubbleContainer* region = other.GetGameObject().GetComponent<BubbleContainer>()) {
        region->BlowBubbles(false);
    }
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::WasherCleaner);
