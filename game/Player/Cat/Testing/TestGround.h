/*
 * Builds a small scene from one JSON text: the text is parsed, turned into a template by a loader
 * whose callbacks are given here, and instantiated under the caller's parent through the current
 * Assets. Nothing is cached, so a second call parses the text again and adds a second ground. The
 * objects and their components are plain data, so a change to the scene is a change to the text,
 * which the compiler does not check.
 */
#pragma once

// The ground of the cat's test scenes, which no location stands on: a floor and a back wall (the
// environment), two loose crates, a clickable lamp, a carriable bottle and a customisation item, placed
// under `parent`. Included by tests only.

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonValue.h"

namespace game::Cat::Testing {

// Positions and scales belong together, so that the loose things start out resting on the floor.
// With a unit cube the floor's top is at -0.5 + 1 / 2 = 0, and a crate 0.4 high is centred at 0.2.
// The bottle's capsule is 2 high before the scale of 0.3, so half of it is 0.3, which is its y.
// When a scale changes, the y has to follow.
inline constexpr const char* TEST_GROUND_JSON =
    R"JSON({"name": "TestGround", "children": [{"name": "Floor", "position": {"x": 0, "y": -0.5, "z": -4}, "scale": {"x": 24, "y": 1, "z": 16}, "components": [{"type": "MeshFilter", "fields": {"_mesh": "Cube"}}, {"type": "MeshRenderer", "fields": {"_color": {"r": 0.55, "g": 0.6, "b": 0.5, "a": 1}}}, {"type": "BoxCollider"}], "layer": "EnvironmentCollider"}, {"name": "BackWall", "position": {"x": 0, "y": 5.5, "z": 2.5}, "scale": {"x": 24, "y": 12, "z": 0.2}, "components": [{"type": "MeshFilter", "fields": {"_mesh": "Cube"}}, {"type": "MeshRenderer", "fields": {"_color": {"r": 0.75, "g": 0.78, "b": 0.85, "a": 1}}}, {"type": "BoxCollider"}], "layer": "EnvironmentCollider"}, {"name": "CrateLeft", "position": {"x": -1.4, "y": 0.2, "z": 0}, "scale": {"x": 0.4, "y": 0.4, "z": 0.4}, "components": [{"type": "MeshFilter", "fields": {"_mesh": "Cube"}}, {"type": "MeshRenderer", "fields": {"_color": {"r": 0.7, "g": 0.5, "b": 0.25, "a": 1}}}, {"type": "BoxCollider"}, {"type": "Rigidbody"}]}, {"name": "CrateRight", "position": {"x": 1.6, "y": 0.2, "z": 0}, "scale": {"x": 0.4, "y": 0.4, "z": 0.4}, "components": [{"type": "MeshFilter", "fields": {"_mesh": "Cube"}}, {"type": "MeshRenderer", "fields": {"_color": {"r": 0.3, "g": 0.45, "b": 0.75, "a": 1}}}, {"type": "BoxCollider"}, {"type": "Rigidbody"}]}, {"name": "Lamp", "position": {"x": -1.0, "y": 2.2, "z": 0.5}, "scale": {"x": 0.35, "y": 0.35, "z": 0.35}, "components": [{"type": "MeshFilter", "fields": {"_mesh": "Sphere"}}, {"type": "MeshRenderer", "fields": {"_color": {"r": 0.95, "g": 0.85, "b": 0.3, "a": 1}}}, {"type": "SphereCollider"}, {"type": "ClickableObject"}, {"type": "ClickColorToggle", "fields": {"_otherColor": {"r": 0.3, "g": 0.3, "b": 0.35, "a": 1}}}]}, {"name": "Bottle", "layer": "Dragable", "position": {"x": -3.0, "y": 0.3, "z": 0}, "scale": {"x": 0.2, "y": 0.3, "z": 0.2}, "components": [{"type": "MeshFilter", "fields": {"_mesh": "Cylinder"}}, {"type": "MeshRenderer", "fields": {"_color": {"r": 0.3, "g": 0.7, "b": 0.45, "a": 1}}}, {"type": "CapsuleCollider", "fields": {"_radius": 0.5, "_height": 2}}, {"type": "Rigidbody", "fields": {"_mass": 0.5}}, {"type": "FreezeRotationObject", "fields": {"_useCurrentRotation": false, "_dragRotation": {"x": 0, "y": 0, "z": 0}}}, {"type": "StatableObject", "fields": {"_objectType": "Green_bottle", "_id": "stage/bottle"}}, {"type": "InteractableFinder", "fields": {"_sphereRadius": 0.3}}]}, {"name": "Hat", "position": {"x": 3.2, "y": 0.15, "z": 0}, "scale": {"x": 0.35, "y": 0.3, "z": 0.35}, "components": [{"type": "MeshFilter", "fields": {"_mesh": "Cube"}}, {"type": "MeshRenderer", "fields": {"_color": {"r": 0.8, "g": 0.2, "b": 0.3, "a": 1}}}, {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"_mass": 0.3}}, {"type": "CustomizationItem", "fields": {"_itemType": "Cap"}}]}]})JSON";

inline engine::GameObject& PlaceTestGround(engine::Transform* parent) {
    const engine::JsonValue json = engine::JsonValue::Parse(TEST_GROUND_JSON);
    // The key is ignored: whatever name is asked for yields this one JSON. The explicit return
    // type hands out a reference instead of a copy, and json is declared before the loader so that
    // it outlives it.
    engine::TemplateLoader loader([&json](std::string_view) -> const engine::JsonValue& { return json; },
                                  [](std::string_view key) { return std::string(key); },
                                  [](std::string_view key) -> std::shared_ptr<const engine::Template> {
                                      // Needs a current Assets at the time of the call, as does
                                      // the instantiation below.
                                      return engine::Assets::Current().LoadTemplate(key);
                                  });
    const std::shared_ptr<engine::Template> ground = loader.Load("TestGround");
    engine::InstantiateParams params;
    params.parent = parent;
    return engine::Assets::Current().Instantiate(ground, params);
}

}  // namespace game::Cat::Testing
