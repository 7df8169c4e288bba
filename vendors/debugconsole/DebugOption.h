#pragma once

#include <functional>
#include <string>

namespace vendors::debugconsole {

enum class OptionKind { Bool, Int, Text, Button };

// One member of an option container, as the console shows it.
struct DebugOption {
    std::string Category;
    std::string Name;
    OptionKind Kind = OptionKind::Button;
    std::function<bool()> GetBool;
    std::function<void(bool)> SetBool;
    std::function<int()> GetInt;
    std::function<void(int)> SetInt;
    std::function<std::string()> GetText;
    std::function<void(std::string)> SetText;
    std::function<void()> Press;

    // The value as the console prints it: "True"/"False", the number, the text, or "" for a button.
    std::string ValueText() const;
};

}  // namespace vendors::debugconsole
