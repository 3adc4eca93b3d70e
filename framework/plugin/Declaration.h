#pragma once
// Member declarations of the plug-in interface: "Name(param as Type, byref x as Int64 = 0) as Result".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Plugin {

// How a value crosses the plug-in interface (the C type of a parameter or result).
enum class ValueKind { None, Int64, UInt64, Int32, UInt32, Boolean, Single, Double, Ptr, String, Object };

const char* KindName(ValueKind kind);

struct TypeRef {
  std::string name;      // as written, without "()"
  bool isArray = false;
  ValueKind kind = ValueKind::None;
};

struct DefaultValue {
  enum class Kind { Nil, Integer, Float, Boolean, String } kind = Kind::Nil;
  std::int64_t integer = 0;
  double real = 0;
  bool boolean = false;
  std::string text;
};

struct Parameter {
  std::string name;
  TypeRef type;
  bool byRef = false;
  std::optional<DefaultValue> defaultValue;
};

struct Declaration {
  std::string name;
  std::vector<Parameter> params;
  std::optional<TypeRef> result;
};

// The value kind of a declared type name (letter case ignored); arrays are objects.
ValueKind KindOfType(std::string_view typeName, bool isArray);

// Parses a declaration; nullopt (with a reason in *error) when it is malformed.
std::optional<Declaration> ParseDeclaration(std::string_view text, std::string* error = nullptr);

// Integer literal: decimal with an optional sign, or hexadecimal after "&h" / "&H".
std::optional<std::int64_t> ParseIntegerLiteral(std::string_view text);

struct ConstantDeclaration {
  std::string name;
  std::int64_t value = 0;
};
// "name = value" (value an integer literal).
std::optional<ConstantDeclaration> ParseConstant(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace Plugin
