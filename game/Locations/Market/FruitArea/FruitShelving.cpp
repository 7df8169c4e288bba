/*
 * Stocks a shelf from its slot list and follows what happens to the objects on it. The camera's
 * Initialized event starts Setup, which spawns them; the pick-up event then takes an object off
 * the list and gives it an id, and the CameraDisable event lifts the lock. Two pieces of state
 * join these steps: _items, the objects lying on the shelf, and _model, the record of kinds and id
 * numbers that Save hands to the package. Without a camera Setup is not called and the shelf stays
 * empty.
 */
#include "game/Locations/Market/FruitArea/FruitShelving.h"

#include <algorithm>
#include <exception>

#include "engine/assets/Assets.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Market/SecurityCamera/CameraProps.h"
#include "game/Locations/Market/SecurityCamera/SecurityCameraZone.h"
#include "game/World/GameLocations/ObjectPositionSavable.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Market::FruitArea {

void FruitShelvingItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Statable));
    v(ENGINE_FIELD(SpawnPoint));
}

void FruitShelving::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_shelvingItems));
    v(ENGINE_FIELD(_cameraProps), engine::Required);
}

void FruitShelving::Awake() {
    if (SecurityCamera::CameraProps* camera = _cameraProps.Get()) {
        _initializedHandle = camera->Initialized().Add(this, &FruitShelving::OnInitialized);
        _listeningInitialized = true;
    }
    _pickedHandle = Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Add(
        this, &FruitShelving::HandleFruitPicked);
    LoadSaves();
}

void FruitShelving::LoadSaves() {
    try {
        _saveContainer = Get<Core::Services::Saving::ISavingService>()->GetPackage<FruitShelvingSaveData>(
            SAVE_KEY, FruitShelvingSaveData());
        // A null handle is thrown as an error so that it takes the same way out as unreadable
        // saves: a default record.
        if (!_saveContainer) {
            throw std::runtime_error("no package handle");
        }
        // _model is a copy, so changes to it reach the package only through Save.
        _model = _saveContainer->Item();
    } catch (const std::exception& error) {
        engine::Log::Warning(
            std::string("Couldn't load saves for FruitShelving. Initialize Default saves. Message: ") +
            error.what());
        _model = FruitShelvingSaveData();
        // If GetPackage failed there is no container and this does nothing, leaving the record in
        // memory; if the container came but its item could not be read, the default is written
        // over it.
        Save();
    }
}

void FruitShelving::Save() {
    if (_saveContainer) {
        _saveContainer->SetItem(_model);
    }
}

bool FruitShelving::IsNotPicked(const std::string& name) const {
    return std::find(_model.notPickedItems.begin(), _model.notPickedItems.end(), name) !=
           _model.notPickedItems.end();
}

// Keeps a kind listed once however many slots hold it: two pear slots give one "Pear".
void FruitShelving::AddNotPicked(const std::string& name) {
    if (!IsNotPicked(name)) {
        _model.notPickedItems.push_back(name);
    }
}

std::vector<InteractableObjectsBase::StatableObject*> FruitShelving::Items() const {
    std::vector<InteractableObjectsBase::StatableObject*> items;
    for (const OnShelf& entry : _items) {
        // An object destroyed elsewhere leaves an empty Ref in the list; it is passed over here,
        // but its entry stays.
        if (auto* statable = entry.statable.Get()) {
            items.push_back(statable);
        }
    }
    return items;
}

namespace {

// The kind a slot's template names: the object type of its statable part.
std::string KindOf(const FruitShelvingItem& slot) {
    // Reads the kind from the template, so nothing is spawned to learn it. Missing assets, an
    // empty or failing template and one without a statable part all give an empty string, which
    // callers treat as no kind.
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (!assets || slot.Statable.IsEmpty()) {
        return {};
    }
    try {
        const std::shared_ptr<engine::Template> asset = assets->LoadTemplate(slot.Statable.Key());
        auto* statable = asset->Root().GetComponentInChildren<InteractableObjectsBase::StatableObject>(true);
        return statable ? std::string(engine::EnumToString(statable->GetObjectType())) : std::string();
    } catch (const std::exception& error) {
        engine::Log::Error("FruitShelving: the slot template {0} does not load: {1}", slot.Statable,
                           error.what());
        return {};
    }
}

}  // namespace

engine::Task<> FruitShelving::Setup(bool areaState) {
    if (_listeningInitialized) {
        _cameraProps->Initialized().Remove(_initializedHandle);
        _listeningInitialized = false;
    }
    _items.clear();
    // With the camera broken a kind returns whole or not at all: with Carrot and Pepper listed,
    // the slots of both are filled and the pear slots stay bare. Nothing is locked on this path.
    if (!areaState) {
        for (const FruitShelvingItem& slot : _shelvingItems) {
            if (IsNotPicked(KindOf(slot))) {
                SpawnFruit(slot);
            }
        }
        co_return;
    }
    // Emptied so that SpawnFruit lists the kinds afresh; usedSavableIds is kept, which stops new
    // ids from repeating those of earlier runs.
    _model.notPickedItems.clear();
    for (const FruitShelvingItem& slot : _shelvingItems) {
        SpawnFruit(slot);
    }
    if (SecurityCamera::CameraProps* camera = _cameraProps.Get()) {
        _disableHandle = camera->CameraDisable().Add(this, &FruitShelving::UnlockFruits);
        _listeningDisable = true;
    }
    // The new objects' colliders are found after the next physics step.
    const engine::WaitStatus stepped = co_await engine::NextFixedUpdate(DestroyToken()).NoThrow();
    // Canceled means the shelf was destroyed during the wait, so its members must not be touched.
    if (stepped == engine::WaitStatus::Canceled) {
        co_return;
    }
    if (SecurityCamera::CameraProps* camera = _cameraProps.Get()) {
        if (SecurityCamera::SecurityCameraZone* zone = camera->Zone()) {
            zone->LockItems();
        }
    }
}

void FruitShelving::SpawnFruit(const FruitShelvingItem& slot) {
    engine::Transform* point = slot.SpawnPoint.Get();
    if (!point) {
        engine::Log::Warning("FruitShelving {0}: a slot of {1} has no spawn point", Name(), slot.Statable);
        return;
    }
    engine::InstantiateParams params;
    params.parent = &GetTransform();
    params.position = point->Position();
    params.rotation = point->Rotation();
    engine::GameObject* object =
        InteractableObjectsBase::SpawnTemplate(slot.Statable.Key(), params, Get<engine::DiContainer>().get());
    auto* statable =
        object ? object->GetComponentInChildren<InteractableObjectsBase::StatableObject>(true) : nullptr;
    if (!statable) {
        engine::Log::Warning("FruitShelving {0}: the slot template {1} is no statable object", Name(),
                             slot.Statable);
        return;
    }
    // The same enum name as KindOf gives, so a later load finds the slot's kind in the list.
    AddNotPicked(std::string(engine::EnumToString(statable->GetObjectType())));
    auto* savable = statable->GetGameObject().GetComponent<GameLocations::ObjectPositionSavable>();
    if (savable) {
        // An object left on the shelf never comes back on its own.
        savable->SetControlDestroy(true);
    }
    auto* body = statable->GetGameObject().GetComponent<engine::Rigidbody>();
    // A kinematic body rests where the slot put it, unmoved by gravity or pushes.
    if (body) {
        body->SetIsKinematic(true);
    }
    _items.push_back({engine::Ref<engine::Rigidbody>(body),
                      engine::Ref<InteractableObjectsBase::StatableObject>(statable),
                      engine::Ref<GameLocations::ObjectPositionSavable>(savable)});
    Save();
}

// Called for a body picked up anywhere, so null and bodies that are not on the shelf are ignored.
void FruitShelving::HandleFruitPicked(engine::Rigidbody* body) {
    if (!body) {
        return;
    }
    auto found = std::find_if(_items.begin(), _items.end(),
                              [body](const OnShelf& entry) { return entry.body.Get() == body; });
    if (found == _items.end()) {
        return;
    }
    InteractableObjectsBase::StatableObject* statable = found->statable.Get();
    if (!statable) {
        _items.erase(found);
        return;
    }
    const std::string name(engine::EnumToString(statable->GetObjectType()));
    // The whole kind is struck off though another of it may still lie here; taking that one later
    // finds nothing to remove.
    _model.notPickedItems.erase(std::remove(_model.notPickedItems.begin(), _model.notPickedItems.end(), name),
                                _model.notPickedItems.end());
    // The number is read, then raised. For the first pear GetIndexFor adds Pear at 0 and returns
    // 0, UpdateIndexFor stores 1, and the id is MARKET_Pear_0; the second pear gets 1 and leaves 2
    // stored.
    const int index = _model.GetIndexFor(name);
    _model.UpdateIndexFor(name);
    const std::string id = engine::Format("{0}_{1}_{2}", ID_MODIFIER, name, index);
    statable->SetID(id);
    if (GameLocations::ObjectPositionSavable* savable = found->savable.Get()) {
        savable->SetControlDestroy(false);
        savable->StartSavingAs(id);
    }
    engine::Log::Info("FruitShelving: {0} taken from the shelf", id);
    // Erased last, since found is used above and erasing invalidates it. A second pick of the same
    // body then finds no entry and keeps its id.
    _items.erase(found);
    Save();
}

void FruitShelving::UnlockFruits() {
    engine::Log::Info("FruitShelving {0}: the camera is broken; the shelf is free", Name());
    if (_listeningDisable) {
        _cameraProps->CameraDisable().Remove(_disableHandle);
        _listeningDisable = false;
    }
    if (SecurityCamera::CameraProps* camera = _cameraProps.Get()) {
        if (SecurityCamera::SecurityCameraZone* zone = camera->Zone()) {
            zone->UnlockItems();
        }
    }
    // Goes through the slots, not the objects still lying there, so a kind struck off while the
    // camera worked is listed again.
    for (const FruitShelvingItem& slot : _shelvingItems) {
        const std::string kind = KindOf(slot);
        if (!kind.empty()) {
            AddNotPicked(kind);
        }
    }
    Save();
}

// The camera may be destroyed before the shelf, hence the check; the flags tell which of its
// events still hold a handler bound to this object.
void FruitShelving::OnDestroy() {
    if (SecurityCamera::CameraProps* camera = _cameraProps.Get()) {
        if (_listeningInitialized) {
            camera->Initialized().Remove(_initializedHandle);
        }
        if (_listeningDisable) {
            camera->CameraDisable().Remove(_disableHandle);
        }
    }
    _listeningInitialized = false;
    _listeningDisable = false;
    if (auto connector = Get<Cat::PropsInteraction::IRigidbodyConnectorService>()) {
        connector->BodyConnected().Remove(_pickedHandle);
    }
}

}  // namespace game::Locations::Market::FruitArea

ENGINE_REGISTER_COMPONENT(game::Locations::Market::FruitArea::FruitShelving);
