#pragma once

namespace engine {

// RGBA32: 8-bit red, green, blue, alpha. Alpha8: coverage only (drawn as white with that alpha).
enum class TextureFormat { RGBA32, Alpha8 };

}  // namespace engine
