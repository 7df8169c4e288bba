#pragma once

namespace engine {

// How unlit geometry combines with what is drawn: alpha blending or adding light.
enum class BlendMode { Alpha, Additive };

}  // namespace engine
