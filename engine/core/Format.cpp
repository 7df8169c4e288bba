/*
 * Turns a composite format string and type-tagged arguments into text. FormatImpl scans the format
 * once, passes each brace item to ParseItem for its index, alignment and spec, has Render produce
 * the text, and pads that last. Render chooses between exact integer text, General, Fixed with
 * optional Group, and Custom for patterns. The functions share no state, and a malformed item is
 * copied through instead of raising an error.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::detail {

namespace {

// Compares with the ASCII range directly, so a negative char from non-ASCII text is simply not a
// digit; std::isdigit is undefined for such values.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Expects a non-finite value. NaN must be tested first: it compares false with 0 and would
// otherwise come out as "Infinity".
std::string Special(double v) {
    if (std::isnan(v))
        return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// General format with `precision` significant digits, trailing zeros trimmed.
std::string General(double v, int precision) {
    if (!std::isfinite(v))
        return Special(v);
    // Negative zero also compares equal to 0, so it loses its sign here.
    if (v == 0)
        return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
    std::string s(buf);
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    const std::size_t e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    // Keeping only digits drops the decimal separator. For 123456.7f at precision 7,
    // "1.234567e+05" leaves "1234567" and exponent 5.
    for (std::size_t i = 0; i < e; ++i) {
        if (IsDigit(s[i]))
            digits += s[i];
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = negative ? "-" : "";
    // Plain notation covers exponents from -4 to precision - 1. At precision 7, 0.0001 stays plain
    // while 1e7 becomes "1E+07".
    if (exponent > -5 && exponent < precision) {
        if (exponent < 0) {
            out += "0.";
            // An exponent of -4 needs three zeros after the point before the first digit: 0.00012
            // has digits "12" and gives "0.00012".
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
            // Trimming may have removed zeros that belong to the integer part. For 100 the digits
            // are "1" and intDigits is 3, so two zeros go back on.
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, intDigits);
                out += '.';
                out += digits.substr(intDigits);
            }
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        char exp[16];
        // The sign is written separately, hence the absolute value; the exponent has at least two
        // digits.
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    }
    return out;
}

std::string Fixed(double v, int decimals) {
    if (!std::isfinite(v))
        return Special(v);
    // Midpoints round away from zero (printf would round them to even).
    if (decimals <= 15) {
        // For 0.25 with one decimal, scaled is 2.5, which rounds to 3 and gives 0.3; printf alone
        // would print 0.2.
        const double scale = std::pow(10.0, decimals);
        const double scaled = v * scale;
        // Doubles from 2^52 upward have no fraction left to round, so beyond this limit scaling
        // and dividing back could only add error. An infinite product is turned away here too.
        if (std::fabs(scaled) < 9e15)
            v = std::round(scaled) / scale;
    }
    // A two-digit count fits even for the largest double: sign, 309 integer digits, point and 99
    // decimals make 410 characters.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s(buf);
    // "-0.00" -> "0.00"
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

// Inserts ',' every three digits of the integer part of a plain number text.
std::string Group(const std::string& number) {
    // The sign stays out of the digit count; otherwise "-123456" would become "-,123,456".
    std::size_t start = number[0] == '-' ? 1 : 0;
    std::size_t end = number.find('.');
    if (end == std::string::npos)
        end = number.size();
    std::string out = number.substr(0, start);
    const std::size_t len = end - start;
    for (std::size_t i = 0; i < len; ++i) {
        // A comma goes before a digit when a multiple of three digits remains. For "1234567" that
        // is at i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (len - i) % 3 == 0)
            out += ',';
        out += number[start + i];
    }
    out += number.substr(end);
    return out;
}

bool IsPlaceholder(char c) {
    return c == '0' || c == '#' || c == '.' || c == ',';
}

// Custom numeric pattern made of '0', '#', '.', ',' with an optional literal prefix and suffix.
std::string Custom(double v, std::string_view pattern) {
    if (!std::isfinite(v))
        return Special(v);
    // The body runs from the first placeholder to the last, and the text on either side is copied
    // literally. Other characters inside the body are passed over when digits are counted.
    std::size_t first = 0;
    while (first < pattern.size() && !IsPlaceholder(pattern[first]))
        ++first;
    std::size_t last = pattern.size();
    while (last > first && !IsPlaceholder(pattern[last - 1]))
        --last;
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view body = pattern.substr(first, last - first);
    const std::string_view suffix = pattern.substr(last);

    const std::size_t dot = body.find('.');
    const std::string_view intPart = body.substr(0, dot);
    const std::string_view fracPart =
        dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
    int minInt = 0;
    bool grouping = false;
    for (char c : intPart) {
        if (c == '0')
            ++minInt;
        if (c == ',')
            grouping = true;
    }
    // A '0' makes every decimal place up to it required, while '#' only raises the maximum. "0.0#"
    // gives minFrac 1 and maxFrac 2.
    int minFrac = 0;
    int maxFrac = 0;
    for (char c : fracPart) {
        if (c == '0') {
            ++maxFrac;
            minFrac = maxFrac;
        } else if (c == '#') {
            ++maxFrac;
        }
    }
    std::string s = Fixed(v, maxFrac);
    // The sign comes off first so that trimming, padding and grouping see digits only.
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    std::string intText = s.substr(0, s.find('.'));
    std::string fracText = maxFrac > 0 ? s.substr(s.find('.') + 1) : std::string{};
    // Drops optional zeros only: 2.5 under "0.##" goes from "50" to "5", while "0.00" keeps both
    // places.
    while (static_cast<int>(fracText.size()) > minFrac && fracText.back() == '0')
        fracText.pop_back();
    while (intText.size() > 1 && intText[0] == '0')
        intText.erase(0, 1);
    // Without a '0' before the point, a zero integer part disappears: 0.25 under "#.#" gives ".3".
    if (intText == "0" && minInt == 0)
        intText.clear();
    if (static_cast<int>(intText.size()) < minInt) {
        intText = std::string(static_cast<std::size_t>(minInt) - intText.size(), '0') + intText;
    }
    // Grouping follows padding so that added zeros are grouped too: 5 under "0,000" becomes
    // "0005", then "0,005".
    if (grouping && !intText.empty())
        intText = Group(intText);
    std::string out(prefix);
    if (negative && (intText.find_first_not_of("0,") != std::string::npos ||
                     fracText.find_first_not_of('0') != std::string::npos)) {
        out += '-';
    }
    out += intText;
    if (!fracText.empty()) {
        out += '.';
        out += fracText;
    }
    // A pattern of '#' alone leaves no digits for zero, so one '0' is written.
    if (out.size() == prefix.size())
        out += '0';
    out += suffix;
    return out;
}

// No digits means the fallback. More than two digits or a non-digit returns false, and the spec is
// then not treated as a standard one.
bool ParseCount(std::string_view digits, int fallback, int& out) {
    if (digits.empty()) {
        out = fallback;
        return true;
    }
    if (digits.size() > 2)
        return false;
    out = 0;
    for (char c : digits) {
        if (!IsDigit(c))
            return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// Valid only for Int and UInt; it avoids double, so all 64 bits are exact.
std::string IntegerText(const FormatArg& a) {
    return a.kind == FormatArg::Kind::Int ? std::to_string(a.i) : std::to_string(a.u);
}

// Bool and text ignore the spec. Numbers try a standard letter first, then a pattern, and fall
// back to their plain text.
std::string Render(const FormatArg& a, std::string_view spec) {
    using K = FormatArg::Kind;
    switch (a.kind) {
        case K::Bool:
            return a.b ? "True" : "False";
        case K::Text:
            return a.text;
        default:
            break;
    }
    const bool integer = a.kind == K::Int || a.kind == K::UInt;
    const double value = a.kind == K::Int    ? static_cast<double>(a.i)
                         : a.kind == K::UInt ? static_cast<double>(a.u)
                                             : a.d;
    auto plain = [&] {
        if (integer)
            return IntegerText(a);
        // Seven digits hide the noise of widening a float: 0.1f is about 0.10000000149 as a double
        // but prints as "0.1".
        return General(a.d, a.kind == K::Float ? 7 : 15);
    };
    if (spec.empty())
        return plain();
    const char kind = spec[0];
    int count = 0;
    // Both the letter and the rest of the spec must fit. A missing count arrives as -1, which each
    // letter below handles itself.
    const bool standard = std::string_view("DdFfNnGg").find(kind) != std::string_view::npos &&
                          ParseCount(spec.substr(1), -1, count);
    if (standard) {
        switch (kind) {
            case 'D':
            case 'd': {
                if (!integer)
                    return plain();
                const bool negative = a.kind == K::Int && a.i < 0;
                // Subtracting in unsigned arithmetic yields the magnitude of the smallest 64-bit
                // integer, whose negation would overflow the signed type.
                const unsigned long long magnitude =
                    a.kind == K::Int ? (negative ? 0ull - static_cast<unsigned long long>(a.i)
                                                 : static_cast<unsigned long long>(a.i))
                                     : a.u;
                std::string digits = std::to_string(magnitude);
                // Zeros are added before the sign, so -7 with D3 gives "-007". A count of -1 adds
                // none.
                if (static_cast<int>(digits.size()) < count) {
                    digits = std::string(static_cast<std::size_t>(count) - digits.size(), '0') + digits;
                }
                return (negative ? "-" : "") + digits;
            }
            case 'F':
            case 'f':
                return Fixed(value, count < 0 ? 2 : count);
            case 'N':
            case 'n':
                return Group(Fixed(value, count < 0 ? 2 : count));
            case 'G':
            case 'g':
                if (count <= 0)
                    return plain();
                // From 19 digits on, an integer keeps its exact text, since a double cannot carry
                // that many. Below that it is rounded: 1234 with G2 gives "1.2E+03".
                return integer && count >= 19 ? IntegerText(a) : General(value, count);
        }
    }
    if (spec.find_first_of("0#") != std::string_view::npos)
        return Custom(value, spec);
    return plain();
}

// Reads index, optional alignment and optional spec. On false the outputs may be half written and
// must not be used. The spec is a view into item, so it lives only as long as the format text.
bool ParseItem(std::string_view item, std::size_t& index, int& alignment, std::string_view& spec) {
    std::size_t p = 0;
    while (p < item.size() && item[p] == ' ')
        ++p;
    if (p == item.size() || !IsDigit(item[p]))
        return false;
    index = 0;
    while (p < item.size() && IsDigit(item[p])) {
        index = index * 10 + static_cast<std::size_t>(item[p] - '0');
        // Checking after each digit stops a long number before the index can overflow.
        if (index > 1000000)
            return false;
        ++p;
    }
    while (p < item.size() && item[p] == ' ')
        ++p;
    alignment = 0;
    if (p < item.size() && item[p] == ',') {
        ++p;
        while (p < item.size() && item[p] == ' ')
            ++p;
        bool negative = false;
        if (p < item.size() && item[p] == '-') {
            negative = true;
            ++p;
        }
        if (p == item.size() || !IsDigit(item[p]))
            return false;
        while (p < item.size() && IsDigit(item[p])) {
            alignment = alignment * 10 + (item[p] - '0');
            // Bounds the padding one item can request and keeps the int from overflowing.
            if (alignment > 10000)
                return false;
            ++p;
        }
        if (negative)
            alignment = -alignment;
        while (p < item.size() && item[p] == ' ')
            ++p;
    }
    spec = {};
    // Whatever is left must begin with ':'. Nothing after the colon gives an empty spec, so "{0:}"
    // acts like "{0}".
    if (p < item.size()) {
        if (item[p] != ':')
            return false;
        spec = item.substr(p + 1);
    }
    return true;
}

}  // namespace

std::string FormatArgText(const FormatArg& arg) {
    return Render(arg, {});
}

std::string FormatImpl(std::string_view format, const FormatArg* args, std::size_t count) {
    std::string out;
    out.reserve(format.size() + 16 * count);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            // The first '}' ends the item, so a spec cannot contain a brace.
            const std::size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos) {
                out.append(format.substr(i));
                break;
            }
            std::size_t index = 0;
            int alignment = 0;
            std::string_view spec;
            const std::string_view item = format.substr(i + 1, close - i - 1);
            // The index is compared only after a successful parse. With a count of 0 this test
            // holds for each item, so a null args is never read.
            if (!ParseItem(item, index, alignment, spec) || index >= count) {
                out.append(format.substr(i, close - i + 1));
            } else {
                std::string text = Render(args[index], spec);
                // Width is measured in bytes, so a multi-byte character uses up more than one.
                // Positive alignment pads on the left, negative on the right.
                const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
                if (text.size() < width) {
                    if (alignment > 0) {
                        text = std::string(width - text.size(), ' ') + text;
                    } else {
                        text.append(width - text.size(), ' ');
                    }
                }
                out += text;
            }
            i = close + 1;
        } else if (c == '}') {
            out += '}';
            // A doubled brace is consumed as a pair and a lone one by itself; both write a single
            // '}'.
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace engine::detail
