/*
 * Supplies the base's float conversions, parsing and formatting at 32-bit precision so that 0.1f
 * is stored as "0.1" and reads back exactly.
 */
#include "game/Utils/Persistent/PersistentFloatDictionary.h"

#include "game/Utils/Persistent/NumberText.h"

namespace game::Utils::Persistent {

float PersistentFloatDictionary::ConvertFromString(const std::string& text) const {
    return NumberText::ParseFloat(text).value_or(0.0f);
}

std::string PersistentFloatDictionary::ConvertToString(const float& value) const {
    return NumberText::Format(value);
}

}  // namespace game::Utils::Persistent
