#pragma once

#include <functional>

namespace engine {

class Runtime;

// Runs `hook` at the end of the runtime's Shutdown (also run by its destructor), once every object is
// destroyed, in the order the hooks were added.
void AddShutdownHook(Runtime& runtime, std::function<void()> hook);

// Runs `hook` at the start of the runtime's Shutdown, before any object is destroyed, in the order the
// hooks were added: the task scheduler cancels its pending waits and the tween manager ends its tweens
// there, so that the routines unwind while the objects and services they use still exist.
void AddShutdownStartHook(Runtime& runtime, std::function<void()> hook);

}  // namespace engine
