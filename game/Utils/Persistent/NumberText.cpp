/*
 * Converts between numbers and text independently of the locale, using std::from_chars and
 * std::to_chars. Parsing first trims and normalises the text, then requires the conversion to
 * consume all of it; empty, malformed or out-of-range input gives nullopt.
 */
#include "game/Utils/Persistent/NumberText.h"

#include <charconv>
#include <system_error>

namespace game::Utils::Persistent {

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The number text without a leading '+', and with a lone decimal comma turned into a point.
std::string Normalised(std::string_view text) {
    std::string result(Trim(text));
    // from_chars rejects a leading '+', so it is removed: "+5" becomes "5". In "+-5" it is kept,
    // so that the text fails instead of reading as -5.
    if (result.size() > 1 && result.front() == '+' && result[1] != '-' && result[1] != '+') {
        result.erase(0, 1);
    }
    return result;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
    std::string normalised = Normalised(text);
    if (normalised.find('.') == std::string::npos) {
        const auto comma = normalised.find(',');
        // Only a single comma is converted: "1,5" reads as 1.5 and "1,234" as 1.234. "1,234,567"
        // and "1,234.5" keep their commas and are rejected.
        if (comma != std::string::npos && normalised.find(',', comma + 1) == std::string::npos) {
            normalised[comma] = '.';
        }
    }
    if (normalised.empty()) {
        return std::nullopt;
    }
    F value{};
    const char* end = normalised.data() + normalised.size();
    const auto [ptr, error] = std::from_chars(normalised.data(), end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

template <class F>
std::string FormatFloating(F value) {
    char buffer[64];
    // Without a precision argument, to_chars writes the shortest text that restores the exact
    // value.
    const auto [ptr, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (error != std::errc()) {
        return "0";
    }
    return std::string(buffer, ptr);
}

}  // namespace

std::optional<std::int64_t> NumberText::ParseInt64(std::string_view text) {
    const std::string normalised = Normalised(text);
    if (normalised.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = normalised.data() + normalised.size();
    const auto [ptr, error] = std::from_chars(normalised.data(), end, value);
    // Checking ptr rejects trailing characters: "1.5" stops at the point and "12abc" at the 'a'.
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

std::string NumberText::Format(float value) {
    return FormatFloating(value);
}

std::string NumberText::Format(double value) {
    return FormatFloating(value);
}

}  // namespace game::Utils::Persistent
