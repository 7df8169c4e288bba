/*
 * Turns an option's current value into display text by calling the getter for its kind afresh each
 * time; a missing getter gives "False", "0" or empty text.
 */
#include "vendors/debugconsole/DebugOption.h"

namespace vendors::debugconsole {

std::string DebugOption::ValueText() const {
    switch (Kind) {
        case OptionKind::Bool:
            return GetBool && GetBool() ? "True" : "False";
        case OptionKind::Int:
            return GetInt ? std::to_string(GetInt()) : "0";
        case OptionKind::Text:
            return GetText ? GetText() : "";
        case OptionKind::Button:
            return "";
    }
    return "";
}

}  // namespace vendors::debugconsole
