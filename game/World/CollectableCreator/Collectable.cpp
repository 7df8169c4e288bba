/*
 * Follows the drag of one prop through the connector service's events and passes it on to the
 * owner's callbacks. Start subscribes, HandleConnected and HandleReleased react to the prop's own
 * body, and OnDestroy unsubscribes. The two handlers share _layerBeforeDrag, where -1 means that
 * no layer is waiting to be restored.
 */
#include "game/World/CollectableCreator/Collectable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"

namespace game::CollectableCreator {

// Runtime state such as _isCreated and _bulletsCount is not visited here, so it starts from the
// defaults in the class.
void Collectable::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_objectType));
    v(ENGINE_FIELD(_interactableObjectType));
    v(ENGINE_FIELD(_rigidbody));
    v(ENGINE_FIELD(_changeLayerOnDrag));
    v(ENGINE_FIELD(_objectsToChangeLayer));
    v(ENGINE_FIELD(_isWeapon));
    v(ENGINE_FIELD(_initialBulletsCount));
    v(ENGINE_FIELD(_canPutInCart));
    v(ENGINE_FIELD(_isBreakingGlass));
}

engine::Rigidbody* Collectable::GetRigidbody() const {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        return body;
    }
    return GetComponent<engine::Rigidbody>();
}

void Collectable::Init(int /*bulletsCount*/) {
    // Start reads this flag, so Init has to run before it to have an effect on the connection.
    _isCreated = true;
}

std::string Collectable::GetCollectableName() const {
    return engine::EnumToString(_objectType);
}

void Collectable::Start() {
    _layerBeforeDrag = -1;
    // The subscription is made further down, so an item marked as created is put into its
    // connected state by a direct call.
    if (_isCreated) {
        HandleConnected(GetRigidbody());
    }
    // A copy made without the container (a preview, a test) follows no drag.
    if (const auto& connector = Get<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>>()) {
        _connectedHandle = connector->BodyConnected().Add(this, &Collectable::HandleConnected);
        _releasedHandle = connector->BodyReleased().Add(this, &Collectable::HandleReleased);
    }
}

void Collectable::HandleConnected(engine::Rigidbody* body) {
    // The events carry whichever body was connected. The null test comes first because an item
    // without a body would otherwise match a null event.
    if (!body || body != GetRigidbody()) {
        return;
    }
    if (_changeLayerOnDrag) {
        // One layer is kept, that of this object, and release gives it to the whole list: if it
        // was 5, each listed object ends on 5.
        _layerBeforeDrag = GetGameObject().Layer();
        const int layer = engine::LayerMask::NameToLayer(COLLECTABLE_LAYER_NAME);
        for (const engine::Ref<engine::Transform>& object : _objectsToChangeLayer) {
            if (engine::Transform* transform = object.Get()) {
                transform->GetGameObject().SetLayer(layer);
            }
        }
    }
    if (_connected) {
        _connected();
    }
}

void Collectable::HandleReleased(engine::Rigidbody* body, bool /*byClick*/) {
    if (!body || body != GetRigidbody()) {
        return;
    }
    // A release with no earlier connection finds -1 and leaves the layers alone, but the callback
    // below still runs.
    if (_changeLayerOnDrag && _layerBeforeDrag >= 0) {
        for (const engine::Ref<engine::Transform>& object : _objectsToChangeLayer) {
            if (engine::Transform* transform = object.Get()) {
                transform->GetGameObject().SetLayer(_layerBeforeDrag);
            }
        }
    }
    _layerBeforeDrag = -1;
    if (_released) {
        _released();
    }
}

void Collectable::OnDestroy() {
    // Delete is virtual, so a derived item's own cleanup runs here, before the handlers are
    // removed.
    Delete();
    if (const auto& connector = Get<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>>()) {
        connector->BodyConnected().Remove(_connectedHandle);
        connector->BodyReleased().Remove(_releasedHandle);
    }
}

}  // namespace game::CollectableCreator

ENGINE_REGISTER_COMPONENT(game::CollectableCreator::Collectable);
