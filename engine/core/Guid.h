#pragma once

#include <string>

namespace engine {

// Random (version 4) GUID text, lower case: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
// Uses its own generator, so it does not disturb Random's sequence.
std::string NewGuid();

}  // namespace engine
