/*
 * Restores an object's saved pose and state when it starts, and writes them back while it lives
 * and when it goes. Start lets the variant fix the id through Prepare, listens for landings, then
 * looks up the record; if there is one it moves the object, restores its state and leaves Settle
 * to decide whether it should fall. Later events lead to SaveObjectData, which hands the current
 * pose and state to the save position service. The _started flag and a non-empty id gate the saves
 * made on application events and on destruction.
 */
#include "game/World/GameLocations/ObjectPositionSavable.h"

#include <exception>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::GameLocations {

namespace {

// Compared with a squared distance, so positions less than 1e-5 units apart count as the same.
constexpr float SAME_POSITION = 1e-10f;

bool Differs(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z >= SAME_POSITION;
}

}  // namespace

using InteractableObjectsBase::StateType;

void ObjectPositionSavable::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody));
    v(ENGINE_FIELD(_collider));
    v(ENGINE_FIELD(_isControlDestroy));
}

void TemplateObjectPositionSavable::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_savableId));
}

void SpawningObjectPositionSavable::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_statableObject), engine::Required);
}

// Without a statable part the id is empty, which makes Start stop before it subscribes or
// restores.
bool SpawningObjectPositionSavable::Prepare() {
    SetStatable(_statableObject.Get());
    _id = _statableObject ? _statableObject->Id() : std::string();
    return true;
}

bool CustomizationObjectPositionSavable::Prepare() {
    TemplateObjectPositionSavable::Prepare();
    const auto& customization = Get<engine::Optional<Customization::ICustomizationService>>();
    // The configured id has to be the exact name of an enum value. An unknown name is only logged;
    // the object then goes on under that id.
    const std::optional<Customization::CustomizationItemType> item =
        engine::EnumFromString<Customization::CustomizationItemType>(_id);
    if (!item) {
        engine::Log::Warning("CustomizationObjectPositionSavable {0}: {1} names no customisation item",
                             Name(), _id);
    } else if (customization && customization->CheckFoundCustomizationItem(*item)) {
        // Clearing the id and returning false leave _started unset, so OnDestroy neither saves nor
        // removes a record for this object. When the customisation service is absent, the item
        // counts as not found and stays.
        _id.clear();
        engine::Object::Destroy(GetGameObject());
        return false;
    }
    return true;
}

// Call it before Start, which reads the id once and gives up if it is empty. The statable part is
// optional; if present it gets the same id, so both sides agree on the object's identity.
void RuntimeObjectPositionSavable::SetupData(const RuntimeObjectPositionSavableSetup& setup) {
    _id = setup.id;
    SetStatable(setup.statableObject);
    SetBody(setup.rigidbody, setup.collider);
    if (setup.statableObject) {
        setup.statableObject->SetID(setup.id);
    }
}

InteractableObjectsBase::StatableObject* ObjectPositionSavable::Statable() const {
    return _statable.Get();
}

void ObjectPositionSavable::SetStatable(InteractableObjectsBase::StatableObject* statable) {
    _statable.Reset(statable);
}

void ObjectPositionSavable::SetBody(engine::Rigidbody* rigidbody, engine::Collider* collider) {
    _rigidbody.Reset(rigidbody);
    _collider.Reset(collider);
}

// The assigned collider wins; otherwise the one on this object is looked up, and the result can
// still be null. ObjectRigidbody falls back in the same way.
engine::Collider* ObjectPositionSavable::ObjectCollider() const {
    return _collider ? _collider.Get() : GetComponent<engine::Collider>();
}

engine::Rigidbody* ObjectPositionSavable::ObjectRigidbody() const {
    return _rigidbody ? _rigidbody.Get() : GetComponent<engine::Rigidbody>();
}

void ObjectPositionSavable::Start() {
    if (!Prepare() || _id.empty()) {
        return;
    }
    // Set only once there is an id, and before the record is looked up, so an object with no
    // record yet still gets saved later.
    _started = true;
    // Taken before the saved pose is applied, because Settle compares the restored position with
    // it.
    const engine::Vector3 start = GetTransform().Position();
    if (engine::Collider* collider = ObjectCollider()) {
        _collisionHandle = collider->CollisionEnter().Add(this, &ObjectPositionSavable::OnCollision);
    }
    const SavePositionData* saved = Get<ISavePositionService>()->GetSavePositionData(_id);
    if (!saved) {
        return;
    }
    // A copy, so the calls below do not depend on the pointer into the service staying valid.
    const SavePositionData record = *saved;
    GetTransform().SetPosition(record.position);
    GetTransform().SetEulerAngles(record.eulerAngle);
    engine::Log::Info("ObjectPositionSavable {0}: back at x {1} y {2} z {3} (saved pose)", _id,
                      record.position.x, record.position.y, record.position.z);
    RestoreState(record);
    Settle(record.position, start).Forget();
}

// Brings back the saved state, counting the time since the last exit as time spent in it. A
// temporary state with a Duration of 60 saved at 20 seconds has 40 left: after 45 seconds away it
// is replaced by its after-state, after 30 it is applied again with 50 seconds passed.
void ObjectPositionSavable::RestoreState(const SavePositionData& record) {
    InteractableObjectsBase::StatableObject* statable = Statable();
    if (!statable || record.state == StateType::Blank) {
        return;
    }
    const double away =
        (engine::DateTime::UtcNow() - Get<ISavePositionService>()->LastExitTime()).TotalSeconds();
    const InteractableObjectsBase::StateSettings* settings =
        Get<InteractableObjectsBase::IPersistentStatesRepository>()->GetStateSettingsByType(record.state);
    if (settings && settings->IsTemporaryEffect &&
        away >= static_cast<double>(settings->Duration) - static_cast<double>(record.statePassedTime)) {
        Get<InteractableObjectsBase::IStateApplierService>()->ApplyByType(*statable,
                                                                          settings->StateAfterDeletion);
        // The after-state begins afresh: the old effect and passed time are not carried over.
        return;
    }
    try {
        if (record.effect != InteractableObjectsBase::EffectType::Blank) {
            Get<InteractableObjectsBase::IEffectAppliersService>()->ApplyEffect(record.effect, *statable);
        }
    } catch (const std::exception& error) {
        // A failing effect is logged and must not stop the state below from being restored.
        engine::Log::Exception(error, "ObjectPositionSavable " + _id);
    }
    // An object that does not carry its effects keeps none, and the effect alone would not bring the
    // state back: the saved state is applied itself.
    if (statable->CurrentState() != record.state) {
        Get<InteractableObjectsBase::IStateApplierService>()->ApplyByType(*statable, record.state);
    }
    if (record.state == StateType::Wet) {
        statable->StartWaterObserving();
    }
    statable->SetInitEffect(record.effect);
    // Time away is added to the time already passed, so the state continues as if the object had
    // stayed in the scene.
    statable->SetPassedTime(static_cast<float>(away) + record.statePassedTime);
}

// Waits until the object really stands at its saved position, then releases it to physics if
// nothing is beneath it. It gives up when the object is destroyed or the wait is cancelled.
engine::Task<void> ObjectPositionSavable::Settle(engine::Vector3 target, engine::Vector3 start) {
    const engine::CancellationToken token = DestroyToken();
    while (!_isObjectDestroyed && Differs(GetTransform().Position(), target)) {
        const engine::WaitStatus waited = co_await engine::NextFrame(token).NoThrow();
        if (waited != engine::WaitStatus::Completed) {
            co_return;
        }
    }
    // Checked again after the loop, since the loop also ends when the object is destroyed.
    if (_isObjectDestroyed || token.IsCancellationRequested()) {
        co_return;
    }
    engine::Collider* collider = ObjectCollider();
    engine::Rigidbody* body = ObjectRigidbody();
    if (!collider || !body) {
        co_return;
    }
    const engine::Bounds bounds = collider->GetBounds();
    const engine::Vector3 size = bounds.Size();
    // The box diagonal plus a margin, so the ray starting at the top corner reaches past the
    // bottom. A box of 1 by 2 by 2 has a diagonal of 3 and gives a ray of 3.2.
    const float length = std::sqrt(size.x * size.x + size.y * size.y + size.z * size.z) + 0.2f;
    const engine::Ray down(bounds.center + bounds.extents, engine::Vector3(0, -1, 0));
    // An object with something under it, or one whose position equals its starting one, keeps its
    // kinematic setting.
    if (!engine::Physics::Raycast(down, nullptr, length) && Differs(GetTransform().Position(), start)) {
        body->SetIsKinematic(false);
    }
}

void ObjectPositionSavable::OnCollision(const engine::Collision& collision) {
    engine::GameObject* other = collision.GetGameObject();
    if (other && other->Layer() == engine::LayerMask::NameToLayer(GROUND_LAYER_NAME)) {
        SaveObjectData();
    }
}

// Restores nothing: an existing record under this id is not read. If saving has already begun,
// only the id changes and the collision subscription is kept, which avoids a second one.
void ObjectPositionSavable::StartSavingAs(std::string id) {
    _id = std::move(id);
    if (_started || _id.empty()) {
        return;
    }
    _started = true;
    if (engine::Collider* collider = ObjectCollider()) {
        _collisionHandle = collider->CollisionEnter().Add(this, &ObjectPositionSavable::OnCollision);
    }
}

void ObjectPositionSavable::SaveObjectData() {
    if (_id.empty()) {
        return;
    }
    InteractableObjectsBase::StatableObject* statable = Statable();
    const engine::Transform& transform = GetTransform();
    // Without a statable part the record gets Blank values and zero time, and RestoreState skips a
    // Blank state.
    Get<ISavePositionService>()->SaveObjectData(
        _id, statable ? statable->GetObjectType() : InteractableObjectsBase::ObjectType::Blank,
        transform.Position(), transform.EulerAngles(), statable ? statable->StatePassedTime() : 0.0f,
        statable ? statable->CurrentState() : StateType::Blank,
        statable ? statable->CurrentEffect() : InteractableObjectsBase::EffectType::Blank);
}

void ObjectPositionSavable::OnApplicationFocus(bool hasFocus) {
    // Before _started is set the saved pose has not been applied, so saving then would overwrite
    // the record with the initial pose.
    if (!hasFocus && _started) {
        SaveObjectData();
    }
}

void ObjectPositionSavable::OnApplicationPause(bool paused) {
    if (paused && _started) {
        SaveObjectData();
    }
}

void ObjectPositionSavable::OnApplicationQuit() {
    if (_started) {
        SaveObjectData();
    }
}

void ObjectPositionSavable::OnDestroy() {
    // Set first, so a Settle still waiting stops before it touches the object.
    _isObjectDestroyed = true;
    if (engine::Collider* collider = ObjectCollider()) {
        collider->CollisionEnter().Remove(_collisionHandle);
    }
    // The service can already be gone when the object is destroyed, in which case there is nowhere
    // to save.
    if (!_started || _id.empty() || !Get<ISavePositionService>()) {
        return;
    }
    if (_isControlDestroy) {
        Get<ISavePositionService>()->RemovePositionAndEulerAngle(_id);
    } else {
        SaveObjectData();
    }
}

}  // namespace game::GameLocations

ENGINE_REGISTER_COMPONENT(game::GameLocations::ObjectPositionSavable);
ENGINE_REGISTER_COMPONENT(game::GameLocations::TemplateObjectPositionSavable);
ENGINE_REGISTER_COMPONENT(game::GameLocations::SpawningObjectPositionSavable);
ENGINE_REGISTER_COMPONENT(game::GameLocations::RuntimeObjectPositionSavable);
ENGINE_REGISTER_COMPONENT(game::GameLocations::CustomizationObjectPositionSavable);
