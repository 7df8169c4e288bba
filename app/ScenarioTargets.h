#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace app::scenario {

// Finds what a scenario names and where it is on the screen.
//
// A target is a path of object names separated by "/": each name matches an active object below the
// previous one at any depth (the first at any depth in the loaded scenes, or a root with a leading "/").
// A name matches an object's name, or its name without a trailing "(Clone)"; a template's instance is
// named after the template ("PF_Trampoline") unless its template gives it a name. "[N]" after a name
// picks the N-th match (from 1) in hierarchy order, "[last]" the last one, else the first is taken.
class Targets {
public:
    // The first active object the path names, or nullptr.
    static engine::GameObject* Find(std::string_view path);
    // Empty when the path is well formed, else why not.
    static std::string CheckPath(std::string_view path);

    // Where a tap on the object lands: the centre of a UI element's box (through its canvas's camera for a
    // world-space canvas); else the centre of the object's colliders (its own, else its subtree's), else of
    // its renderers, else its position, through the main camera. Nullopt when there is no camera or the
    // point is behind it.
    static std::optional<engine::Vector2> ScreenPoint(const engine::GameObject& object);

    // A press at `point` reaches the object: for a UI element, the front-most UI hit there is the object
    // or inside it; for a world object, no UI covers the point and the main camera's click ray hits a
    // collider of the object or inside it first. The point is on the screen.
    static bool Reaches(const engine::GameObject& object, const engine::Vector2& point);

    // What a press at `point` meets first, for messages: "UI Canvas/Panel", "the world's Street/Crate",
    // "nothing" or "off the screen".
    static std::string Hit(const engine::Vector2& point);
    // "Parent/Child/Name" of the object, from its root.
    static std::string PathOf(const engine::GameObject& object);
    // The text the object's own UI text shows; nullopt without one.
    static std::optional<std::string> ShownText(const engine::GameObject& object);

    // The active objects below `root` (every scene without one), one a line, indented by depth, with the
    // screen point of the UI elements and of the objects with colliders, and "clickable" where a tap there
    // reaches them.
    static std::string Dump(const engine::GameObject* root);
};

}  // namespace app::scenario
