#pragma once

namespace engine {

// Built-in meshes, sized like the engine's: unit cube, sphere of diameter 1, capsule 2 high and
// 1 wide, cylinder 2 high and 1 wide, plane 10 x 10 facing up, quad 1 x 1 facing -z.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

}  // namespace engine
