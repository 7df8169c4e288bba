/*
 * Listens for connected bodies from Start until OnDestroy and makes the sock's own rigidbody
 * non-kinematic when it is the one connected.
 */
#include "game/Locations/Bath/Props/Sock.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"

namespace game::Locations::Bath::Props {

void Sock::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody), engine::Required);
}

void Sock::Start() {
    _connected =
        Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Add(this, &Sock::Connected);
}

void Sock::Connected(engine::Rigidbody* body) {
    engine::Rigidbody* own = _rigidbody.Get();
    // The event reports whichever body was connected, so others are filtered out; a repeated grab
    // just clears the same flag again.
    if (own && body == own) {
        own->SetIsKinematic(false);
    }
}

void Sock::OnDestroy() {
    Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Remove(_connected);
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::Sock);
