/*
 * Implements the text rules declared in TextRules.h, with small ASCII helpers kept private to this
 * file. The case-insensitive searches are built on EqualsNoCase, and WholeNumber is built on Val.
 */
#include "check/TextRules.h"

#include <cmath>
#include <limits>

namespace TextRules {
namespace {
// Only A–Z are lowered, so bytes outside ASCII compare exactly as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// -1 marks a character that is not a hexadecimal digit and ends Val's hexadecimal loop.
int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
  // An empty part is found in any text, the empty text included.
  if (part.empty()) return true;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
    if (EqualsNoCase(text.substr(i, part.size()), part)) return true;
  return false;
}

std::string Trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  text.remove_prefix(i);
  if (StartsWithNoCase(text, "&h")) {
    double v = 0;
    for (std::size_t k = 2; k < text.size() && HexDigit(text[k]) >= 0; ++k) v = v * 16 + HexDigit(text[k]);
    return v;
  }
  double sign = 1;
  std::size_t k = 0;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
    if (text[k] == '-') sign = -1;
    ++k;
  }
  double v = 0;
  for (; k < text.size() && IsDigit(text[k]); ++k) v = v * 10 + (text[k] - '0');
  if (k < text.size() && text[k] == '.') {
    double scale = 0.1;
    for (++k; k < text.size() && IsDigit(text[k]); ++k, scale /= 10) v += (text[k] - '0') * scale;
  }
  return sign * v;
}

std::int64_t WholeNumber(std::string_view text) {
  // Truncation goes toward zero, so "-3.9" gives -3. Values from 2^63 up, including the infinity a
  // very long digit run can produce, clamp to the limits rather than being cast.
  double v = std::trunc(Val(text));
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (std::isnan(v)) return 0;
  if (v >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (v < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

}  // namespace TextRules
