#pragma once

#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace game::Analytics {

// The text of a parameter value: texts unchanged, numbers in their usual form, booleans "True"/"False",
// null as "", records and lists as compact JSON.
std::string ValueText(const engine::JsonValue& value);

// The text of a parameter for a log line: ValueText, except that purchase secrets (members such as
// "order_id", "purchase_token", "receipt", any letter case) show only "***" and their last characters.
std::string LogValueText(std::string_view key, const engine::JsonValue& value);

}  // namespace game::Analytics
