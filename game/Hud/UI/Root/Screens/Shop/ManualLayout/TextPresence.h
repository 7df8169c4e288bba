#pragma once

#include <string_view>

namespace game::UI::Root::Screens::Shop::ManualLayout {

// True when `text` holds more than white space.
inline bool HasVisibleText(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
            return true;
        }
    }
    return false;
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
