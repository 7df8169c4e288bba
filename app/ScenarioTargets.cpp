/*
 * Resolves a path of names to a live object, works out the screen point where a press on it lands,
 * and tells what that press meets first. Find splits the path and narrows the search segment by
 * segment, below the object found last. Reaches and Hit take a screen point and ask the UI first
 * and the main camera's physics ray second, so UI covers the world. Dump puts these together for a
 * whole hierarchy. Nothing is kept between calls, so an answer holds only for the scenes, cameras
 * and screen size of that moment.
 */
#include "app/ScenarioTargets.h"

#include <charconv>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app::scenario {

namespace {

using engine::GameObject;

// The index of "[last]".
constexpr int LAST = -1;

// Name is a view into the path given to Split, so a segment must not outlive that string. Index
// counts matches from 1, or is LAST.
struct Segment {
    std::string_view Name;
    int Index = 1;
};

// Empty on a bad path; `error` then says why.
std::vector<Segment> Split(std::string_view path, bool& fromRoot, std::string& error) {
    std::vector<Segment> segments;
    // Copied before the loop eats the front of `path`, so that the error can quote the path in
    // full, its leading slash included.
    const std::string whole(path);
    fromRoot = path.starts_with('/');
    if (fromRoot) {
        path.remove_prefix(1);
    }
    while (true) {
        const std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        Segment segment;
        if (name.ends_with(']')) {
            // For "A[12]" `open` is 1 and the size 5, so the digits are the 5 - 1 - 2 = 2
            // characters from position 2. A "]" with no "[" gives empty digits and ends in the
            // error below.
            const std::size_t open = name.rfind('[');
            const std::string_view digits = open == std::string_view::npos
                                                ? std::string_view()
                                                : name.substr(open + 1, name.size() - open - 2);
            int index = 0;
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // "last" is tested first because from_chars fails on it. The other tests refuse "[]",
            // "[2x]" (the parse stops before the end) and numbers too big for an int. `index < 1`
            // also keeps a written "[-1]" from passing as LAST.
            if (digits == "last") {
                index = LAST;
            } else if (digits.empty() || result.ec != std::errc() ||
                       result.ptr != digits.data() + digits.size() || index < 1) {
                error = "'" + std::string(name) + "': the index in [N] is a whole number from 1, or last";
                return {};
            }
            segment.Index = index;
            name = name.substr(0, open);
        }
        // Tested after the index is cut off, so "[2]" alone is refused as well as "A//B", "/" and
        // "A/".
        if (name.empty()) {
            error = "an empty name in the path '" + whole + "'";
            return {};
        }
        segment.Name = name;
        segments.push_back(segment);
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return segments;
}

// The full name is compared first, so a path may also spell out "PF_Crate(Clone)". One suffix is
// removed, with the spaces before it: "A (Clone)" answers to "A", but "A(Clone)(Clone)" only to
// "A(Clone)" and its full name.
bool NameMatches(const GameObject& object, std::string_view name) {
    std::string_view own = object.Name();
    if (own == name) {
        return true;
    }
    constexpr std::string_view CLONE = "(Clone)";
    if (own.ends_with(CLONE)) {
        own.remove_suffix(CLONE.size());
        while (own.ends_with(' ')) {
            own.remove_suffix(1);
        }
        return own == name;
    }
    return false;
}

// Calls `visit` on the active objects below `transform` (not itself), depth first in sibling order,
// until it returns true.
bool VisitBelow(const engine::Transform& transform, const std::function<bool(GameObject&)>& visit) {
    for (engine::Transform* child : transform.Children()) {
        GameObject& object = child->GetGameObject();
        // Skipping here leaves out the whole subtree, not just this object.
        if (!object.ActiveInHierarchy()) {
            continue;
        }
        // The parent is visited before its children; the N in "[N]" counts in this order.
        if (visit(object) || VisitBelow(*child, visit)) {
            return true;
        }
    }
    return false;
}

// Calls `visit` on the active roots, scene after scene, until it returns true. It does not go
// below a root; callers that need the subtree descend themselves.
bool VisitRoots(const std::function<bool(GameObject&)>& visit) {
    for (std::size_t i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        for (GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
            if (root != nullptr && root->ActiveInHierarchy() && visit(*root)) {
                return true;
            }
        }
    }
    return false;
}

// The `segment`'s match below `scope` (anywhere with none; only the roots when `rootsOnly`).
GameObject* FindBelow(const engine::Transform* scope, const Segment& segment, bool rootsOnly) {
    // With matches a, b, c, "[2]" stops the walk at b, while "[last]" never stops it and
    // overwrites `found` until c is left. With "[4]" the count ends at 3 and `found` stays null.
    int seen = 0;
    GameObject* found = nullptr;
    const auto visit = [&](GameObject& object) {
        if (!NameMatches(object, segment.Name)) {
            return false;
        }
        if (segment.Index == LAST) {
            found = &object;
            return false;
        }
        if (++seen == segment.Index) {
            found = &object;
            return true;
        }
        return false;
    };
    if (scope != nullptr) {
        VisitBelow(*scope, visit);
    } else if (rootsOnly) {
        VisitRoots(visit);
    } else {
        // A root is tested before what lies below it, so it takes part in the count too.
        VisitRoots([&](GameObject& root) { return visit(root) || VisitBelow(root.GetTransform(), visit); });
    }
    return found;
}

bool IsInside(const GameObject& object, const GameObject& ancestor) {
    return &object == &ancestor || object.GetTransform().IsChildOf(ancestor.GetTransform());
}

// The object's rect when it sits under a canvas, else nullptr. This result decides whether the
// callers treat an object as UI or as part of the world.
const engine::ui::RectTransform* UiBox(const GameObject& object) {
    if (object.GetComponentInParent<engine::ui::Canvas>() == nullptr) {
        return nullptr;
    }
    return dynamic_cast<const engine::ui::RectTransform*>(&object.GetTransform());
}

std::optional<engine::Vector2> Project(const engine::Camera* camera, const engine::Vector3& world) {
    if (camera == nullptr) {
        return std::nullopt;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // z is the depth in front of the camera. Written as a negated comparison so that a NaN depth
    // is refused as well. The point returned may still lie outside the screen.
    if (!(screen.z > 0.0f)) {
        return std::nullopt;
    }
    return engine::Vector2(screen.x, screen.y);
}

// The union of the bounds of the enabled parts.
template <typename Part, typename BoundsOf>
std::optional<engine::Bounds> UnionOf(const std::vector<Part*>& parts, BoundsOf boundsOf) {
    std::optional<engine::Bounds> bounds;
    for (const Part* part : parts) {
        if (!part->Enabled()) {
            continue;
        }
        // The first enabled part starts the box, so no default box at some other place widens the
        // union. With no enabled part the result stays nullopt.
        if (bounds) {
            bounds->Encapsulate(boundsOf(*part));
        } else {
            bounds = boundsOf(*part);
        }
    }
    return bounds;
}

std::optional<engine::Bounds> ColliderBounds(const GameObject& object) {
    std::vector<engine::Collider*> colliders = object.GetComponents<engine::Collider>();
    // The subtree is asked only when the object has no collider component of its own. If it has
    // some and all are disabled, the result is nullopt.
    if (colliders.empty()) {
        colliders = object.GetComponentsInChildren<engine::Collider>();
    }
    return UnionOf(colliders, [](const engine::Collider& c) { return c.GetBounds(); });
}

std::optional<engine::Bounds> RendererBounds(const GameObject& object) {
    return UnionOf(object.GetComponentsInChildren<engine::Renderer>(),
                   [](const engine::Renderer& r) { return r.WorldBounds(); });
}

// The far edges are outside: on a screen 540 wide, x = 539.9 is on it and x = 540 is not.
bool OnScreen(const engine::Vector2& point) {
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(engine::Screen::Width()) &&
           point.y < static_cast<float>(engine::Screen::Height());
}

}  // namespace

std::string Targets::CheckPath(std::string_view path) {
    bool fromRoot = false;
    std::string error;
    Split(path, fromRoot, error);
    return error;
}

GameObject* Targets::Find(std::string_view path) {
    bool fromRoot = false;
    std::string error;
    const std::vector<Segment> segments = Split(path, fromRoot, error);
    if (segments.empty()) {
        return nullptr;
    }
    GameObject* found = FindBelow(nullptr, segments.front(), fromRoot);
    // The search never goes back: for "A/B" only the first A is looked into, even if a second A
    // holds a B. An index such as "A[2]/B" picks the other one.
    for (std::size_t i = 1; i < segments.size() && found != nullptr; ++i) {
        found = FindBelow(&found->GetTransform(), segments[i], false);
    }
    return found;
}

std::optional<engine::Vector2> Targets::ScreenPoint(const GameObject& object) {
    if (const engine::ui::RectTransform* box = UiBox(object)) {
        const auto corners = box->GetWorldCorners();
        // The mean of two opposite corners is the centre even when the box is rotated, and does
        // not depend on its pivot.
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        // UiBox gave a box only because this same lookup found a canvas, so the result is not null
        // here. The root canvas settles the render mode for canvases nested in it.
        engine::ui::Canvas& canvas = object.GetComponentInParent<engine::ui::Canvas>()->RootCanvas();
        if (canvas.RenderMode() != engine::ui::CanvasRenderMode::WorldSpace) {
            // Outside world space the corners are taken as screen pixels, with no projection.
            return engine::Vector2(centre.x, centre.y);
        }
        return Project(canvas.WorldCamera() ? canvas.WorldCamera() : engine::Camera::Main(), centre);
    }
    std::optional<engine::Bounds> bounds = ColliderBounds(object);
    if (!bounds) {
        bounds = RendererBounds(object);
    }
    return Project(engine::Camera::Main(), bounds ? bounds->center : object.GetTransform().Position());
}

bool Targets::Reaches(const GameObject& object, const engine::Vector2& point) {
    if (!OnScreen(point)) {
        return false;
    }
    std::vector<engine::ui::RaycastResult> hits;
    engine::ui::EventSystem::RaycastAllAt(point, hits);
    if (UiBox(object) != nullptr) {
        return !hits.empty() && hits.front().Object != nullptr && IsInside(*hits.front().Object, object);
    }
    const engine::Camera* camera = engine::Camera::Main();
    // Any UI hit, whatever it belongs to, covers a world object.
    if (!hits.empty() || camera == nullptr) {
        return false;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0.0f)), &hit)) {
        return false;
    }
    const GameObject* struck = hit.GetGameObject();
    // The collider struck may sit on a child, which counts as the object itself.
    return struck != nullptr && IsInside(*struck, object);
}

std::optional<std::string> Targets::ShownText(const GameObject& object) {
    const auto* text = object.GetComponent<engine::ui::Text>();
    return text ? std::optional<std::string>(text->GetText()) : std::nullopt;
}

// Names are taken as they are, without indexes, so for one of several siblings with the same name
// Find may return another of them.
std::string Targets::PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* parent = object.GetTransform().Parent(); parent != nullptr;
         parent = parent->Parent()) {
        path = parent->GetGameObject().Name() + "/" + path;
    }
    return path;
}

std::string Targets::Hit(const engine::Vector2& point) {
    if (!OnScreen(point)) {
        return "off the screen";
    }
    std::vector<engine::ui::RaycastResult> hits;
    engine::ui::EventSystem::RaycastAllAt(point, hits);
    if (!hits.empty() && hits.front().Object != nullptr) {
        return "UI " + PathOf(*hits.front().Object);
    }
    const engine::Camera* camera = engine::Camera::Main();
    engine::RaycastHit hit;
    if (camera != nullptr &&
        engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0.0f)), &hit) &&
        hit.GetGameObject() != nullptr) {
        return "the world's " + PathOf(*hit.GetGameObject());
    }
    return "nothing";
}

std::string Targets::Dump(const GameObject* root) {
    std::ostringstream out;
    // A std::function, since the lambda calls itself by name and so needs a declared type.
    const std::function<void(const GameObject&, int)> write = [&](const GameObject& object, int depth) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.Name();
        // Objects with neither a UI box nor a collider are listed without a point, although
        // ScreenPoint could give one from their renderers or position.
        const bool placed = UiBox(object) != nullptr || ColliderBounds(object).has_value();
        if (placed) {
            if (const auto point = ScreenPoint(object)) {
                out << "  @" << static_cast<int>(point->x) << "," << static_cast<int>(point->y);
                if (Reaches(object, *point)) {
                    out << " clickable";
                }
            }
        }
        out << "\n";
        for (const engine::Transform* child : object.GetTransform().Children()) {
            // Only children are filtered, so a `root` passed in is written even when it is
            // inactive.
            if (child->GetGameObject().ActiveInHierarchy()) {
                write(child->GetGameObject(), depth + 1);
            }
        }
    };
    if (root != nullptr) {
        write(*root, 0);
    } else {
        VisitRoots([&](GameObject& object) {
            write(object, 0);
            // Returning true would end the walk after the first root.
            return false;
        });
    }
    return out.str();
}

}  // namespace app::scenario
