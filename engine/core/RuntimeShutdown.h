#pragma once

#include <functional>

namespace engine {

class Runtime;

// Runs `hook` at the end of the runtime's Shutdown (also run by its destructor), once every object is
// destroyed, in the order the hooks were added; the task scheduler cancels the waits still pending there.
void AddShutdownHook(Runtime& runtime, std::function<void()> hook);

}  // namespace engine
