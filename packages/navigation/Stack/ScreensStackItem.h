#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace game::Navigation::Stack {

class StackScreen;

struct ScreensStackItem {
    std::string Key;
    // Reads null once the screen was destroyed.
    engine::Ref<StackScreen> Screen;
};

}  // namespace game::Navigation::Stack
