#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Template.h"
#include "engine/json/JsonValue.h"

namespace engine {

// Builds a Template from `content/templates/<key>.json`:
//
//     {"name": "Cat", "layer": "Cat", "tag": "Player", "active": true,
//      "position": {"x": 0, "y": 1, "z": 0}, "rotation": {"y": 90}, "scale": {"x": 2, "y": 2, "z": 2},
//      "components": [{"type": "CatView", "enabled": true,
//                      "fields": {"_speed": 2.5, "_mode": "Walk", "_mask": ["Default", "Cat"],
//                                 "_head": "Body/Head", "_body": {"ref": "Body", "component": "Rigidbody"},
//                                 "_hat": {"template": "PF_Hat"}}}],
//      "children": [{"name": "Body", ...}, {"template": "PF_Tail", "name": "Tail", "position": {...}}]}
//
// Positions are local, rotations Euler degrees, layers names or numbers. Components are created by
// class name (ComponentRegistry) and read through their Fields(): plain values, enums by name or number,
// lists, layer masks by layer names, records, and references: a path of child names from the root of
// the file the reference is written in ("" is that root), with an optional component class, or
// another template by key. Field keys are the fields' names, matched exactly; a key that no field takes
// is logged as a warning and ignored, and so is a hinted field whose final value breaks its hint
// (engine::Required, engine::Range). A child with "template" is that template's tree, with the listed
// overrides: name, layer, tag, active, position, rotation, scale, and the fields of its components:
//     {"template": "PF_Vase", "name": "Vase1",
//      "fields": {"BreakableObject": {"_id": "street/vase_01"}, "Lid/Hinge:HingeJoint": {"_limit": 30}}}
// A key is a component class on the nested root, or "<path of child names>:<class>" for one on a
// child object; the class must name one component of that object. References written in overrides are
// paths in the file that writes them.
// A component whose class derives from Transform replaces the object's Transform (keeping position,
// rotation and scale), at most one per object; a UI rect is
//     {"type": "RectTransform", "fields": {"_anchorMin": {"x": 0, "y": 0}, "_anchorMax": {"x": 1, "y": 1},
//      "_pivot": {"x": 0.5, "y": 0.5}, "_anchoredPosition": {"x": 0, "y": 0},
//      "_sizeDelta": {"x": 0, "y": 0}}}
// (raw values: the canvas places the rects when it refreshes).
//
// A file that names an unknown component or layer, a reference that leads nowhere or a missing
// nested key fails with AssetError naming the file, the object path and the field; nothing is left
// behind.
class TemplateLoader {
public:
    // The parsed file of a key, and its path for messages; both throw AssetError.
    using JsonSource = std::function<const JsonValue&(std::string_view key)>;
    using FileName = std::function<std::string(std::string_view key)>;
    // A loaded template that a field refers to.
    using TemplateSource = std::function<std::shared_ptr<const Template>(std::string_view key)>;

    TemplateLoader(JsonSource json, FileName fileName, TemplateSource templates);

    std::shared_ptr<Template> Load(std::string_view key);

private:
    JsonSource _json;
    FileName _fileName;
    TemplateSource _templates;
};

}  // namespace engine
