/*
 * Last in, first out storage of a navigator's screens, with the top at the back of the vector.
 */
#include "packages/navigation/Stack/ScreensStack.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Guid.h"

namespace game::Navigation::Stack {

void ScreensStack::Push(StackScreen& screen) {
    _stack.push_back(ScreensStackItem{engine::NewGuid(), &screen});
}

StackScreen* ScreensStack::Pop() {
    if (_stack.empty()) {
        throw std::logic_error("Stack empty.");
    }
    // Read before pop_back destroys the entry.
    StackScreen* screen = _stack.back().Screen.Get();
    _stack.pop_back();
    return screen;
}

std::vector<StackScreen*> ScreensStack::Reset() {
    // The stack is already empty while the screens are collected.
    std::vector<ScreensStackItem> removed = std::exchange(_stack, {});
    std::vector<StackScreen*> screens;
    screens.reserve(removed.size());
    // Walks backwards: pushed as A, B, the result is B, A.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        screens.push_back(it->Screen.Get());
    }
    return screens;
}

}  // namespace game::Navigation::Stack
