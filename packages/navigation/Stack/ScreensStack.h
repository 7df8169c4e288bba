#pragma once

#include <cstddef>
#include <vector>

#include "packages/navigation/Stack/StackScreen.h"

#include "packages/navigation/Stack/ScreensStackItem.h"

namespace game::Navigation::Stack {

// The screens of a stack navigator, last pushed on top.
class ScreensStack {
public:
    std::size_t Count() const noexcept { return _stack.size(); }
    // The top entry, or null when empty.
    const ScreensStackItem* Current() const noexcept { return _stack.empty() ? nullptr : &_stack.back(); }
    void Push(StackScreen& screen);
    // Throws std::logic_error when empty. Null for a screen destroyed meanwhile.
    StackScreen* Pop();
    // The screens of all entries, top first (null for destroyed ones); the stack is empty afterwards.
    std::vector<StackScreen*> Reset();

private:
    std::vector<ScreensStackItem> _stack;
};

}  // namespace game::Navigation::Stack
