#pragma once

#include <string>

#include "engine/json/JsonValue.h"

namespace engine {

// The text form of a JSON value where a value is handed on as text (configuration defaults, feature
// values): a string as it is, a number in the shared number text (JsonNumber.h), a boolean "True" or
// "False", null as empty text, an array or object as JSON indented by two spaces.
std::string JsonText(const JsonValue& value);

}  // namespace engine
