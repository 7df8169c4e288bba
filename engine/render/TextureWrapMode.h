#pragma once

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };

}  // namespace engine
