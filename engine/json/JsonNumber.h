#pragma once

#include <string>

namespace engine {

// Number text shared by every JSON writer and text form: the shortest text that reads back as the
// same double, with a decimal point (never a locale's separator), and ".0" after an integral value
// so that a float stays a float. Non-finite values give "NaN", "Infinity" and "-Infinity".
void AppendJsonNumber(std::string& out, double value);
std::string FormatJsonNumber(double value);

// The double whose shortest text is the float's shortest text (0.1f becomes 0.1, not 0.100000001...),
// so that single-precision fields are written as short as they were typed.
double WidenFloat(float value);

}  // namespace engine
