/*
 * Gathers options in a list while a container describes itself. The container chains one call per
 * option, and whoever passed the builder in then collects the list with Take.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vendors/debugconsole/DebugOption.h"

namespace vendors::debugconsole {

// Collects the members an option container offers.
class OptionBuilder {
public:
    OptionBuilder& Bool(std::string category, std::string name, std::function<bool()> get,
                        std::function<void(bool)> set);
    OptionBuilder& Int(std::string category, std::string name, std::function<int()> get,
                       std::function<void(int)> set);
    OptionBuilder& Text(std::string category, std::string name, std::function<std::string()> get,
                        std::function<void(std::string)> set);
    OptionBuilder& Button(std::string category, std::string name, std::function<void()> press);

    // Moves the list out and leaves the builder empty, so call it once, after the container has
    // finished describing.
    std::vector<DebugOption> Take() { return std::move(_options); }

private:
    std::vector<DebugOption> _options;
};

}  // namespace vendors::debugconsole
