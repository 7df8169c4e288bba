/*
 * Lets a click shake a web and dissolve it, then hands it to the restore service, which decides
 * whether it shows on a later start. A click starts two animations side by side: the material's
 * edge value runs to 0, and the scale swells and returns, after which the spider effect and the
 * sound play. The end of the dissolve, not of the shake, registers the web and destroys its
 * object.
 */
#include "game/Locations/Bath/Props/WebProps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::Props {

void WebProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickableObject));
    v(ENGINE_FIELD(_renderer));
    v(ENGINE_FIELD(_spiderMoveFX));
    v(ENGINE_FIELD(_objectType));
    v(ENGINE_FIELD(_objectUpdateType));
    v(ENGINE_FIELD(_id));
}

void WebProps::Start() {
    // References left unset in the data are filled from the web's own object; both may still be
    // empty afterwards, so later code tests them.
    if (!_clickableObject) {
        _clickableObject = engine::Ref<Cat::PropsInteraction::ClickableObject>(
            GetComponent<Cat::PropsInteraction::ClickableObject>());
    }
    if (!_renderer) {
        _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    }
    // The web is drawn whole until it dissolves.
    if (engine::Renderer* renderer = _renderer.Get();
        renderer && !renderer->GetMaterial().HasProperty(EDGE_KEY)) {
        // Set only if the material lacks the property, so a value it already carries is kept.
        renderer->GetMaterial().SetFloat(EDGE_KEY, 1);
    }
    TryShowObject();
    _startScale = GetTransform().LocalScale();
    if (auto* clickable = _clickableObject.Get()) {
        _click = clickable->OnClick().Add([this] { WebInteract(); });
    }
}

// Shown exactly when the service is not processing this id; a web that is still waiting for its
// return starts switched off.
void WebProps::TryShowObject() {
    GetGameObject().SetActive(!Get<ObjectsRestore::IObjectsRestoreService>()->ItemProcessing(_id));
}

// 1 is a whole web and 0 a dissolved one; without a renderer it also reads 0.
float WebProps::Edge() const {
    engine::Renderer* renderer = _renderer.Get();
    return renderer ? renderer->GetMaterial().GetFloat(EDGE_KEY) : 0;
}

void WebProps::WebInteract() {
    if (engine::Renderer* renderer = _renderer.Get()) {
        engine::Material* material = &renderer->GetMaterial();
        // The lambdas keep a plain pointer to the material, so the tween must not outlive the
        // renderer; it is linked to that object for this reason. Without a renderer only the shake
        // runs, and nothing is registered.
        _tween = engine::Tweens::To([material] { return material->GetFloat(EDGE_KEY); },
                                    [material](const float& value) { material->SetFloat(EDGE_KEY, value); },
                                    0.0f, DISSOLVE_SECONDS)
                     .SetLink(renderer->GetGameObject())
                     .OnComplete([this] { ProcessObject(); });
    }
    engine::Transform& transform = GetTransform();
    _sequence = engine::Tweens::Sequence();
    // The callback comes after two shakes, and destroying the web kills this sequence.
    // DISSOLVE_SECONDS must therefore be longer than twice SHAKE_SECONDS, or the spider and the
    // sound are lost.
    _sequence.Append(engine::Tweens::Scale(transform, _startScale * SHAKE_SCALE, SHAKE_SECONDS))
        .Append(engine::Tweens::Scale(transform, _startScale, SHAKE_SECONDS))
        .AppendCallback([this] {
            if (engine::ParticleSystem* spider = _spiderMoveFX.Get()) {
                // Off the web, it stays where it is; it stays in the location.
                spider->GetTransform().SetParent(GetTransform().Parent(), true);
                // By now the effect hangs under the web's parent; as a child of the web it would
                // be destroyed with it.
                spider->Play();
            }
            if (const auto& audio = Get<engine::Optional<Core::Services::Audio::IAudioService>>()) {
                audio->PlaySound(WEB_IINTERACT_CLIP_ID, 1, false, 1, {});
            }
        });
    engine::Log::Info("WebProps {0}: shaken", _id);
}

void WebProps::ProcessObject() {
    // Registered before the object is destroyed, so the next web with this id finds it in process
    // and stays hidden.
    Get<ObjectsRestore::IObjectsRestoreService>()->ProcessObject(
        ObjectsRestore::ObjectProcessingData{_id, _objectType, _objectUpdateType});
    engine::Log::Info("WebProps {0}: dissolved, registered for restore", _id);
    engine::Object::Destroy(GetGameObject());
}

void WebProps::OnDestroy() {
    // Both animations call back into this object, so they are stopped before it goes. The click
    // handle is valid only if Start got as far as adding it.
    _sequence.Kill(false);
    _tween.Kill(false);
    if (auto* clickable = _clickableObject.Get(); clickable && _click.IsValid()) {
        clickable->OnClick().Remove(_click);
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::WebProps);
