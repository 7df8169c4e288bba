/*
 * Clones a game object tree in two passes. The first builds the nodes and component instances and
 * records each original with its copy in a CloneMap; the second fills the component fields through
 * CopyTo. Because the map is complete by then, a reference to an object built later can be
 * remapped too. The root starts dormant and is awakened last, after naming, placement and the
 * beforeAwake hook. The short overloads only fill InstantiateParams and forward.
 */
#include "engine/core/Instantiate.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"

namespace engine {

namespace {

using Pairs = std::vector<std::pair<const Component*, Component*>>;

// Builds one node, then recurses into its children. A null parent marks the root of the copy. The
// map receives objects, transforms and components alike, while pairs holds only the components
// that still need CopyTo.
GameObject& CopyNode(const GameObject& original, Transform* parent, CloneMap& map, Pairs& pairs) {
    GameObject& copy =
        parent ? GameObject::Create(original.Name(), parent) : GameObject::CreateDormant(original.Name());
    copy.SetActive(original.ActiveSelf());
    copy.SetLayer(original.Layer());
    copy.SetTag(original.Tag());
    const Transform& from = original.GetTransform();
    Transform* toPtr = &copy.GetTransform();
    if (from.GetTypeName() != TypeName<Transform>()) {
        // A derived transform (a UI rect) is made anew and copied like the other components.
        std::unique_ptr<Component> made;
        try {
            made = from.NewInstance();
        } catch (...) {
            Log::Exception(std::current_exception(), std::string(from.GetTypeName()) + ".NewInstance");
        }
        if (auto* derived = dynamic_cast<Transform*>(made.get())) {
            // Ownership moves to the Transform pointer only once the cast has succeeded; otherwise
            // made still owns the instance and frees it. The swap comes before map.Add and the
            // recursion, so both see the final transform.
            made.release();
            toPtr = &copy.ReplaceTransform(std::unique_ptr<Transform>(derived));
            pairs.emplace_back(&from, toPtr);
        } else {
            Log::Error("Instantiate: {0} on '{1}' cannot be copied (not registered); a Transform is used.",
                       from.GetTypeName(), original.Name());
        }
    }
    Transform& to = *toPtr;
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    map.Add(&original, &copy);
    map.Add(&from, &to);
    // Starts at 1 because the transform was handled above.
    for (std::size_t i = 1; i < original.ComponentCount(); ++i) {
        const Component& c = original.GetComponentAt(i);
        std::unique_ptr<Component> made;
        // A throwing NewInstance leaves made null, so it ends like an unregistered type: the
        // component is skipped and the rest of the tree is still copied.
        try {
            made = c.NewInstance();
        } catch (...) {
            Log::Exception(std::current_exception(), std::string(c.GetTypeName()) + ".NewInstance");
        }
        if (!made) {
            Log::Error("Instantiate: {0} on '{1}' cannot be copied (not registered); it is left out.",
                       c.GetTypeName(), original.Name());
            continue;
        }
        made->SetEnabled(c.Enabled());
        Component& added = copy.AddComponent(std::move(made));
        map.Add(&c, &added);
        pairs.emplace_back(&c, &added);
    }
    for (const Transform* child : from.Children())
        CopyNode(child->GetGameObject(), &to, map, pairs);
    return copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, const InstantiateParams& params) {
    CloneMap map;
    Pairs pairs;
    GameObject& root = CopyNode(original, nullptr, map, pairs);
    for (const auto& [from, to] : pairs) {
        // Caught per component, so one failing CopyTo does not stop the others; its component
        // stays in the copy.
        try {
            from->CopyTo(*to, map);
        } catch (...) {
            Log::Exception(std::current_exception(), std::string(from->GetTypeName()) + ".CopyTo");
        }
    }
    root.SetName(original.Name() + "(Clone)");

    Transform& t = root.GetTransform();
    const Transform& from = original.GetTransform();
    if (params.parent) {
        if (params.worldPositionStays) {
            // The root has no parent yet, so these local values are its world pose, which
            // SetParent then keeps. With the original at x = 1 and the parent at x = 10, the copy
            // stays at x = 1; without the flag it lands at 11.
            t.SetLocalPosition(from.Position());
            t.SetLocalRotation(from.Rotation());
            t.SetLocalScale(from.LossyScale());
        }
        t.SetParent(params.parent, params.worldPositionStays);
    } else {
        t.SetLocalPosition(from.Position());
        t.SetLocalRotation(from.Rotation());
    }
    // Applied after parenting, since the requested pose is in world space.
    if (params.position)
        t.SetPosition(*params.position);
    if (params.rotation)
        t.SetRotation(*params.rotation);

    if (params.beforeAwake)
        params.beforeAwake(root);
    root.Awaken();
    return root;
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    InstantiateParams params;
    params.parent = parent;
    params.worldPositionStays = worldPositionStays;
    return Instantiate(original, params);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    InstantiateParams params;
    params.parent = parent;
    params.position = position;
    params.rotation = rotation;
    return Instantiate(original, params);
}

}  // namespace engine
