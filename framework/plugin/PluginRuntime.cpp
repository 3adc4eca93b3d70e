/*
 * Wraps host strings, plug-in objects and arrays in handles that count references, reads and
 * writes class and module properties by name, and binds call records to the members that plug-ins
 * registered. Adopt takes over a reference the caller already owns, Retain adds one for a borrowed
 * pointer, copies retain and destructors release, so each handle owns one reference. Property
 * access first validates the property through Prop or SharedProp. It then reads the raw field at
 * its position in the instance data or calls the plug-in accessor through a cast function pointer,
 * and rethrows any exception that accessor left pending. BindNow matches a call signature against
 * the member's declaration once and stores per-argument object checks that CheckObject applies on
 * every call.
 */
#include "framework/plugin/PluginRuntime.h"

#include <cstring>

#include "framework/MemoryBlock.h"
#include "framework/Picture.h"
#include "framework/plugin/HostObjects.h"

namespace Plugin {

using namespace Host;

// ---- String --------------------------------------------------------------------------------

String String::Adopt(CvString* s) {
  // No retain happens here: the handle takes over the caller's reference, as with the fresh string
  // from MakeString.
  String r;
  r.s_ = s;
  return r;
}
// For borrowed pointers: the added reference is the one the handle's destructor later releases.
String String::Retain(CvString* s) {
  Host::Retain(s);
  return Adopt(s);
}
String String::FromUtf8(const std::string& text) { return Adopt(MakeString(text.data(), text.size(), CV_ENCODING_UTF8)); }
String String::FromBytes(const std::string& bytes, std::uint32_t encoding) {
  return Adopt(MakeString(bytes.data(), bytes.size(), encoding));
}
String::String(const String& o) : s_(o.s_) { Host::Retain(s_); }
String::~String() { Host::Release(s_); }
std::string String::Bytes() const { return s_ ? s_->bytes : std::string(); }
std::string String::ToUtf8() const {
  // Nil and strings already in UTF-8 need no conversion; otherwise the converted string is adopted
  // so its reference is released when c goes out of scope.
  if (!s_ || s_->encoding == CV_ENCODING_UTF8) return Bytes();
  String c = Adopt(ConvertString(s_, CV_ENCODING_UTF8));
  return c.Bytes();
}
// Nil reports UTF-8, consistent with ToUtf8 returning its empty bytes unconverted.
std::uint32_t String::Encoding() const { return s_ ? s_->encoding : CV_ENCODING_UTF8; }

// ---- Object --------------------------------------------------------------------------------

Object Object::Adopt(CvObject* o) {
  Object r;
  r.p_ = o;
  return r;
}
Object Object::Retain(CvObject* o) {
  Host::Retain(o);
  return Adopt(o);
}
Object::Object(const Object& o) : p_(o.p_) { Host::Retain(p_); }
Object::~Object() { Host::Release(p_); }
std::string Object::ClassName() const { return p_ ? p_->cls->name : std::string(); }
std::int64_t Object::ReferenceCount() const { return p_ ? p_->refs : 0; }

// ---- Array ---------------------------------------------------------------------------------

namespace {
ArrayObject* Arr(const Object& o) { return AsArray(o.get()); }

// Valid indexes are 0 to Count()-1; with 3 elements, 0, 1 and 2 pass while -1 and 3 throw
// OutOfBoundsException.
void CheckIndex(const ArrayObject* a, std::int64_t i) {
  if (!a) throw NilObjectException("the array is nil");
  if (i < 0 || i >= a->Count())
    throw OutOfBoundsException("array index " + std::to_string(i) + " is out of bounds");
}

// Each typed accessor demands the one CV_ARRAY_* kind whose vector it reads, so a string array
// read with IntegerAt throws instead of reading the wrong vector.
ArrayObject* KindChecked(const Object& o, std::int32_t kind) {
  ArrayObject* a = Arr(o);
  if (!a) throw NilObjectException("the array is nil");
  if (a->elementKind != kind) throw TypeMismatchException("the array holds elements of another kind");
  return a;
}
}  // namespace

Array Array::Adopt(CvObject* o) {
  // A non-array object is released before throwing, so the reference handed over is not leaked;
  // nil is accepted and yields a nil Array.
  if (o && !AsArray(o)) {
    Host::Release(o);
    throw TypeMismatchException("a plug-in returned an object where an array was declared");
  }
  Array a;
  a.p_ = o;
  return a;
}
Array Array::Retain(CvObject* o) {
  Host::Retain(o);
  return Adopt(o);
}
Array Array::New(std::int32_t elementKind) {
  // A null result from NewArray is reported as an unknown element kind.
  CvObject* a = NewArray(elementKind, -1);
  if (!a) throw InvalidArgumentException("unknown array element kind " + std::to_string(elementKind));
  return Adopt(a);
}
std::int64_t Array::Ubound() const {
  const ArrayObject* a = Arr(*this);
  // Nil and empty arrays both give -1, so Count() gives 0 for either.
  return a ? a->Count() - 1 : -1;
}
std::int32_t Array::ElementKind() const {
  const ArrayObject* a = Arr(*this);
  return a ? a->elementKind : 0;
}
Object Array::ObjectAt(std::int64_t i) const {
  ArrayObject* a = KindChecked(*this, CV_ARRAY_OBJECT);
  CheckIndex(a, i);
  // The pointer is borrowed from the array, which keeps its own reference, so the returned handle
  // retains.
  return Object::Retain(a->objects[static_cast<std::size_t>(i)]);
}
String Array::StringAt(std::int64_t i) const {
  ArrayObject* a = KindChecked(*this, CV_ARRAY_STRING);
  CheckIndex(a, i);
  return String::Retain(a->strings[static_cast<std::size_t>(i)]);
}
std::int64_t Array::IntegerAt(std::int64_t i) const {
  ArrayObject* a = KindChecked(*this, CV_ARRAY_INTEGER);
  CheckIndex(a, i);
  return a->integers[static_cast<std::size_t>(i)];
}
std::uint64_t Array::UInt64At(std::int64_t i) const {
  ArrayObject* a = KindChecked(*this, CV_ARRAY_UINT64);
  CheckIndex(a, i);
  return a->unsigneds[static_cast<std::size_t>(i)];
}
void Array::Append(const Object& o) {
  ArrayObject* a = KindChecked(*this, CV_ARRAY_OBJECT);
  // The array stores the raw pointer and takes its own reference, so the element stays alive after
  // the caller's handle is destroyed.
  a->objects.push_back(o.get());
  Host::Retain(o.get());
}
void Array::Append(const String& s) {
  ArrayObject* a = KindChecked(*this, CV_ARRAY_STRING);
  a->strings.push_back(s.get());
  Host::Retain(s.get());
}
void Array::AppendInteger(std::int64_t v) { KindChecked(*this, CV_ARRAY_INTEGER)->integers.push_back(v); }
void Array::AppendUInt64(std::uint64_t v) { KindChecked(*this, CV_ARRAY_UINT64)->unsigneds.push_back(v); }

// ---- Objects, blocks, pictures ---------------------------------------------------------------

CvResolver HostResolver() { return Host::Resolver(); }
double HostVersion() { return Host::HostVersion(); }

Object NewInstance(const std::string& className) { return Object::Adopt(Host::NewInstance(className)); }
Object WrapMemoryBlock(std::shared_ptr<MemoryBlock> block) { return Object::Adopt(Host::WrapMemoryBlock(std::move(block))); }
Object WrapPicture(std::shared_ptr<Picture> picture) { return Object::Adopt(Host::WrapPicture(std::move(picture))); }

void* MemoryBlockData(const Object& block) {
  CvObject* o = block.get();
  // Yields null unless the object passes IsObject and its class kind is MemoryBlock.
  return IsObject(o) && o->cls->kind == ClassKind::MemoryBlock ? static_cast<MemoryBlockObject*>(o)->Data() : nullptr;
}
std::int64_t MemoryBlockSize(const Object& block) {
  CvObject* o = block.get();
  // -1 distinguishes nil or a non-block object from a valid block of size 0.
  return IsObject(o) && o->cls->kind == ClassKind::MemoryBlock ? static_cast<MemoryBlockObject*>(o)->Size() : -1;
}

// ---- Properties ----------------------------------------------------------------------------

namespace {
// A request for Int64 accepts any of the four integer kinds, so IntegerProperty can read an Int32
// or UInt64 property; every other kind must match exactly, so asking for a String property as
// Int64 throws TypeMismatchException.
const PropertyInfo& Prop(const Object& o, const std::string& name, ValueKind kind) {
  if (!o) throw NilObjectException("property " + name + " of a nil object");
  const PropertyInfo* p = FindProperty(o.get(), name);
  if (!p) throw PluginException("class " + o.ClassName() + " has no property " + name);
  const bool integerKind = kind == ValueKind::Int64 &&
                           (p->kind == ValueKind::Int64 || p->kind == ValueKind::UInt64 ||
                            p->kind == ValueKind::Int32 || p->kind == ValueKind::UInt32);
  if (p->kind != kind && !integerKind)
    throw TypeMismatchException("property " + o.ClassName() + "." + name + " is of type " + p->typeName);
  return *p;
}

// Accessors report failure by leaving a pending exception, which is rethrown here once the
// accessor has returned.
void AfterAccessor() {
  if (HasPending()) ThrowPending();
}
}  // namespace

std::int64_t IntegerProperty(const Object& o, const std::string& name) {
  const PropertyInfo& p = Prop(o, name, ValueKind::Int64);
  // For exception objects, any integer property that Prop accepted is answered with errorNumber.
  if (o.get()->cls->kind == ClassKind::Exception) return static_cast<ExceptionObject*>(o.get())->errorNumber;
  if (p.direct) {
    // Direct fields live in the instance data at p.position; memcpy copies the bytes without
    // assuming alignment.
    const unsigned char* f = InstanceData(o.get()) + p.position;
    switch (p.kind) {
      case ValueKind::Int32: {
        std::int32_t v;
        std::memcpy(&v, f, 4);
        return v;
      }
      case ValueKind::UInt32: {
        std::uint32_t v;
        std::memcpy(&v, f, 4);
        // UInt32 is zero-extended, so 4294967295 comes back positive rather than as -1.
        return v;
      }
      // Int64 and UInt64 fields are both read as 8 bytes; a UInt64 above the Int64 range keeps its
      // bit pattern and comes back negative.
      default: {
        std::int64_t v;
        std::memcpy(&v, f, 8);
        return v;
      }
    }
  }
  // The getter is called through the return type of its declared kind, because calling it as a
  // 64-bit getter would misread a 32-bit result.
  std::int64_t v = 0;
  switch (p.kind) {
    case ValueKind::Int32: v = reinterpret_cast<std::int32_t (*)(CvObject*)>(p.getter)(o.get()); break;
    case ValueKind::UInt32: v = reinterpret_cast<std::uint32_t (*)(CvObject*)>(p.getter)(o.get()); break;
    default: v = reinterpret_cast<std::int64_t (*)(CvObject*)>(p.getter)(o.get()); break;
  }
  // Only getter calls run plug-in code, so direct reads above return without this check.
  AfterAccessor();
  return v;
}

void SetIntegerProperty(const Object& o, const std::string& name, std::int64_t value) {
  const PropertyInfo& p = Prop(o, name, ValueKind::Int64);
  // Writable when the field is direct, a setter exists, or the object is an exception; the write
  // itself is done by Host::SetIntegerProperty.
  if (!p.direct && !p.setter && o.get()->cls->kind != ClassKind::Exception)
    throw UnsupportedOperationException("property " + o.ClassName() + "." + name + " is read-only");
  Host::SetIntegerProperty(o.get(), name, value);
  AfterAccessor();
}

Object ObjectProperty(const Object& o, const std::string& name) {
  const PropertyInfo& p = Prop(o, name, ValueKind::Object);
  if (p.direct) {
    CvObject* v = nullptr;
    // The field value is borrowed from the instance, so it is retained; the getter result below is
    // adopted instead, so it must come back as an owned reference.
    std::memcpy(&v, InstanceData(o.get()) + p.position, sizeof v);
    return Object::Retain(v);
  }
  Object r = Object::Adopt(reinterpret_cast<CvObject* (*)(CvObject*)>(p.getter)(o.get()));
  AfterAccessor();
  return r;
}

void SetObjectProperty(const Object& o, const std::string& name, const Object& value) {
  const PropertyInfo& p = Prop(o, name, ValueKind::Object);
  if (value) {
    // The class must match exactly; subclasses are not considered. When the type name names no
    // known class, any object passes, and nil always passes.
    const ClassInfo* want = FindClass(p.typeName);
    if (want && value.get()->cls != want)
      throw TypeMismatchException("property " + o.ClassName() + "." + name + " takes a " + p.typeName);
  }
  if (p.direct) {
    unsigned char* f = InstanceData(o.get()) + p.position;
    // The new value is retained before the old one is released, so assigning the field its current
    // value never drops it to zero references in between.
    CvObject* old = nullptr;
    std::memcpy(&old, f, sizeof old);
    CvObject* v = value.get();
    Host::Retain(v);
    std::memcpy(f, &v, sizeof v);
    Host::Release(old);
    return;
  }
  if (!p.setter) throw UnsupportedOperationException("property " + o.ClassName() + "." + name + " is read-only");
  reinterpret_cast<void (*)(CvObject*, CvObject*)>(p.setter)(o.get(), value.get());
  AfterAccessor();
}

String StringProperty(const Object& o, const std::string& name) {
  const PropertyInfo& p = Prop(o, name, ValueKind::String);
  // Exception objects answer any string property that Prop accepted with their message.
  if (o.get()->cls->kind == ClassKind::Exception) return String::Retain(static_cast<ExceptionObject*>(o.get())->message);
  if (p.direct) {
    CvString* v = nullptr;
    std::memcpy(&v, InstanceData(o.get()) + p.position, sizeof v);
    return String::Retain(v);
  }
  String r = String::Adopt(reinterpret_cast<CvString* (*)(CvObject*)>(p.getter)(o.get()));
  AfterAccessor();
  return r;
}

void SetStringProperty(const Object& o, const std::string& name, const String& value) {
  const PropertyInfo& p = Prop(o, name, ValueKind::String);
  if (!p.direct && !p.setter && o.get()->cls->kind != ClassKind::Exception)
    throw UnsupportedOperationException("property " + o.ClassName() + "." + name + " is read-only");
  Host::SetStringProperty(o.get(), name, value.get());
  AfterAccessor();
}

namespace {
// Unlike Prop there is no integer widening: the module property's kind must equal the requested
// kind.
const PropertyInfo& SharedProp(const std::string& owner, const std::string& name, ValueKind kind) {
  const ModuleInfo* m = FindModule(owner);
  if (!m) throw PluginException("no plug-in module " + owner + " is registered");
  auto it = m->properties.find(name);
  if (it == m->properties.end()) throw PluginException("module " + owner + " has no property " + name);
  if (it->second.kind != kind)
    throw TypeMismatchException("property " + owner + "." + name + " is of type " + it->second.typeName);
  return it->second;
}

// Class constants are checked first, so when a class and a module share a name the class's
// constants are used.
const std::map<std::string, ConstantInfo, CaseLess>* ConstantsOf(const std::string& owner) {
  if (const ClassInfo* c = FindClass(owner)) return &c->constants;
  if (const ModuleInfo* m = FindModule(owner)) return &m->constants;
  return nullptr;
}
}  // namespace

std::int64_t SharedIntegerProperty(const std::string& owner, const std::string& name) {
  const PropertyInfo& p = SharedProp(owner, name, ValueKind::Int64);
  // Module getters take no object argument.
  std::int64_t v = reinterpret_cast<std::int64_t (*)()>(p.getter)();
  AfterAccessor();
  return v;
}

String SharedStringProperty(const std::string& owner, const std::string& name) {
  const PropertyInfo& p = SharedProp(owner, name, ValueKind::String);
  String v = String::Adopt(reinterpret_cast<CvString* (*)()>(p.getter)());
  AfterAccessor();
  return v;
}

// nullopt covers both an unknown owner and an unknown constant.
std::optional<std::int64_t> ConstantValue(const std::string& owner, const std::string& name) {
  auto* cs = ConstantsOf(owner);
  if (!cs) return std::nullopt;
  auto it = cs->find(name);
  if (it == cs->end()) return std::nullopt;
  return it->second.value;
}

std::optional<std::string> ConstantDeclaration(const std::string& owner, const std::string& name) {
  auto* cs = ConstantsOf(owner);
  if (!cs) return std::nullopt;
  auto it = cs->find(name);
  if (it == cs->end()) return std::nullopt;
  return it->second.declaration;
}

// Names come out in the map's CaseLess order; an unknown owner gives an empty vector.
std::vector<std::string> ConstantNames(const std::string& owner) {
  std::vector<std::string> out;
  if (auto* cs = ConstantsOf(owner))
    for (const auto& [n, c] : *cs) out.push_back(n);
  return out;
}

const CvClassDefinition* ClassDefinition(const std::string& name) {
  const ClassInfo* c = FindClass(name);
  return c ? c->definition : nullptr;
}

const CvModuleDefinition* ModuleDefinition(const std::string& name) {
  const ModuleInfo* m = FindModule(name);
  return m ? m->definition : nullptr;
}

std::int64_t DataPosition() { return Host::DataPosition(); }

bool IsRegistered(const std::string& text) { return FindMember(text) != nullptr; }

std::vector<std::string> RegisteredTexts(const std::string& owner) {
  std::vector<std::string> out;
  for (const MemberInfo* m : MembersOf(owner)) out.push_back(m->text);
  return out;
}

// ---- Binding records -----------------------------------------------------------------------

namespace detail {
void BadDefault(const std::string& where) {
  throw InvalidArgumentException("the default argument of \"" + where + "\" does not fit its parameter");
}
}  // namespace detail

void* FunctionOf(const MemberInfo* m) { return m->function; }

// Only looks the text up; unlike BindNow it neither checks the signature nor binds.
bool BindingRecord::Resolve() const { return FindMember(text_) != nullptr; }

// Example: an instance member declared with two parameters needs count 3, with params[0] a
// by-value Object for the object; a shared member with two parameters needs count 2. Each C
// argument gets a ParamCheck, but only Object parameters get check set. The result kind must equal
// the declared result's kind, or None when the declaration has none.
void BindingRecord::BindNow(const detail::ArgSpec* params, std::size_t count, detail::ArgSpec result) {
  const MemberInfo* m = FindMember(text_);
  if (!m) throw PluginException("no plug-in member is registered as \"" + text_ + "\"; is the plug-in loaded?");
  if (m->destructor) throw PluginException("\"" + text_ + "\" is a destructor record and cannot be called");
  auto fail = [this](const std::string& why) {
    throw PluginException("binding \"" + text_ + "\" does not match the member: " + why);
  };
  const Declaration& d = m->declaration;
  const std::size_t first = m->shared ? 0 : 1;
  if (count != d.params.size() + first)
    fail("it takes " + std::to_string(d.params.size() + first) + " C arguments, the record passes " +
         std::to_string(count));
  std::vector<ParamCheck> checks(count);
  if (!m->shared) {
    if (params[0].kind != ValueKind::Object || params[0].byRef) fail("the first argument must be the object");
    // Slot 0 expects the member's owner class, is no array, and is marked self so a nil object is
    // refused.
    checks[0] = ParamCheck{m->ownerClass, false, true, true};
  }
  for (std::size_t j = 0; j < d.params.size(); ++j) {
    const Parameter& p = d.params[j];
    const detail::ArgSpec& a = params[j + first];
    if (a.kind != p.type.kind || a.byRef != p.byRef)
      fail("parameter " + p.name + " is " + (p.byRef ? "byref " : "") + KindName(p.type.kind) + ", the record passes " +
           (a.byRef ? "byref " : "") + KindName(a.kind));
    if (p.type.kind != ValueKind::Object) continue;
    ParamCheck& c = checks[j + first];
    c.array = p.type.isArray;
    c.check = true;
    // Object parameters and arrays whose element type is an object kind need a registered class;
    // for other arrays cls stays null and only array-ness is checked.
    if (!p.type.isArray || KindOfType(p.type.name, false) == ValueKind::Object) {
      c.cls = FindClass(p.type.name);
      if (!c.cls) fail("parameter " + p.name + " has the unknown type " + p.type.name);
    }
  }
  const ValueKind want = d.result ? d.result->kind : ValueKind::None;
  if (result.kind != want) fail(std::string("the result is ") + KindName(want) + ", the record expects " + KindName(result.kind));
  // State is stored only after every check passed, so a failed bind leaves bound_ false and is
  // retried on the next call.
  member_ = m;
  checks_ = std::move(checks);
  firstDeclParam_ = first;
  bound_ = true;
}

const DefaultValue& BindingRecord::DefaultFor(std::size_t cParam) const {
  // cParam counts C arguments; subtracting firstDeclParam_ gives the declaration index, so C
  // argument 2 of an instance member maps to declared parameter 1.
  const Parameter& p = member_->declaration.params.at(cParam - firstDeclParam_);
  if (!p.defaultValue)
    throw InvalidArgumentException("\"" + text_ + "\": argument " + p.name + " is missing and has no default");
  return *p.defaultValue;
}

// Nil passes except for the self argument; array elements are checked only when an element class
// is known, and nil elements pass.
void BindingRecord::CheckObject(std::size_t i, CvObject* v) const {
  const ParamCheck& c = checks_[i];
  if (!c.check) return;
  if (!v) {
    if (c.self) throw NilObjectException("\"" + text_ + "\" called on a nil object");
    return;
  }
  if (!IsObject(v)) throw TypeMismatchException("\"" + text_ + "\": argument " + std::to_string(i) + " is no object");
  if (!c.array) {
    if (c.cls && v->cls != c.cls)
      throw TypeMismatchException("\"" + text_ + "\": argument " + std::to_string(i) + " is a " + v->cls->name +
                                  ", not a " + c.cls->name);
    return;
  }
  const ArrayObject* a = AsArray(v);
  if (!a) throw TypeMismatchException("\"" + text_ + "\": argument " + std::to_string(i) + " is no array");
  if (!c.cls) return;
  if (a->elementKind != CV_ARRAY_OBJECT)
    throw TypeMismatchException("\"" + text_ + "\": argument " + std::to_string(i) + " is no array of objects");
  for (const CvObject* e : a->objects)
    if (e && e->cls != c.cls)
      throw TypeMismatchException("\"" + text_ + "\": an element of argument " + std::to_string(i) + " is a " +
                                  e->cls->name + ", not a " + c.cls->name);
}

// An exception still pending from code run outside a member call is discarded, so it is not
// reported as raised by this call.
void BindingRecord::BeforeCall() {
  if (HasPending()) DiscardPending("code outside a member call");
}

}  // namespace Plugin
