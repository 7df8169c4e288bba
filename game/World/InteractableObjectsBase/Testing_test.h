/*
 * Builds a small running world for tests of props, emitters and state changes. The constructor
 * loads physics settings, fills a prop catalogue, installs the real services and resolves them; a
 * recording restore service stands in for the real one. A test then creates objects with Prop and
 * Emitter and moves time on with Frame or Frames. Objects are injected by the same container that
 * supplies the services, so both sides share the same instances.
 */
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldCopier.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/World/CatFinderService/CatFinderServiceInstaller.h"
#include "game/World/CatFinderService/ICatFinderService.h"
#include "game/World/InteractableObjectsBase/EffectAppliersService.h"
#include "game/World/InteractableObjectsBase/InteractableFunctionalityInstaller.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/StateApplierService.h"
#include "game/World/ObjectsRestore/RecordingRestoreService_test.h"

namespace game::InteractableObjectsBase::Testing {

// Used for both the fixed step and the frame length, so 60 frames make about one simulated second.
inline constexpr float FRAME = 1.0f / 60.0f;

// The shipped effects and states, a catalogue of a crate, a cardboard box and a lollipop that support
// every state, coal with its template, and the restore service that records.
class World {
public:
    World() {
        engine::FieldCopier::Install();
        engine::Time::SetFixedDeltaTime(FRAME);
        std::ifstream in(std::string(CATGAME_SOURCE_CONTENT_DIR) + "/configs/PhysicsSettings.json");
        std::stringstream text;
        text << in.rdbuf();
        engine::Physics::LoadSettings(engine::JsonValue::Parse(text.str()));

        auto set = std::make_shared<StatableObjectSet>();
        // Three kinds with four states each give twelve entries. Burned is left out because
        // ApplyByType handles it before it looks at the catalogue.
        for (ObjectType kind : {ObjectType::Crate, ObjectType::Cardboard, ObjectType::Lollipop}) {
            StatableObjectData data;
            data.ObjectType = kind;
            for (StateType state : {StateType::Blank, StateType::Wet, StateType::Dirty, StateType::Burning}) {
                ObjectStateSettings settings;
                settings.StateType = state;
                // Blank spawns no particles, so the template name set on the next line goes unused
                // for it.
                settings.UseVFX = state != StateType::Blank;
                settings.VFX = engine::TemplateName("VFX_Flames");
                data.StatesSettings.push_back(settings);
            }
            set->StatableObjectDataSet.push_back(data);
        }
        // Burn finds the coal template through this record; without it there would be no key to
        // spawn from.
        set->StatableObjectDataSet.push_back(
            {ObjectType::Coal, engine::TemplateName("PF_Coal"), {{StateType::Blank, "", {}, false, {}}}});
        // A kind that never changes.
        set->StatableObjectDataSet.push_back(
            {ObjectType::Brick, {}, {{StateType::Blank, "", {}, false, {}}}});

        // The test keeps the same instance in restore, so it can inspect what the services
        // reported.
        container->Bind<ObjectsRestore::IObjectsRestoreService>().FromInstance(restore);
        container->Install<StatableObjectRepositoryInstaller>(set);
        container->Install<InteractableFunctionalityInstaller>();
        container->Install<CatFinderService::CatFinderServiceInstaller>();
        container->Start();
        // Resolved once the container has been started with its bindings complete.
        states = container->Resolve<IStateApplierService>();
        effects = container->Resolve<IEffectAppliersService>();
        catFinder = container->Resolve<CatFinderService::ICatFinderService>();
    }
    // Disposing in the destructor body lets the services shut down while the runtime, assets and
    // log still exist, since members are destroyed afterwards.
    ~World() { container->Dispose(); }

    void Frame() { runtime.Frame(FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // A statable box on "Dragable", injected, started.
    template <class T = Crate>
    T& Prop(const std::string& name, ObjectType kind, const engine::Vector3& at = {},
            bool canMaintain = false, std::string id = {}) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetLayer(engine::LayerMask::NameToLayer("Dragable"));
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetLocalScale({0.4f, 0.4f, 0.4f});
        // The data below names no collider, so the prop finds this one through the fallback in
        // ObjectCollider.
        object.AddComponent<engine::BoxCollider>();
        object.AddComponent<engine::Rigidbody>();
        T& prop = object.AddComponent<T>();
        // The kind and the maintain flag have no public setters, so they are set through JSON. For
        // a crate with id box1 the text is {"_objectType": "Crate", "_canMaintainEffect": false,
        // "_id": "box1"}. The id is inserted unescaped and must not contain quotes or backslashes.
        std::string json = "{\"_objectType\": \"" + std::string(engine::EnumToString(kind)) +
                           "\", \"_canMaintainEffect\": " + (canMaintain ? "true" : "false") +
                           ", \"_id\": \"" + id + "\"}";
        // Read as the base type because the three keys belong to StatableObject, whatever T is.
        engine::JsonCodec::FromJson(engine::JsonValue::Parse(json), static_cast<StatableObject&>(prop));
        // Injected last, when the fields are filled and the components are in place.
        container->InjectGameObject(object);
        return prop;
    }

    // A static emitter on "Interactable".
    InteractableObject& Emitter(const std::string& name, EffectType effect, const engine::Vector3& at) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetLayer(engine::LayerMask::NameToLayer("Interactable"));
        object.GetTransform().SetPosition(at);
        // There is no Rigidbody, unlike in Prop, so physics does not move the emitter.
        object.AddComponent<engine::BoxCollider>();
        object.AddComponent<InteractableOutline>();
        auto& emitter = object.AddComponent<InteractableObject>();
        emitter.SetInteractableEffect(effect);
        container->InjectGameObject(object);
        return emitter;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Runtime runtime;
    engine::Assets assets{CATGAME_SOURCE_CONTENT_DIR};
    engine::LogCapture log;
    // Kept as the concrete type, since the interface bound in the container may not expose the
    // recordings.
    std::shared_ptr<ObjectsRestore::Testing::RecordingRestoreService> restore =
        std::make_shared<ObjectsRestore::Testing::RecordingRestoreService>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    // These three stay null until the end of the constructor.
    std::shared_ptr<IStateApplierService> states;
    std::shared_ptr<IEffectAppliersService> effects;
    std::shared_ptr<CatFinderService::ICatFinderService> catFinder;
};

}  // namespace game::InteractableObjectsBase::Testing
