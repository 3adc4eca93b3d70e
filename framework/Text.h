#pragma once
// Text and number functions: comparisons ignore letter case, positions count from 1.
#include <cstdint>
#include <string>
#include <string_view>

namespace Text {
// Formats a number by a pattern of the forms "0", "0.0", "0.00" ...: rounded to that many
// decimal places, a full stop as the decimal mark.
std::string Format(double value, std::string_view pattern);
// Decimal digits of an integer.
std::string Str(std::int64_t value);
// Upper-case hexadecimal digits, no prefix; a negative value as its 64-bit two's complement.
std::string Hex(std::int64_t value);
// The number at the start of text (leading blanks skipped, "&h" reads hexadecimal); 0 when the
// text does not begin with a number.
double Val(std::string_view text);
// A double cut toward zero to a 64-bit integer, saturating at the ends; NaN gives 0.
std::int64_t ToInt64(double value);
// Val cut toward zero, saturating.
inline std::int64_t WholeNumber(std::string_view text) { return ToInt64(Val(text)); }
// Removes leading and trailing blanks, tabs and line ends.
std::string Trim(std::string_view text);
// Case-insensitive comparisons (ASCII letters and the UTF-8 text as bytes otherwise).
bool Equals(std::string_view a, std::string_view b);
bool BeginsWith(std::string_view text, std::string_view prefix);
// 1-based position of find in text from start, 0 when absent; case-insensitive.
std::size_t InStr(std::string_view text, std::string_view find, std::size_t start = 1);
}  // namespace Text
