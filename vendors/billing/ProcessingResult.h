#pragma once

#include "engine/json/EnumNames.h"

namespace vendors::billing {

// The listener's answer to a delivered purchase: finished, or to be confirmed later.
enum class ProcessingResult { Complete = 0, Pending = 1 };
ENGINE_ENUM_NAMES(ProcessingResult, Complete, Pending);

}  // namespace vendors::billing
