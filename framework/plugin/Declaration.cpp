/*
 * Parses the member and constant declaration texts that plug-ins register, such as "Name(byref x
 * as Int64 = 0) as Result", into Declaration, Parameter and TypeRef records. The helpers take a
 * string_view by reference and consume text from its front. ParseDeclaration reads a declaration
 * left to right: the member name, then a parenthesised parameter list split at commas outside
 * string literals, then an optional "as Type" result. A failure passes a reason through Fail into
 * the caller's error string, which may be null. KindOfType maps type names to value kinds,
 * ignoring letter case.
 */
#include "framework/plugin/Declaration.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace Plugin {

namespace {

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Reads an identifier at the front of s; empty when there is none.
std::string_view TakeIdent(std::string_view& s) {
  std::size_t n = 0;
  while (n < s.size() && IsIdentChar(s[n])) ++n;
  auto id = s.substr(0, n);
  s.remove_prefix(n);
  return id;
}

// Consumes "()" (blanks allowed inside) at the front of s.
bool TakeEmptyParens(std::string_view& s) {
  // Works on a copy so that s stays unchanged when the parentheses are absent or not empty; "(x)"
  // leaves s as it was.
  auto t = s;
  if (t.empty() || t.front() != '(') return false;
  t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  if (t.empty() || t.front() != ')') return false;
  t.remove_prefix(1);
  s = t;
  return true;
}

void SkipBlanks(std::string_view& s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
}

// Consumes the keyword (letter case ignored) when a non-identifier character follows it.
bool TakeKeyword(std::string_view& s, std::string_view word) {
  // The second test keeps a keyword from matching the start of a longer identifier, so "asType" or
  // "byrefCount" are not taken as "as" or "byref".
  if (s.size() < word.size() || !EqualsIgnoringCase(s.substr(0, word.size()), word)) return false;
  if (s.size() > word.size() && IsIdentChar(s[word.size()])) return false;
  s.remove_prefix(word.size());
  return true;
}

// Always answers false so callers can write "return Fail(...)"; the reason is dropped when error
// is null.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// "as Type" or "as Type()" at the front of s.
bool ParseAsType(std::string_view& s, TypeRef& out, std::string* error) {
  SkipBlanks(s);
  if (!TakeKeyword(s, "as")) return Fail(error, "expected 'as'");
  SkipBlanks(s);
  auto type = TakeIdent(s);
  if (type.empty()) return Fail(error, "expected a type name");
  out.name = std::string(type);
  // "Integer()" marks an array, and KindOfType then answers Object whatever the element type.
  if (TakeEmptyParens(s)) out.isArray = true;
  out.kind = KindOfType(out.name, out.isArray);
  return true;
}

std::optional<DefaultValue> ParseDefault(std::string_view text) {
  text = Trim(text);
  DefaultValue v;
  if (text.empty()) return std::nullopt;
  // A default-constructed DefaultValue already has Kind::Nil.
  if (EqualsIgnoringCase(text, "nil")) return v;
  if (EqualsIgnoringCase(text, "true") || EqualsIgnoringCase(text, "false")) {
    v.kind = DefaultValue::Kind::Boolean;
    v.boolean = EqualsIgnoringCase(text, "true");
    return v;
  }
  // In a string literal a doubled quote stands for one quote, so "a""b" gives a"b; a lone inner
  // quote makes the default malformed.
  if (text.front() == '"') {
    if (text.size() < 2 || text.back() != '"') return std::nullopt;
    v.kind = DefaultValue::Kind::String;
    auto body = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (body[i] == '"') {
        if (i + 1 < body.size() && body[i + 1] == '"') ++i;
        else return std::nullopt;
      }
      v.text.push_back(body[i]);
    }
    return v;
  }
  // Integer literals are tried before strtod, so "10" or "&h1F" become Integer rather than Float.
  if (auto i = ParseIntegerLiteral(text)) {
    v.kind = DefaultValue::Kind::Integer;
    v.integer = *i;
    return v;
  }
  // strtod needs a NUL-terminated copy. The default counts as Float only when every character was
  // consumed and no range error was set, so "1.5x" is refused.
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(s.c_str(), &end);
  if (end && *end == '\0' && errno == 0) {
    v.kind = DefaultValue::Kind::Float;
    v.real = d;
    return v;
  }
  return std::nullopt;
}

// Splits at commas outside string literals.
std::vector<std::string_view> SplitParams(std::string_view s) {
  std::vector<std::string_view> out;
  bool inQuote = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Each quote toggles the state, so a doubled quote inside a literal toggles twice and leaves
    // it unchanged.
    if (s[i] == '"') inQuote = !inQuote;
    else if (s[i] == ',' && !inQuote) {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(s.substr(start));
  return out;
}

bool ParseParam(std::string_view s, Parameter& p, std::string* error) {
  s = Trim(s);
  if (TakeKeyword(s, "byref")) p.byRef = true;
  else TakeKeyword(s, "byval");
  SkipBlanks(s);
  auto name = TakeIdent(s);
  if (name.empty()) return Fail(error, "expected a parameter name");
  p.name = std::string(name);
  // "a() as Integer" declares an array just as "a as Integer()" does; the check below turns such a
  // parameter into an array of kind Object.
  bool arrayName = TakeEmptyParens(s);
  if (!ParseAsType(s, p.type, error)) return false;
  if (arrayName && !p.type.isArray) {
    p.type.isArray = true;
    p.type.kind = ValueKind::Object;
  }
  SkipBlanks(s);
  // Anything left after the type must be "= default", and the default text runs to the end of this
  // parameter.
  if (!s.empty()) {
    if (s.front() != '=') return Fail(error, "unexpected text after the type of " + p.name);
    s.remove_prefix(1);
    auto d = ParseDefault(s);
    if (!d) return Fail(error, "malformed default of " + p.name);
    p.defaultValue = std::move(*d);
  }
  return true;
}

}  // namespace

const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::None: return "nothing";
    case ValueKind::Int64: return "Int64";
    case ValueKind::UInt64: return "UInt64";
    case ValueKind::Int32: return "Int32";
    case ValueKind::UInt32: return "UInt32";
    case ValueKind::Boolean: return "Boolean";
    case ValueKind::Single: return "Single";
    case ValueKind::Double: return "Double";
    case ValueKind::Ptr: return "Ptr";
    case ValueKind::String: return "String";
    case ValueKind::Object: return "Object";
  }
  return "?";
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

ValueKind KindOfType(std::string_view t, bool isArray) {
  if (isArray) return ValueKind::Object;
  if (EqualsIgnoringCase(t, "integer") || EqualsIgnoringCase(t, "int64")) return ValueKind::Int64;
  if (EqualsIgnoringCase(t, "uint64")) return ValueKind::UInt64;
  if (EqualsIgnoringCase(t, "int32")) return ValueKind::Int32;
  if (EqualsIgnoringCase(t, "uint32")) return ValueKind::UInt32;
  if (EqualsIgnoringCase(t, "boolean")) return ValueKind::Boolean;
  if (EqualsIgnoringCase(t, "single")) return ValueKind::Single;
  if (EqualsIgnoringCase(t, "double")) return ValueKind::Double;
  if (EqualsIgnoringCase(t, "ptr")) return ValueKind::Ptr;
  if (EqualsIgnoringCase(t, "string")) return ValueKind::String;
  return ValueKind::Object;
}

std::optional<std::int64_t> ParseIntegerLiteral(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // At least one character must follow "&h"; "&h" alone stays decimal and then fails on '&'.
  // Example: "-&h10" gives -16.
  if (text.size() > 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    // Rejects a digit that would push v*base+d past the 64-bit unsigned range, and does so before
    // computing it.
    if (v > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(d)) / static_cast<unsigned>(base))
      return std::nullopt;
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
  }
  // A decimal magnitude may reach 2^63 only when negative, so "-9223372036854775808" is accepted
  // and "9223372036854775808" is refused.
  if (base == 10 && v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1u : 0u))
    return std::nullopt;
  auto s = static_cast<std::int64_t>(v);
  // Negation is done in unsigned arithmetic, which keeps 2^63 from overflowing on its way to the
  // most negative int64.
  return negative ? static_cast<std::int64_t>(0 - v) : s;
}

std::optional<ConstantDeclaration> ParseConstant(std::string_view text) {
  // Splits at the first '='. The name must be non-empty and made only of letters, digits and
  // underscores; "kMax = &h10" gives kMax and 16.
  auto eq = text.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  auto name = Trim(text.substr(0, eq));
  if (name.empty()) return std::nullopt;
  for (char c : name)
    if (!IsIdentChar(c)) return std::nullopt;
  auto value = ParseIntegerLiteral(text.substr(eq + 1));
  if (!value) return std::nullopt;
  return ConstantDeclaration{std::string(name), *value};
}

std::optional<Declaration> ParseDeclaration(std::string_view text, std::string* error) {
  std::string_view s = Trim(text);
  Declaration d;
  auto name = TakeIdent(s);
  if (name.empty()) {
    Fail(error, "expected a member name");
    return std::nullopt;
  }
  d.name = std::string(name);
  SkipBlanks(s);
  // Parameters are optional: "Count as Integer" has no parenthesis and goes straight to the result
  // type.
  if (!s.empty() && s.front() == '(') {
    // Find the matching parenthesis outside string literals.
    bool inQuote = false;
    int depth = 0;
    std::size_t close = std::string_view::npos;
    // Depth counting keeps the "()" of an array parameter such as "a() as Integer" from ending the
    // list, and quoted text is skipped, so a ")" inside a string default does not end it either.
    for (std::size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (c == '"') inQuote = !inQuote;
      if (inQuote) continue;
      if (c == '(') ++depth;
      else if (c == ')' && --depth == 0) {
        close = i;
        break;
      }
    }
    if (close == std::string_view::npos) {
      Fail(error, "unbalanced parentheses");
      return std::nullopt;
    }
    auto inner = s.substr(1, close - 1);
    s.remove_prefix(close + 1);
    // "Name()" with only blanks inside yields no parameters, rather than one empty parameter that
    // would fail.
    if (!Trim(inner).empty()) {
      for (auto part : SplitParams(inner)) {
        Parameter p;
        if (!ParseParam(part, p, error)) return std::nullopt;
        d.params.push_back(std::move(p));
      }
    }
  }
  SkipBlanks(s);
  // The remaining text must be exactly one "as Type"; without it the declaration has no result.
  if (!s.empty()) {
    TypeRef r;
    if (!ParseAsType(s, r, error)) return std::nullopt;
    SkipBlanks(s);
    if (!s.empty()) {
      Fail(error, "unexpected text after the result type");
      return std::nullopt;
    }
    d.result = std::move(r);
  }
  return d;
}

}  // namespace Plugin
