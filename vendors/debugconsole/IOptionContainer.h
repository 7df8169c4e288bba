#pragma once

#include "vendors/debugconsole/OptionBuilder.h"

namespace vendors::debugconsole {

// An object whose members the console lists, grouped by category.
class IOptionContainer {
public:
    virtual ~IOptionContainer() = default;
    virtual void DescribeOptions(OptionBuilder& options) = 0;
};

}  // namespace vendors::debugconsole
