#pragma once

#include <string>

#include <tsl/ordered_map.h>

#include "engine/json/JsonValue.h"

namespace game::Analytics {

// The parameters or options of an event: values of any JSON kind, in insertion order.
using EventParameters = tsl::ordered_map<std::string, engine::JsonValue>;

}  // namespace game::Analytics
