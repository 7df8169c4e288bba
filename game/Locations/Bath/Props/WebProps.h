/*
 * Holds what a tappable web keeps between a tap and its end: scene references, the size it rests
 * at, and handles for tweens and a click subscription that outlast the call that made them. The
 * restore service is a plain dependency while audio is optional, so sound is the part a web can do
 * without.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine
namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Props {

// A spider web in a corner: a tap shakes it, its spider runs off and it dissolves; gone, it is registered
// for restore and stays away while the registration lasts.
class WebProps final : public engine::Component,
                       public engine::Uses<engine::Optional<Core::Services::Audio::IAudioService>,
                                           ObjectsRestore::IObjectsRestoreService> {
public:
    ENGINE_COMPONENT(WebProps)
    ENGINE_FIELDS(WebProps);

    static constexpr const char* EDGE_KEY = "_Edge";
    static constexpr const char* WEB_IINTERACT_CLIP_ID = "WebInteract";
    static constexpr float DISSOLVE_SECONDS = 2.2f;
    static constexpr float SHAKE_SECONDS = 0.12f;
    // A fraction of the resting size, not a fixed scale: a web resting at 1.5 shrinks to 1.2 after
    // SHAKE_SECONDS.
    static constexpr float SHAKE_SCALE = 0.8f;

    void WebInteract();
    // Reads 1 on an untouched web and is still above 0 about a second after a tap.
    float Edge() const;

    void Start() override;
    void OnDestroy() override;

private:
    void TryShowObject();
    void ProcessObject();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::ParticleSystem> _spiderMoveFX;
    InteractableObjectsBase::ObjectType _objectType = InteractableObjectsBase::ObjectType::Web;
    InteractableObjectsBase::ObjectUpdateType _objectUpdateType =
        InteractableObjectsBase::ObjectUpdateType::Rare;
    std::string _id;
    // Kept apart from the live transform, which a shake changes: measuring during a shake would
    // take 0.8 of the size as full, then 0.64.
    engine::Vector3 _startScale = engine::Vector3::one;
    engine::Sequence _sequence;
    engine::Tween _tween;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Bath::Props
