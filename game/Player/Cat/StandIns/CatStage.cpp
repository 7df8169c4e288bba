/*
 * Builds the fixed scene objects (light, camera rig, instantiated props template) in the active
 * scene, or collects them again from a scene where they already stand. Build and Find both finish
 * in FindProps, which works out the overlay camera, raycast camera and connector joint, so the two
 * fill the same Parts. Nothing is remembered between calls: the object names and the main camera
 * tag are the only link from a built stage to a later Find. A props template that cannot be had is
 * logged and leaves null parts, so callers check the pointers they use.
 */
#include "game/Player/Cat/StandIns/CatStage.h"

#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/Player/CameraRelated/CameraDamping.h"
#include "game/Player/CameraRelated/PropsInteraction/FireAlarmLightListener.h"
#include "game/Utils/CameraShake/Shaker.h"

namespace game::Cat {

namespace {

// Build and PlaceProps name objects with LIGHT and PROPS_ROOT, and Find searches for the same
// strings. The other three have to match the names of children inside the props template; a
// mismatch shows up only as a null part.
constexpr const char* LIGHT = "Directional Light";
constexpr const char* PROPS_ROOT = "StageProps";
constexpr const char* RAYCAST_CAMERA = "RaycastCamera";
constexpr const char* CONNECTOR_JOINT = "ConnectorJoint";
constexpr const char* OVERLAY_CAMERA = "OverlayCamera";

// The props template; its overlay camera goes under the main camera so that both share the view.
engine::GameObject* PlaceProps(engine::Transform& mainCamera) {
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (!assets) {
        engine::Log::Warning("CatStage: no assets, the stage has no props");
        return nullptr;
    }
    // A failed load or instantiation ends here with a log entry and null, so Build still returns a
    // usable light and camera.
    try {
        engine::GameObject& props = assets->Instantiate(assets->LoadTemplate(CatStage::PROPS_TEMPLATE));
        // Find looks the props up by this name, not by the template's.
        props.SetName(PROPS_ROOT);
        if (engine::Transform* overlay = props.GetTransform().Find(OVERLAY_CAMERA)) {
            // From here on the overlay camera is no longer a child of the props.
            overlay->SetParent(&mainCamera, false);
        }
        return &props;
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "CatStage: " + std::string(CatStage::PROPS_TEMPLATE));
        return nullptr;
    }
}

// Camera and Props have to be set before the call, as everything else is derived from them. Either
// may be null; the fields that depend on it then stay null.
void FindProps(CatStage::Parts& parts) {
    if (parts.Camera) {
        // Searched under the main camera, because PlaceProps has moved it there from the props.
        if (engine::Transform* overlay = parts.Camera->GetTransform().Find(OVERLAY_CAMERA)) {
            parts.OverlayCamera = &overlay->GetGameObject();
        }
    }
    if (!parts.Props) {
        return;
    }
    const engine::Transform& props = parts.Props->GetTransform();
    if (engine::Transform* raycast = props.Find(RAYCAST_CAMERA)) {
        parts.RaycastCamera = raycast->GetComponent<engine::Camera>();
    }
    if (engine::Transform* joint = props.Find(CONNECTOR_JOINT)) {
        parts.ConnectorJoint = joint->GetComponent<engine::ConfigurableJoint>();
    }
}

}  // namespace

void CatStage::LoadPhysicsSettings() {
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (!assets) {
        engine::Log::Warning("CatStage: no assets, physics settings not loaded");
        return;
    }
    const auto file = assets->ContentRoot() / "configs" / "PhysicsSettings.json";
    try {
        // A missing file does not throw at this point: the stream merely fails and the text stays
        // empty, so any error has to come from parsing that empty text.
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        engine::Physics::LoadSettings(engine::JsonValue::Parse(text.str()));
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "CatStage: PhysicsSettings.json");
    }
}

// Each call creates new objects without looking for an existing stage. The order matters at the
// end: the camera object must exist before PlaceProps can hang the overlay under it, and Camera
// and Props must be set before FindProps reads them.
CatStage::Parts CatStage::Build() {
    Parts parts;
    engine::GameObject& light = engine::GameObject::Create(LIGHT);
    light.GetTransform().SetEulerAngles({40, 30, 0});
    parts.Light = &light.AddComponent<engine::Light>();
    parts.Light->SetColor(engine::Color(1, 1, 1, 1));
    // The colour is given as serialized data, so the key has to match the listener's field name.
    engine::JsonCodec::FromJson(
        engine::JsonValue::Parse(R"({"_color": {"r": 0.92, "g": 0.08, "b": 0.06, "a": 1}})"),
        light.AddComponent<CameraRelated::PropsInteraction::FireAlarmLightListener>());
    engine::RenderSettings::SetAmbientLight(engine::Color(0.35f, 0.35f, 0.38f, 1));

    engine::GameObject& rig = engine::GameObject::Create("CameraRig");
    // The resting pose belongs to the rig and the camera is its child, so moving the camera
    // locally leaves the rest position intact. With the constants given, the rig looks level along
    // z from 7.5 units away.
    rig.GetTransform().SetPosition(CAMERA_POSITION);
    rig.GetTransform().LookAt(CAMERA_LOOK_AT);
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera", &rig.GetTransform());
    // Find gets this camera back through Camera::Main().
    cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    parts.Camera = &cameraObject.AddComponent<engine::Camera>();
    // Taken as a vertical angle, 80 degrees at 7.5 units spans 2 * 7.5 * tan(40) = 12.6 units in
    // height; a 9:16 portrait view then sees about 7.1 units across.
    parts.Camera->SetFieldOfView(CAMERA_FIELD_OF_VIEW);
    parts.Camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    parts.Camera->SetBackgroundColor(engine::Color(0.62f, 0.8f, 0.95f, 1));
    parts.Shaker = &cameraObject.AddComponent<Utils::CameraShake::Shaker>();
    engine::JsonCodec::FromJson(
        engine::JsonValue::Parse(R"({"_shakeDuration": 0.3, "_strength": 0.12, "_vibrato": 14})"),
        *parts.Shaker);
    // Coasting after a scroll dies down over 0.6 s.
    engine::JsonCodec::FromJson(engine::JsonValue::Parse(R"({"_dampingDurationMultiplier": 1.6667,
        "_dampingAnimationCurve": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
                                   {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]})"),
                                cameraObject.AddComponent<CameraRelated::CameraDamping>());
    parts.Props = PlaceProps(cameraObject.GetTransform());
    FindProps(parts);
    return parts;
}

// Each part is looked up on its own, so a scene with only some of them gives a partly filled
// result.
CatStage::Parts CatStage::Find() {
    Parts parts;
    parts.Camera = engine::Camera::Main();
    parts.Shaker = parts.Camera ? parts.Camera->GetComponent<Utils::CameraShake::Shaker>() : nullptr;
    if (engine::GameObject* light = engine::GameObject::Find(LIGHT)) {
        parts.Light = light->GetComponent<engine::Light>();
    }
    parts.Props = engine::GameObject::Find(PROPS_ROOT);
    FindProps(parts);
    return parts;
}

}  // namespace game::Cat
