/*
 * Supplies the base's 64-bit conversions; a text outside the range, such as "9223372036854775808",
 * fails to parse and reads as 0.
 */
#include "game/Utils/Persistent/PersistentLongDictionary.h"

#include "game/Utils/Persistent/NumberText.h"

namespace game::Utils::Persistent {

std::int64_t PersistentLongDictionary::ConvertFromString(const std::string& text) const {
    return NumberText::ParseInt64(text).value_or(0);
}

std::string PersistentLongDictionary::ConvertToString(const std::int64_t& value) const {
    return std::to_string(value);
}

}  // namespace game::Utils::Persistent
