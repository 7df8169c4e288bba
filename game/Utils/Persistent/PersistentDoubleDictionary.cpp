/*
 * Supplies the conversions that the text-stored base calls; it handles absent and empty texts
 * itself, so 0.0 here stands for unparsable text alone.
 */
#include "game/Utils/Persistent/PersistentDoubleDictionary.h"

#include "game/Utils/Persistent/NumberText.h"

namespace game::Utils::Persistent {

double PersistentDoubleDictionary::ConvertFromString(const std::string& text) const {
    return NumberText::ParseDouble(text).value_or(0.0);
}

std::string PersistentDoubleDictionary::ConvertToString(const double& value) const {
    return NumberText::Format(value);
}

}  // namespace game::Utils::Persistent
