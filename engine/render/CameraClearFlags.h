#pragma once

namespace engine {

// What a camera clears before it draws.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

}  // namespace engine
