/*
 * Turns floating-point values into JSON number text and widens floats through their shortest
 * decimal form; both rely on std::to_chars choosing the fewest digits that read back unchanged.
 */
#include "engine/json/JsonNumber.h"

#include <charconv>
#include <cmath>

namespace engine {

void AppendJsonNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // 2.0 comes out as "2" and gains ".0", while "1e+300" is already marked as a float by its
    // exponent.
    if (text.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

std::string FormatJsonNumber(double value) {
    std::string out;
    AppendJsonNumber(out, value);
    return out;
}

double WidenFloat(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double wide = 0;
    std::from_chars(buffer, written.ptr, wide);
    return wide;
}

}  // namespace engine
