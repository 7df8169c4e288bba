#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::Utils::Persistent {

// The invariant number texts of the text-stored dictionaries. Parsing ignores surrounding blanks and
// accepts a leading sign; the whole text must be the number. A float text written with a decimal comma
// (and no point) reads as if it had a point.
class NumberText {
public:
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    // The shortest text that reads back as the same value ("0.1", "-2", "1e+20", "inf", "nan").
    static std::string Format(float value);
    static std::string Format(double value);
};

}  // namespace game::Utils::Persistent
