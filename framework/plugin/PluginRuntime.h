#pragma once
// Program side of the plug-in interface: references to plug-in objects, strings and arrays,
// property and constant access, and binding records through which program code calls the
// members that plug-ins registered.
//
//   Plugin::Binding<Plugin::Array(std::int64_t)> allDevices(
//       "OpenCLQRV.AllDevices(types as Int64) as CLDeviceQRV()");
//   Plugin::Array devices = allDevices(4);
//
// The template argument is the member's C signature in program types (for an instance member
// the first parameter is the object); the record checks it against the declaration text when it
// binds. Trailing arguments may be left out where the declaration gives defaults. An exception
// that the member raised is thrown as the framework exception of its class when it returns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Exceptions.h"
#include "framework/plugin/CalvenorPlugin.h"
#include "framework/plugin/Declaration.h"

class MemoryBlock;
class Picture;

namespace Plugin {

namespace Host {
struct MemberInfo;
struct ClassInfo;
bool HasPending();
[[noreturn]] void ThrowPending();
}  // namespace Host

// A counted reference to a host string (nil is the empty string).
class String {
public:
  String() = default;
  static String Adopt(CvString* s);
  static String Retain(CvString* s);
  static String FromUtf8(const std::string& text);
  static String FromBytes(const std::string& bytes, std::uint32_t encoding);
  String(const String& o);
  String(String&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
  String& operator=(String o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }
  ~String();

  CvString* get() const { return s_; }
  bool IsNil() const { return s_ == nullptr; }
  std::string Bytes() const;   // as stored
  std::string ToUtf8() const;  // converted to UTF-8
  std::uint32_t Encoding() const;

private:
  CvString* s_ = nullptr;
};

// A counted reference to a plug-in interface object (nil when empty).
class Object {
public:
  Object() = default;
  Object(std::nullptr_t) {}
  static Object Adopt(CvObject* o);
  static Object Retain(CvObject* o);
  Object(const Object& o);
  Object(Object&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  Object& operator=(Object o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Object();

  CvObject* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  std::string ClassName() const;        // "" for nil
  std::int64_t ReferenceCount() const;  // 0 for nil
  friend bool operator==(const Object& a, const Object& b) { return a.p_ == b.p_; }

protected:
  CvObject* p_ = nullptr;
};

// A one-dimensional array of objects, strings, integers or unsigned 64-bit integers.
class Array : public Object {
public:
  Array() = default;
  Array(std::nullptr_t) {}
  // Throws TypeMismatchException when o is no array.
  static Array Adopt(CvObject* o);
  static Array Retain(CvObject* o);
  static Array New(std::int32_t elementKind);  // CV_ARRAY_*, empty

  std::int64_t Ubound() const;  // -1 when empty or nil
  std::int64_t Count() const { return Ubound() + 1; }
  std::int32_t ElementKind() const;
  // Element reads; OutOfBoundsException for an index outside 0...Ubound().
  Object ObjectAt(std::int64_t i) const;
  String StringAt(std::int64_t i) const;
  std::int64_t IntegerAt(std::int64_t i) const;
  std::uint64_t UInt64At(std::int64_t i) const;
  void Append(const Object& o);
  void Append(const String& s);
  void AppendInteger(std::int64_t v);
  void AppendUInt64(std::uint64_t v);
};

CvResolver HostResolver();
double HostVersion();

// A new instance of a class by name (plug-in or framework class); nil when there is none.
Object NewInstance(const std::string& className);
Object WrapMemoryBlock(std::shared_ptr<MemoryBlock> block);
Object WrapPicture(std::shared_ptr<Picture> picture);
void* MemoryBlockData(const Object& block);
std::int64_t MemoryBlockSize(const Object& block);  // -1 for nil or no block

// Class properties by name: direct fields (object and string fields keep a reference to the
// new value and give up the old one) or the plug-in's accessors. NilObjectException for nil,
// PluginException for a missing property, TypeMismatchException for one of another type.
std::int64_t IntegerProperty(const Object& o, const std::string& name);
void SetIntegerProperty(const Object& o, const std::string& name, std::int64_t value);
Object ObjectProperty(const Object& o, const std::string& name);
void SetObjectProperty(const Object& o, const std::string& name, const Object& value);
String StringProperty(const Object& o, const std::string& name);
void SetStringProperty(const Object& o, const std::string& name, const String& value);

// Module properties ("OpenCLQRV", "LastError") and constants of classes and modules.
std::int64_t SharedIntegerProperty(const std::string& owner, const std::string& name);
String SharedStringProperty(const std::string& owner, const std::string& name);
std::optional<std::int64_t> ConstantValue(const std::string& owner, const std::string& name);
std::optional<std::string> ConstantDeclaration(const std::string& owner, const std::string& name);
std::vector<std::string> ConstantNames(const std::string& owner);

// What plug-ins registered.
const CvClassDefinition* ClassDefinition(const std::string& name);
const CvModuleDefinition* ModuleDefinition(const std::string& name);
std::int64_t DataPosition();
bool IsRegistered(const std::string& bindingText);
// Binding texts registered for an owner, in registration order ("<Class>.__exit" included).
std::vector<std::string> RegisteredTexts(const std::string& owner);

namespace detail {

struct ArgSpec {
  ValueKind kind;
  bool byRef;
};

// How a program type crosses the interface.
template <class T>
struct Arg;
#define CALVENOR_PLUGIN_ARG(T, K)                        \
  template <>                                            \
  struct Arg<T> {                                        \
    using C = T;                                         \
    static constexpr ArgSpec spec{ValueKind::K, false};  \
    static C To(T v) { return v; }                       \
  };
CALVENOR_PLUGIN_ARG(std::int64_t, Int64)
CALVENOR_PLUGIN_ARG(std::uint64_t, UInt64)
CALVENOR_PLUGIN_ARG(std::int32_t, Int32)
CALVENOR_PLUGIN_ARG(std::uint32_t, UInt32)
CALVENOR_PLUGIN_ARG(bool, Boolean)
CALVENOR_PLUGIN_ARG(float, Single)
CALVENOR_PLUGIN_ARG(double, Double)
CALVENOR_PLUGIN_ARG(void*, Ptr)
CALVENOR_PLUGIN_ARG(CvObject*, Object)
CALVENOR_PLUGIN_ARG(CvString*, String)
#undef CALVENOR_PLUGIN_ARG
template <>
struct Arg<Object> {
  using C = CvObject*;
  static constexpr ArgSpec spec{ValueKind::Object, false};
  static C To(const Object& o) { return o.get(); }
};
template <>
struct Arg<Array> : Arg<Object> {};
template <>
struct Arg<String> {
  using C = CvString*;
  static constexpr ArgSpec spec{ValueKind::String, false};
  static C To(const String& s) { return s.get(); }
};
// byref parameters: a pointer to the C value.
template <class T>
struct Arg<T*> {
  using C = T*;
  static constexpr ArgSpec spec{Arg<T>::spec.kind, true};
  static C To(T* v) { return v; }
};

template <class R>
struct Ret {
  using C = R;
  static constexpr ArgSpec spec = Arg<R>::spec;
  static R From(C c) { return c; }
  static void Discard(C) {}
};
template <>
struct Ret<void> {
  using C = void;
  static constexpr ArgSpec spec{ValueKind::None, false};
};
template <>
struct Ret<Object> {
  using C = CvObject*;
  static constexpr ArgSpec spec{ValueKind::Object, false};
  static Object From(C c) { return Object::Adopt(c); }
  static void Discard(C c) { Object::Adopt(c); }
};
template <>
struct Ret<Array> : Ret<Object> {
  static Array From(C c) { return Array::Adopt(c); }
};
template <>
struct Ret<String> {
  using C = CvString*;
  static constexpr ArgSpec spec{ValueKind::String, false};
  static String From(C c) { return String::Adopt(c); }
  static void Discard(C c) { String::Adopt(c); }
};
template <>
struct Ret<CvObject*> : Ret<Object> {
  static CvObject* From(C c) { return c; }
};
template <>
struct Ret<CvString*> : Ret<String> {
  static CvString* From(C c) { return c; }
};

// Values made for default arguments, alive until the call returns.
using Keep = std::vector<String>;

[[noreturn]] void BadDefault(const std::string& where);

template <class T>
T DefaultAs(const DefaultValue& d, Keep& keep, const std::string& where) {
  using K = DefaultValue::Kind;
  if constexpr (std::is_same_v<T, CvString*>) {
    if (d.kind == K::Nil) return nullptr;
    if (d.kind == K::String) {
      keep.push_back(String::FromUtf8(d.text));
      return keep.back().get();
    }
  } else if constexpr (std::is_pointer_v<T>) {
    if (d.kind == K::Nil) return nullptr;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (d.kind == K::Boolean) return d.boolean;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (d.kind == K::Float) return static_cast<T>(d.real);
    if (d.kind == K::Integer) return static_cast<T>(d.integer);
  } else {
    if (d.kind == K::Integer) return static_cast<T>(d.integer);
  }
  BadDefault(where);
}

}  // namespace detail

// A binding record: the member registered under the text "Owner.declaration".
class BindingRecord {
public:
  explicit BindingRecord(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  // Whether a plug-in registered a member under this text.
  bool Resolve() const;

protected:
  // Finds the member and checks the C signature; PluginException when either fails.
  void BindNow(const detail::ArgSpec* params, std::size_t count, detail::ArgSpec result);
  const DefaultValue& DefaultFor(std::size_t cParam) const;
  // Object arguments: nil self, wrong classes, arrays of wrong elements.
  void CheckObject(std::size_t cParam, CvObject* value) const;
  static void BeforeCall();

  struct ParamCheck {
    const Host::ClassInfo* cls = nullptr;  // expected class (element class of an array)
    bool array = false;
    bool self = false;
    bool check = false;
  };
  std::string text_;
  const Host::MemberInfo* member_ = nullptr;
  std::vector<ParamCheck> checks_;
  std::size_t firstDeclParam_ = 0;  // 1 for instance members
  bool bound_ = false;
};

template <class Sig>
class Binding;

template <class R, class... P>
class Binding<R(P...)> : public BindingRecord {
public:
  using BindingRecord::BindingRecord;

  template <class... A>
  R operator()(A&&... args) {
    static_assert(sizeof...(A) <= sizeof...(P), "more arguments than the member takes");
    if (!bound_) {
      static constexpr detail::ArgSpec specs[] = {detail::Arg<P>::spec..., {ValueKind::None, false}};
      BindNow(specs, sizeof...(P), detail::Ret<R>::spec);
    }
    std::tuple<typename detail::Arg<P>::C...> c;
    detail::Keep keep;
    Fill(c, keep, std::index_sequence_for<P...>{}, std::forward_as_tuple(std::forward<A>(args)...));
    Check(c, std::index_sequence_for<P...>{});
    BeforeCall();
    using Fn = typename detail::Ret<R>::C (*)(typename detail::Arg<P>::C...);
    auto fn = reinterpret_cast<Fn>(function_);
    if constexpr (std::is_void_v<R>) {
      std::apply(fn, c);
      if (Host::HasPending()) Host::ThrowPending();
    } else {
      auto r = std::apply(fn, c);
      if (Host::HasPending()) {
        detail::Ret<R>::Discard(r);
        Host::ThrowPending();
      }
      return detail::Ret<R>::From(r);
    }
  }

private:
  template <class Tuple, std::size_t... I, class Given>
  void Fill(Tuple& c, detail::Keep& keep, std::index_sequence<I...>, Given&& given) {
    (FillOne<I>(c, keep, given), ...);
  }
  template <std::size_t I, class Tuple, class Given>
  void FillOne(Tuple& c, detail::Keep& keep, Given& given) {
    using PT = std::tuple_element_t<I, std::tuple<P...>>;
    if constexpr (I < std::tuple_size_v<std::remove_reference_t<Given>>)
      std::get<I>(c) = detail::Arg<PT>::To(std::get<I>(given));
    else
      std::get<I>(c) = detail::DefaultAs<typename detail::Arg<PT>::C>(DefaultFor(I), keep, text_);
  }
  template <class Tuple, std::size_t... I>
  void Check(Tuple& c, std::index_sequence<I...>) {
    (CheckOne<I>(std::get<I>(c)), ...);
  }
  template <std::size_t I, class V>
  void CheckOne(V v) {
    if constexpr (std::is_same_v<V, CvObject*>) CheckObject(I, v);
    else if constexpr (std::is_same_v<V, CvObject**>) CheckObject(I, v ? *v : nullptr);
  }

  void* function_ = nullptr;
  friend class BindingRecord;

protected:
  void BindNow(const detail::ArgSpec* params, std::size_t count, detail::ArgSpec result);
};

void* FunctionOf(const Host::MemberInfo* m);

template <class R, class... P>
void Binding<R(P...)>::BindNow(const detail::ArgSpec* params, std::size_t count, detail::ArgSpec result) {
  BindingRecord::BindNow(params, count, result);
  function_ = FunctionOf(member_);
}

}  // namespace Plugin
