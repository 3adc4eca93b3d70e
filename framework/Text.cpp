/*
 * Numbers go through C stdio: Format and Hex through snprintf. Val scans the longest numeric
 * prefix by hand and lets strtod convert only that prefix, and ToInt64 clamps before casting. The
 * string helpers fold case byte by byte through Lower, so BeginsWith and InStr share Equals'
 * ASCII-only folding.
 */
#include "framework/Text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Text {
std::string Format(double value, std::string_view pattern) {
  int decimals = 0;
  auto dot = pattern.find('.');
  // The decimal count is the number of characters after the first dot: "0.00" gives 2, and a
  // pattern without a dot gives 0.
  if (dot != std::string_view::npos) decimals = static_cast<int>(pattern.size() - dot - 1);
  // NaN and infinities format as zero.
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  // A negative value that rounds to zero loses its sign: -0.004 with "0.00" gives "-0.00", then
  // "0.00". "-0.01" keeps its sign because 1 is not among "-0.".
  if (s == "-0" || s.rfind("-0.", 0) == 0) {
    bool allZero = s.find_first_not_of("-0.") == std::string::npos;
    if (allZero) s.erase(0, 1);
  }
  return s;
}

std::string Str(std::int64_t value) { return std::to_string(value); }

std::string Hex(std::int64_t value) {
  char buf[32];
  // The unsigned cast yields two's complement, e.g. -1 gives FFFFFFFFFFFFFFFF.
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
  return buf;
}

double Val(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  // The hexadecimal form takes no sign and stops at the first non-hex character: "&hFFz" gives
  // 255, and "&h" alone gives 0.
  if (i + 1 < t.size() && t[i] == '&' && (t[i + 1] == 'h' || t[i + 1] == 'H')) {
    double v = 0;
    for (i += 2; i < t.size() && std::isxdigit(static_cast<unsigned char>(t[i])); ++i)
      v = v * 16 + (std::isdigit(static_cast<unsigned char>(t[i])) ? t[i] - '0' : (std::tolower(t[i]) - 'a' + 10));
    return v;
  }
  std::size_t start = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // Digits on both sides of the dot count, so ".5" and "5." are numbers, while "-" or "." alone
  // give 0.
  std::size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent is taken only when a digit follows: "2e" reads as 2, "1.5e3x" as 1500.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) {
      while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
      i = j;
    }
  }
  return std::strtod(std::string(t.substr(start, i - start)).c_str(), nullptr);
}

std::int64_t ToInt64(double v) {
  if (std::isnan(v)) return 0;
  // The constant is 2^63 as a double, so v >= kMax catches every value too large. -kMax equals the
  // minimum exactly. Values in between are cut toward zero by the cast.
  constexpr double kMax = 9223372036854775807.0;  // rounds to 2^63
  if (v >= kMax) return std::numeric_limits<std::int64_t>::max();
  if (v <= -kMax) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

namespace {
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

std::string Trim(std::string_view t) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  std::size_t b = 0, e = t.size();
  while (b < e && space(t[b])) ++b;
  while (e > b && space(t[e - 1])) --e;
  return std::string(t.substr(b, e - b));
}

bool Equals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool BeginsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Equals(text.substr(0, prefix.size()), prefix);
}

std::size_t InStr(std::string_view text, std::string_view find, std::size_t start) {
  // A start of 0 counts as 1.
  if (start < 1) start = 1;
  // An empty find is found at start while start is at most one past the end: for "abc", start 4
  // gives 4 and start 5 gives 0.
  if (find.empty()) return start <= text.size() + 1 ? start : 0;
  for (std::size_t i = start - 1; i + find.size() <= text.size(); ++i)
    if (Equals(text.substr(i, find.size()), find)) return i + 1;
  return 0;
}
}  // namespace Text
