#pragma once
// Text rules of the checks: comparisons that ignore letter case, trimming, and the number
// conversion that reads a text's leading number.
#include <cstdint>
#include <string>
#include <string_view>

namespace TextRules {

// Comparisons ignore the case of ASCII letters; all keys the checks compare are ASCII.
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool ContainsNoCase(std::string_view text, std::string_view part);

// Removes leading and trailing blanks, tabs and the other ASCII white-space characters.
std::string Trim(std::string_view text);

// The value of the number at the start of text: an optional sign, digits and an optional
// fraction, or "&h" and hexadecimal digits. Leading blanks and tabs are skipped; the number
// ends at the first character that cannot continue it; 0 when no number begins the text.
double Val(std::string_view text);

// Val cut to its whole part toward zero, held to the signed 64-bit range.
std::int64_t WholeNumber(std::string_view text);

}  // namespace TextRules
