/*
 * Plays a sound when the connector reports that this prop's own body was taken; the base class
 * does the rest.
 */
#include "game/Locations/Bath/Props/DuckyProps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"

namespace game::Locations::Bath::Props {

void DuckyProps::Start() {
    RollbackPositionProps::Start();
    _connected = Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Add(
        this, &DuckyProps::Connected);
}

void DuckyProps::Connected(engine::Rigidbody* body) {
    // The event also reports other bodies. The null test comes first so that a null argument
    // cannot match a null Body().
    if (!body || body != Body()) {
        return;
    }
    // Audio is optional: without the service the duck is silent.
    if (const auto& audio = Get<engine::Optional<Core::Services::Audio::IAudioService>>()) {
        audio->PlaySound(DUCKY_CLIP_ID, 1.0f, false, 1.0f, nullptr);
    }
}

void DuckyProps::OnDestroy() {
    RollbackPositionProps::OnDestroy();
    Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Remove(_connected);
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::DuckyProps);
