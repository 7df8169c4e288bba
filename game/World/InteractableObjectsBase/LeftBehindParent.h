#pragma once

namespace engine {
class Transform;
}

namespace game::InteractableObjectsBase {

// Where what an object leaves behind (its coal, its puddle) is placed: the root of the tree the object lies
// in, its location, so that it goes when the location is unloaded; null for an object at the scene's root.
engine::Transform* LeftBehindParent(engine::Transform& object);

}  // namespace game::InteractableObjectsBase
