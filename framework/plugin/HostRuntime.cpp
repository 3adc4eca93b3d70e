// Host side of the plug-in interface: classes, objects, strings, arrays, memory blocks,
// pictures, exceptions, and the resolver that hands all of it to plug-ins.
#include <QImage>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include "framework/Exceptions.h"
#include "framework/MemoryBlock.h"
#include "framework/Picture.h"
#include "framework/System.h"
#include "framework/plugin/HostObjects.h"

// Clearing the magic lets IsObject, which checks it, turn this object away once its destructor has
// run.
CvObject::~CvObject() { magic = 0; }

namespace Plugin::Host {

namespace {

// Answered to plug-ins through HostVersionNumber, in the year.release form that the interface
// describes.
constexpr double kHostVersion = 2019.02;
// RegisterPluginVersion and every class or module definition version must fall within this range.
constexpr std::uint32_t kMinClassVersion = 9, kMaxClassVersion = 13;
// NewArray refuses an upper bound at or above this count, 2^28 elements.
constexpr std::int64_t kMaxArrayElements = std::int64_t{1} << 28;

// A plug-in class instance: the object header, then the zeroed instance data at DataPosition().
struct PluginInstance : CvObject {
  using CvObject::CvObject;
  // NewInstance placed the object in 16-aligned memory from aligned operator new. Free therefore
  // runs the destructor explicitly and returns the memory with the same alignment instead of using
  // plain delete.
  void Free() override {
    void* mem = this;
    this->~PluginInstance();
    ::operator delete(mem, std::align_val_t{16});
  }
};

// The header size rounded up to a multiple of 16 so that instance data starts 16-aligned; a
// 40-byte header, for example, puts the data at 48. It is written into each accepted class
// definition's dataPosition.
constexpr std::int64_t kDataPosition = (sizeof(PluginInstance) + 15) / 16 * 16;

// Classes and modules are found with letter case ignored, members only by their exact binding
// text; order keeps members in registration order for MembersOf.
struct Registry {
  std::map<std::string, std::unique_ptr<ClassInfo>, CaseLess> classes;
  std::map<std::string, std::unique_ptr<ModuleInfo>, CaseLess> modules;
  std::unordered_map<std::string, std::unique_ptr<MemberInfo>> members;
  std::vector<const MemberInfo*> order;
  std::string loading;  // plug-in being loaded, for log lines
  // The version given through RegisterPluginVersion for the plug-in being loaded. It is 0 when
  // none was given, and then any version within range is accepted.
  std::uint32_t negotiated = 0;
};

using Thrower = void (*)(const std::string&, int);
template <class E>
[[noreturn]] void ThrowAs(const std::string& m, int n) {
  throw E(m, n);
}
struct ExceptionClass {
  const char* name;
  Thrower thrower;
};
// Framework exception classes that plug-ins may create by name; ThrowPending finds the matching
// thrower here by class name.
const ExceptionClass kExceptionClasses[] = {
    {"RuntimeException", &ThrowAs<RuntimeException>},
    {"NilObjectException", &ThrowAs<NilObjectException>},
    {"OutOfBoundsException", &ThrowAs<OutOfBoundsException>},
    {"UnsupportedOperationException", &ThrowAs<UnsupportedOperationException>},
    {"IOException", &ThrowAs<IOException>},
    {"InvalidArgumentException", &ThrowAs<InvalidArgumentException>},
    {"TypeMismatchException", &ThrowAs<TypeMismatchException>},
    {"PluginException", &ThrowAs<PluginException>},
};

Registry& R() {
  // Built once on first use and never destroyed. Each exception class gets a String Message and an
  // Integer ErrorNumber property with no getter or setter, which SetStringProperty and
  // SetIntegerProperty serve directly; the MemoryBlock, Picture and Array classes are added too.
  static Registry* r = [] {
    auto* reg = new Registry;
    for (const auto& e : kExceptionClasses) {
      auto c = std::make_unique<ClassInfo>();
      c->name = e.name;
      c->kind = ClassKind::Exception;
      PropertyInfo msg;
      msg.name = "Message";
      msg.typeName = "String";
      msg.kind = ValueKind::String;
      PropertyInfo num;
      num.name = "ErrorNumber";
      num.typeName = "Integer";
      num.kind = ValueKind::Int64;
      c->properties.emplace(msg.name, msg);
      c->properties.emplace(num.name, num);
      reg->classes.emplace(c->name, std::move(c));
    }
    auto add = [reg](const char* name, ClassKind kind) {
      auto c = std::make_unique<ClassInfo>();
      c->name = name;
      c->kind = kind;
      reg->classes.emplace(c->name, std::move(c));
    };
    add("MemoryBlock", ClassKind::MemoryBlock);
    add("Picture", ClassKind::Picture);
    add("Array", ClassKind::Array);
    return reg;
  }();
  return *r;
}

std::uint64_t RoundUp16(std::uint64_t n) { return (n + 15) / 16 * 16; }

// Byte width of a direct field by kind: Boolean 1, the 32-bit kinds 4, None 0 (refused by
// RegisterClass), and 8 for the rest, including String and Object pointers.
std::size_t FieldSize(ValueKind k) {
  switch (k) {
    case ValueKind::Boolean: return 1;
    case ValueKind::Int32:
    case ValueKind::UInt32:
    case ValueKind::Single: return 4;
    case ValueKind::None: return 0;
    default: return 8;
  }
}

std::string Where() {
  auto& r = R();
  return r.loading.empty() ? std::string("plug-in") : "plug-in " + r.loading;
}

// The exception raised during the current member call, holding one reference; each thread has its
// own.
thread_local CvObject* gPending = nullptr;

CvObject* TakePending() {
  CvObject* p = gPending;
  gPending = nullptr;
  return p;
}

void Destroy(CvObject* o) {
  // Setting destroying first means that Retain and Release on this object, whether from its
  // destructor or from the field clean-up, have no effect and cannot start a second destruction.
  o->destroying = true;
  if (o->cls->kind == ClassKind::PluginClass) {
    auto* c = const_cast<ClassInfo*>(o->cls);
    // The destructor member "<Class>.__exit" is looked up once per class, and the answer is cached
    // even when no such member exists.
    if (!c->exitResolved) {
      const MemberInfo* m = FindMember(c->name + ".__exit");
      c->exitFunction = m ? reinterpret_cast<CvDestructor>(m->function) : nullptr;
      c->exitResolved = true;
    }
    if (c->exitFunction) {
      // The member call in progress may already have an exception pending. It is set aside so that
      // an exception raised by the destructor can be detected and dropped, and then it is put
      // back.
      CvObject* outer = TakePending();  // an exception of the member in progress stays pending
      c->exitFunction(o);
      if (HasPending()) DiscardPending("the destructor of " + c->name);
      gPending = outer;
    }
    // References the destructor left in object and string fields.
    unsigned char* data = InstanceData(o);
    // Direct Object and String fields still set after the destructor are zeroed and their
    // references released; fields reached through getters are left to the plug-in.
    for (auto& [name, p] : c->properties) {
      if (!p.direct) continue;
      if (p.kind == ValueKind::Object) {
        CvObject* f = nullptr;
        std::memcpy(&f, data + p.position, sizeof f);
        if (f) {
          std::memset(data + p.position, 0, sizeof f);
          Release(f);
        }
      } else if (p.kind == ValueKind::String) {
        CvString* f = nullptr;
        std::memcpy(&f, data + p.position, sizeof f);
        if (f) {
          std::memset(data + p.position, 0, sizeof f);
          Release(f);
        }
      }
    }
  }
  o->Free();
}

std::string ToUtf8(const CvString* s) { return s ? s->bytes : std::string(); }

// Decodes one UTF-8 sequence at s[i] and moves past it; -1 for an invalid one (one byte).
long DecodeUtf8(const std::string& s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  // Lead-byte patterns 110, 1110 and 11110 give 1, 2 or 3 continuation bytes. Any other lead byte,
  // or a sequence running past the end, yields -1 and skips one byte. Example: C3 A9 gives n 1 and
  // cp 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
  const std::size_t n = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
  if (n == 0 || i + n >= s.size()) {
    ++i;
    return -1;
  }
  long cp = b & (0x3F >> n);
  for (std::size_t k = 1; k <= n; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    // A byte that is not 10xxxxxx marks the sequence invalid. Only the lead byte is skipped, so
    // the next call starts at the byte that broke the sequence.
    if ((c >> 6) != 2) {
      ++i;
      return -1;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += n + 1;
  return cp;
}

// ---- The host functions handed to plug-ins (none may throw) --------------------------------

double HfHostVersion() { return kHostVersion; }

void HfRegisterVersion(std::uint32_t v) { SetPluginVersion(v); }

// Each wrapper catches exceptions because host functions are called from plug-in code and must not
// throw across it; a failure is only logged.
void HfRegisterClass(CvClassDefinition* def) {
  try {
    RegisterClass(def);
  } catch (...) {
    Log(Where() + ": class registration failed");
  }
}

void HfRegisterModule(CvModuleDefinition* def) {
  try {
    RegisterModule(def);
  } catch (...) {
    Log(Where() + ": module registration failed");
  }
}

// A null name, an unknown class, a plug-in class that is not creatable or a failed allocation all
// answer null.
CvObject* HfNewInstance(const char* name) {
  if (!name) return nullptr;
  try {
    return NewInstance(name);
  } catch (...) {
    return nullptr;
  }
}

void HfObjectAddRef(CvObject* o) { Retain(o); }
void HfObjectDropRef(CvObject* o) { Release(o); }
void HfStringAddRef(CvString* s) { Retain(s); }
void HfStringDropRef(CvString* s) { Release(s); }

bool HfSetStringProperty(CvObject* o, const char* name, CvString* v) {
  // A null name answers false before it is converted to a string_view.
  return name && SetStringProperty(o, name, v);
}
bool HfSetIntegerProperty(CvObject* o, const char* name, std::int64_t v) {
  return name && SetIntegerProperty(o, name, v);
}

void HfRaise(CvObject* e) { Raise(e); }

CvObject* HfArrayCreate(std::int32_t kind, std::int64_t ubound) { return NewArray(kind, ubound); }

std::int64_t HfUBound(CvObject* a) {
  auto* arr = AsArray(a);
  // One less than the element count, so an empty array and a non-array both give -1.
  return arr ? arr->Count() - 1 : -1;
}

void RaiseOutOfBounds(std::int64_t index) {
  CvObject* e = NewException("OutOfBoundsException", "array index " + std::to_string(index) + " is out of bounds");
  // Raise takes its own reference, so the creation reference is dropped here; the exception stays
  // pending until the member returns.
  Raise(e);
  Release(e);
}

// The element at i of a reference array of that kind, with a new reference; nil and
// OutOfBoundsException outside it.
template <class T>
T* ReadReference(CvObject* a, std::int64_t i, std::int32_t kind, std::vector<T*> ArrayObject::*elements) {
  // A non-array or a wrong element kind answers nil without raising. An index outside the array
  // raises OutOfBoundsException and also answers nil. Retain ignores a nil element, so nil comes
  // back as nil.
  auto* arr = AsArray(a);
  if (!arr || arr->elementKind != kind) return nullptr;
  if (i < 0 || i >= arr->Count()) {
    RaiseOutOfBounds(i);
    return nullptr;
  }
  T* e = (arr->*elements)[static_cast<std::size_t>(i)];
  Retain(e);
  return e;
}

CvObject* HfReadObject(CvObject* a, std::int64_t i) {
  return ReadReference(a, i, CV_ARRAY_OBJECT, &ArrayObject::objects);
}

CvString* HfReadString(CvObject* a, std::int64_t i) {
  return ReadReference(a, i, CV_ARRAY_STRING, &ArrayObject::strings);
}

template <class V, class Vec>
bool InsertAt(std::int64_t i, Vec& vec, V v) {
  // An index equal to the size appends: a 3-element array accepts indices 0 to 3, and 4 raises.
  if (i < 0 || i > static_cast<std::int64_t>(vec.size())) {
    RaiseOutOfBounds(i);
    return false;
  }
  try {
    vec.insert(vec.begin() + i, v);
  } catch (...) {
    return false;
  }
  return true;
}

void InsertObject(CvObject* a, std::int64_t i, CvObject* v) {
  auto* arr = AsArray(a);
  if (!arr || arr->elementKind != CV_ARRAY_OBJECT) return;
  // The array takes its reference only after the insertion succeeded, so a failed insertion leaves
  // v's count unchanged.
  if (InsertAt(i, arr->objects, v)) Retain(v);
}
void InsertInteger(CvObject* a, std::int64_t i, std::int64_t v) {
  auto* arr = AsArray(a);
  if (arr && arr->elementKind == CV_ARRAY_INTEGER) InsertAt(i, arr->integers, v);
}
void InsertUInt64(CvObject* a, std::int64_t i, std::uint64_t v) {
  auto* arr = AsArray(a);
  if (arr && arr->elementKind == CV_ARRAY_UINT64) InsertAt(i, arr->unsigneds, v);
}
void InsertString(CvObject* a, std::int64_t i, CvString* v) {
  auto* arr = AsArray(a);
  if (!arr || arr->elementKind != CV_ARRAY_STRING) return;
  if (InsertAt(i, arr->strings, v)) Retain(v);
}
CvObjectInsertFn HfObjectInsertProc() { return &InsertObject; }
CvIntegerInsertFn HfIntegerInsertProc() { return &InsertInteger; }
CvUInt64InsertFn HfUInt64InsertProc() { return &InsertUInt64; }
CvStringInsertFn HfStringInsertProc() { return &InsertString; }

CvString* HfStringFromBytes(const void* bytes, std::size_t length, std::uint32_t encoding) {
  try {
    // A null bytes pointer forces length 0, which gives an empty string.
    return MakeString(bytes, bytes ? length : 0, encoding);
  } catch (...) {
    return nullptr;
  }
}
CvString* HfStringConvert(CvString* s, std::uint32_t encoding) {
  try {
    return ConvertString(s, encoding);
  } catch (...) {
    return nullptr;
  }
}
// A NULL string is the empty string and is reported as UTF-8.
std::uint32_t HfStringGetEncoding(CvString* s) { return s ? s->encoding : CV_ENCODING_UTF8; }
CvString* HfStringDefineEncoding(CvString* s, std::uint32_t encoding) {
  try {
    // Copies the bytes unchanged and only sets the new encoding, unlike ConvertString.
    return s ? MakeString(s->bytes.data(), s->bytes.size(), encoding) : MakeString(nullptr, 0, encoding);
  } catch (...) {
    return nullptr;
  }
}
const char* HfStringCString(CvString* s) { return s ? s->bytes.c_str() : ""; }

const char* HfStringData(CvString* s, std::uint32_t encoding, std::size_t* length) {
  // *length is zeroed first so that it reads 0 on every failure path.
  if (length) *length = 0;
  try {
    CvString* c = ConvertString(s, encoding);
    std::size_t n = c ? c->bytes.size() : 0;
    // One extra byte holds the terminating NUL, so an empty conversion still yields a one-byte ""
    // buffer. The buffer comes from malloc, which is what HfStringDataDispose frees.
    auto* out = static_cast<char*>(std::malloc(n + 1));
    if (out) {
      if (n) std::memcpy(out, c->bytes.data(), n);
      out[n] = '\0';
      if (length) *length = n;
    }
    // The converted string was needed only for copying; its reference is dropped whether or not
    // malloc succeeded.
    Release(c);
    return out;
  } catch (...) {
    return nullptr;
  }
}
void HfStringDataDispose(const char* data) { std::free(const_cast<char*>(data)); }

std::int64_t FwLenB(CvString* s) { return s ? static_cast<std::int64_t>(s->bytes.size()) : 0; }

// Declarations compare with runs of blanks made one and blanks beside ( ) , dropped,
// letter case ignored.
std::string NormaliseDeclaration(const char* text) {
  // Example: "LenB( s As String ) As Integer" becomes "lenb(s as string) as integer". Blanks after
  // '(' and before ')' vanish, and the blank after ')' stays as one space.
  std::string out;
  bool blank = false;
  for (const char* p = text; *p; ++p) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = true;
      continue;
    }
    bool punct = c == '(' || c == ')' || c == ',';
    // A pending blank is written only between two words or after ')', never beside '(' or ','.
    if (blank && !out.empty() && !punct && out.back() != '(' && out.back() != ',') out.push_back(' ');
    blank = false;
    out.push_back(c);
  }
  return out;
}

void* HfFrameworkFunction(const char* declaration) {
  if (!declaration) return nullptr;
  try {
    // Keys go through the same normalising, so a lookup matches whatever the blanks and letter
    // case; LenB is the only function offered.
    static const std::map<std::string, void*> table = {
        {NormaliseDeclaration("LenB(s as string) as integer"), reinterpret_cast<void*>(&FwLenB)},
    };
    auto it = table.find(NormaliseDeclaration(declaration));
    return it == table.end() ? nullptr : it->second;
  } catch (...) {
    return nullptr;
  }
}

MemoryBlockObject* AsBlock(CvObject* o) {
  return IsObject(o) && o->cls->kind == ClassKind::MemoryBlock ? static_cast<MemoryBlockObject*>(o) : nullptr;
}
void* HfBlockPtr(CvObject* o) {
  auto* b = AsBlock(o);
  return b ? b->Data() : nullptr;
}
std::int64_t HfBlockSize(CvObject* o) {
  auto* b = AsBlock(o);
  return b ? b->Size() : -1;
}
CvObject* HfPtrToBlock(void* address, std::int64_t size) {
  // A negative size, or a null address with a positive size, is refused; a null address with size
  // 0 gives an empty block.
  if (size < 0 || (!address && size > 0)) return nullptr;
  try {
    auto* b = new MemoryBlockObject(FindClass("MemoryBlock"));
    b->foreign = address;
    b->foreignSize = size;
    return b;
  } catch (...) {
    return nullptr;
  }
}

PictureObject* AsPicture(CvObject* o) {
  return IsObject(o) && o->cls->kind == ClassKind::Picture ? static_cast<PictureObject*>(o) : nullptr;
}

// The ARGB32 formats hold each pixel as one 32-bit 0xAARRGGBB word, so their byte order in memory
// follows the host's endianness: B G R A on little-endian, A R G B on big-endian. The RGBA8888
// formats are ordered by byte and do not depend on it.
std::uint32_t LayoutOf(QImage::Format f) {
  const bool little = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
  switch (f) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return little ? CV_PIXELS_BGRA : CV_PIXELS_ARGB;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied: return CV_PIXELS_RGBA;
    default: return CV_PIXELS_OTHER;
  }
}

bool HfLockPicture(CvObject* o, CvPictureDescription* d) {
  if (!d) return false;
  *d = CvPictureDescription{};
  auto* p = AsPicture(o);
  if (!p || !p->picture) return false;
  QImage& img = p->picture->Image();
  // The lock is counted even for an image without pixels; that case answers true with kind 0, and
  // the caller unlocks it all the same.
  ++p->locks;
  if (img.isNull()) return true;  // no pixels: kind 0
  p->pixels.data = img.bits();    // detached: the buffer is this picture's own
  // p->pixels is refilled on every lock, and d->pixels points at this record inside the picture
  // object, not at a copy.
  p->pixels.width = img.width();
  p->pixels.height = img.height();
  p->pixels.bitsPerPixel = static_cast<std::uint32_t>(img.depth());
  p->pixels.bytesPerRow = img.bytesPerLine();
  p->pixels.layout = LayoutOf(img.format());
  d->kind = CV_PICTURE_KIND_PIXELS;
  d->pixels = &p->pixels;
  return true;
}

void HfUnlockPicture(CvObject* o, CvPictureDescription* d) {
  // Unlocking never takes the count below zero, and the caller's description is cleared.
  if (auto* p = AsPicture(o); p && p->locks > 0) --p->locks;
  if (d) *d = CvPictureDescription{};
}

// Pictures keep no cached rendering: a changed buffer is drawn as it is next time.
void HfPictureChanged(CvObject*) {}

template <class F>
void* Addr(F* f) {
  return reinterpret_cast<void*>(f);
}

const std::unordered_map<std::string_view, void*>& HostTable() {
  // Maps each CV_HOST_* name to its wrapper. The keys view string literals, which live for the
  // whole program.
  static const std::unordered_map<std::string_view, void*> table = {
      {CV_HOST_VERSION, Addr(&HfHostVersion)},
      {CV_HOST_REGISTER_VERSION, Addr(&HfRegisterVersion)},
      {CV_HOST_REGISTER_CLASS, Addr(&HfRegisterClass)},
      {CV_HOST_REGISTER_MODULE, Addr(&HfRegisterModule)},
      {CV_HOST_NEW_INSTANCE, Addr(&HfNewInstance)},
      {CV_HOST_OBJECT_ADD_REF, Addr(&HfObjectAddRef)},
      {CV_HOST_OBJECT_DROP_REF, Addr(&HfObjectDropRef)},
      {CV_HOST_STRING_ADD_REF, Addr(&HfStringAddRef)},
      {CV_HOST_STRING_DROP_REF, Addr(&HfStringDropRef)},
      {CV_HOST_SET_STRING_PROPERTY, Addr(&HfSetStringProperty)},
      {CV_HOST_SET_INTEGER_PROPERTY, Addr(&HfSetIntegerProperty)},
      {CV_HOST_RAISE, Addr(&HfRaise)},
      {CV_HOST_ARRAY_CREATE, Addr(&HfArrayCreate)},
      {CV_HOST_ARRAY_UBOUND, Addr(&HfUBound)},
      {CV_HOST_ARRAY_READ_OBJECT, Addr(&HfReadObject)},
      {CV_HOST_ARRAY_READ_STRING, Addr(&HfReadString)},
      {CV_HOST_OBJECT_INSERT_PROC, Addr(&HfObjectInsertProc)},
      {CV_HOST_INTEGER_INSERT_PROC, Addr(&HfIntegerInsertProc)},
      {CV_HOST_UINT64_INSERT_PROC, Addr(&HfUInt64InsertProc)},
      {CV_HOST_STRING_INSERT_PROC, Addr(&HfStringInsertProc)},
      {CV_HOST_STRING_FROM_BYTES, Addr(&HfStringFromBytes)},
      {CV_HOST_STRING_CONVERT, Addr(&HfStringConvert)},
      {CV_HOST_STRING_GET_ENCODING, Addr(&HfStringGetEncoding)},
      {CV_HOST_STRING_DEFINE_ENCODING, Addr(&HfStringDefineEncoding)},
      {CV_HOST_STRING_CSTRING, Addr(&HfStringCString)},
      {CV_HOST_STRING_DATA, Addr(&HfStringData)},
      {CV_HOST_STRING_DATA_DISPOSE, Addr(&HfStringDataDispose)},
      {CV_HOST_FRAMEWORK_FUNCTION, Addr(&HfFrameworkFunction)},
      {CV_HOST_MEMORYBLOCK_PTR, Addr(&HfBlockPtr)},
      {CV_HOST_MEMORYBLOCK_SIZE, Addr(&HfBlockSize)},
      {CV_HOST_PTR_TO_MEMORYBLOCK, Addr(&HfPtrToBlock)},
      {CV_HOST_LOCK_PICTURE, Addr(&HfLockPicture)},
      {CV_HOST_UNLOCK_PICTURE, Addr(&HfUnlockPicture)},
      {CV_HOST_PICTURE_CHANGED, Addr(&HfPictureChanged)},
  };
  return table;
}

// Handed to plug-ins through Resolver; a null or unknown name answers null.
void* HostResolve(const char* name) {
  if (!name) return nullptr;
  const auto& t = HostTable();
  auto it = t.find(std::string_view(name));
  return it == t.end() ? nullptr : it->second;
}

// Adds one member under "owner.declaration"; a text that is taken already keeps its first member.
void AddMember(const std::string& owner, const ClassInfo* cls, const CvMethodDefinition& m, bool shared) {
  // A member without a declaration or function, or whose declaration ParseDeclaration refuses, is
  // logged and dropped.
  if (!m.declaration || !m.function) {
    Log(Where() + ": a method of " + owner + " without declaration or function is ignored");
    return;
  }
  std::string why;
  auto decl = ParseDeclaration(m.declaration, &why);
  if (!decl) {
    Log(Where() + ": declaration \"" + m.declaration + "\" of " + owner + " not understood (" + why + ")");
    return;
  }
  auto& r = R();
  // The key holds the declaration exactly as written, so "Foo(x as Integer)" and "Foo( x as
  // integer )" are different members, and FindMember needs the same text.
  std::string text = owner + "." + m.declaration;
  if (r.members.count(text)) {
    Log(Where() + ": \"" + text + "\" is registered twice; the first registration stays");
    return;
  }
  auto info = std::make_unique<MemberInfo>();
  info->text = text;
  info->owner = owner;
  info->function = m.function;
  info->shared = shared;
  info->flags = m.flags;
  info->declaration = std::move(*decl);
  // Shared members take no instance argument, so they keep no owner class.
  info->ownerClass = shared ? nullptr : cls;
  r.order.push_back(info.get());
  r.members.emplace(text, std::move(info));
}

void AddConstants(std::map<std::string, ConstantInfo, CaseLess>& out, const std::string& owner,
                  const CvConstantDefinition* table, std::uint32_t count) {
  // A null table counts as empty whatever count says. When a name repeats (letter case ignored),
  // emplace keeps the first constant.
  for (std::uint32_t i = 0; table && i < count; ++i) {
    const char* d = table[i].declaration;
    auto c = d ? ParseConstant(d) : std::nullopt;
    if (!c) {
      Log(Where() + ": constant \"" + (d ? d : "") + "\" of " + owner + " not understood");
      continue;
    }
    out.emplace(c->name, ConstantInfo{d, c->value});
  }
}

bool VersionAccepted(std::uint32_t version, const char* what) {
  auto& r = R();
  // The version must lie in 9..13 and, once RegisterPluginVersion has set one for this plug-in,
  // equal it: with 11 registered, a class of version 12 is refused.
  if (version < kMinClassVersion || version > kMaxClassVersion) {
    Log(Where() + ": " + what + " has the unsupported definition version " + std::to_string(version));
    return false;
  }
  if (r.negotiated && version != r.negotiated) {
    Log(Where() + ": " + what + " has version " + std::to_string(version) + ", but version " +
        std::to_string(r.negotiated) + " was registered");
    return false;
  }
  return true;
}

}  // namespace

// ---- Registry ------------------------------------------------------------------------------

bool CaseLess::operator()(std::string_view a, std::string_view b) const {
  // Orders names with letter case ignored; is_transparent lets find take a string_view without
  // building a std::string.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

std::int64_t DataPosition() { return kDataPosition; }

const ClassInfo* FindClass(std::string_view name) {
  auto& r = R();
  auto it = r.classes.find(name);
  return it == r.classes.end() ? nullptr : it->second.get();
}

const ModuleInfo* FindModule(std::string_view name) {
  auto& r = R();
  auto it = r.modules.find(name);
  return it == r.modules.end() ? nullptr : it->second.get();
}

const MemberInfo* FindMember(std::string_view text) {
  auto& r = R();
  // Unlike classes and modules, members match with letter case significant.
  auto it = r.members.find(std::string(text));
  return it == r.members.end() ? nullptr : it->second.get();
}

std::vector<const MemberInfo*> MembersOf(std::string_view owner) {
  std::vector<const MemberInfo*> out;
  // A linear scan in registration order with an exact owner match.
  for (const MemberInfo* m : R().order)
    if (m->owner == owner) out.push_back(m);
  return out;
}

void BeginPlugin(const std::string& name) {
  auto& r = R();
  r.loading = name;
  // Each plug-in negotiates its own version; resetting it here keeps a previous plug-in's choice
  // from applying.
  r.negotiated = 0;
}

void EndPlugin() {
  auto& r = R();
  r.loading.clear();
  r.negotiated = 0;
}

void SetPluginVersion(std::uint32_t version) {
  if (version < kMinClassVersion || version > kMaxClassVersion) {
    Log(Where() + ": unsupported class-definition version " + std::to_string(version));
    return;
  }
  // An out-of-range version leaves the earlier negotiated value in place.
  R().negotiated = version;
}

void RegisterClass(CvClassDefinition* def) {
  if (!def || !def->name || !*def->name) {
    Log(Where() + ": a class definition without a name is refused");
    return;
  }
  auto& r = R();
  const std::string name = def->name;
  if (auto it = r.classes.find(name); it != r.classes.end()) {
    // Registering the same record again only refreshes dataPosition. A different record under a
    // name already taken (letter case ignored) is refused.
    if (it->second->definition == def) {
      def->dataPosition = kDataPosition;  // the same record again
      return;
    }
    Log(Where() + ": class " + name + " is registered already; the new definition is refused");
    return;
  }
  if (!VersionAccepted(def->version, ("class " + name).c_str())) return;
  if (def->superName && *def->superName)
    Log(Where() + ": class " + name + " names a superclass, which plug-in classes cannot have; ignored");

  auto info = std::make_unique<ClassInfo>();
  info->name = name;
  info->kind = ClassKind::PluginClass;
  info->definition = def;
  // Stored rounded up to 16, so a dataSize of 20 gives 32 bytes of instance data.
  info->dataSize = RoundUp16(def->dataSize);
  for (std::uint32_t i = 0; def->properties && i < def->propertyCount; ++i) {
    const CvPropertyDefinition& p = def->properties[i];
    if (!p.name || !p.type) {
      Log(Where() + ": a property of " + name + " without name or type is ignored");
      continue;
    }
    PropertyInfo pi;
    pi.name = p.name;
    pi.typeName = p.type;
    pi.kind = KindOfType(p.type, false);
    pi.flags = p.flags;
    // A direct getter makes the property a field. Its setter must then be CV_DIRECT_FIELD or null,
    // and neither function pointer is kept.
    pi.direct = p.getter == CV_DIRECT_FIELD;
    pi.getter = pi.direct ? nullptr : p.getter;
    pi.setter = p.setter == CV_DIRECT_FIELD ? nullptr : p.setter;
    pi.position = p.fieldPosition;
    if (pi.direct) {
      const auto size = static_cast<std::intptr_t>(FieldSize(pi.kind));
      if (p.setter != CV_DIRECT_FIELD && p.setter != nullptr) {
        Log(Where() + ": property " + name + "." + pi.name + " mixes a direct getter with a setter function; ignored");
        continue;
      }
      // A direct field must be aligned to its size and end within the data. With 16 bytes, an
      // Int64 at 8 fits, one at 12 is misaligned and one at 16 runs past the end.
      if (pi.position < 0 || size == 0 || pi.position % size != 0 ||
          static_cast<std::uint64_t>(pi.position + size) > info->dataSize) {
        Log(Where() + ": property " + name + "." + pi.name + " lies outside the instance data; ignored");
        continue;
      }
    } else if (!pi.getter) {
      Log(Where() + ": property " + name + "." + pi.name + " has no getter; ignored");
      continue;
    }
    info->properties.emplace(pi.name, pi);
  }
  AddConstants(info->constants, name, def->constants, def->constantCount);
  if (def->sharedPropertyCount)
    Log(Where() + ": shared properties of " + name + " are not supported; ignored");
  // The pointer stays valid after the move because the ClassInfo lives in its own heap block.
  const ClassInfo* cls = info.get();
  r.classes.emplace(name, std::move(info));
  // Methods in the instance table that are flagged CV_SCOPE_SHARED are also registered as shared.
  for (std::uint32_t i = 0; def->methods && i < def->methodCount; ++i)
    AddMember(name, cls, def->methods[i], (def->methods[i].flags & CV_SCOPE_SHARED) != 0);
  for (std::uint32_t i = 0; def->sharedMethods && i < def->sharedMethodCount; ++i)
    AddMember(name, cls, def->sharedMethods[i], true);
  // The destructor becomes the member "<name>.__exit", so Destroy finds it by text like any other
  // member.
  if (def->destructor) {
    auto m = std::make_unique<MemberInfo>();
    m->text = name + ".__exit";
    m->owner = name;
    m->function = reinterpret_cast<void*>(def->destructor);
    m->destructor = true;
    m->ownerClass = cls;
    r.order.push_back(m.get());
    r.members.emplace(m->text, std::move(m));
  }
  // Tells the plug-in where its data lies within each instance; it is written only once the class
  // has been accepted.
  def->dataPosition = kDataPosition;
}

void RegisterModule(CvModuleDefinition* def) {
  if (!def || !def->name || !*def->name) {
    Log(Where() + ": a module definition without a name is refused");
    return;
  }
  auto& r = R();
  const std::string name = def->name;
  if (auto it = r.modules.find(name); it != r.modules.end()) {
    // The same record registered again is accepted silently and changes nothing.
    if (it->second->definition != def)
      Log(Where() + ": module " + name + " is registered already; the new definition is refused");
    return;
  }
  // Modules and classes share one namespace, compared with letter case ignored.
  if (r.classes.count(name)) {
    Log(Where() + ": module " + name + " has the name of a class; refused");
    return;
  }
  if (!VersionAccepted(def->version, ("module " + name).c_str())) return;
  auto info = std::make_unique<ModuleInfo>();
  info->name = name;
  info->definition = def;
  for (std::uint32_t i = 0; def->properties && i < def->propertyCount; ++i) {
    const CvPropertyDefinition& p = def->properties[i];
    // Module properties have no instance data, so they need a getter function and may not use
    // CV_DIRECT_FIELD.
    if (!p.name || !p.type || !p.getter || p.getter == CV_DIRECT_FIELD || p.setter == CV_DIRECT_FIELD) {
      Log(Where() + ": a module property of " + name + " needs a name, a type and a getter function; ignored");
      continue;
    }
    PropertyInfo pi;
    pi.name = p.name;
    pi.typeName = p.type;
    pi.kind = KindOfType(p.type, false);
    pi.flags = p.flags;
    pi.getter = p.getter;
    pi.setter = p.setter;
    info->properties.emplace(pi.name, pi);
  }
  AddConstants(info->constants, name, def->constants, def->constantCount);
  if (def->extensionMethodCount)
    Log(Where() + ": extension methods of module " + name + " are not supported; ignored");
  r.modules.emplace(name, std::move(info));
  // Every module method is registered as shared, with no owner class.
  for (std::uint32_t i = 0; def->methods && i < def->methodCount; ++i)
    AddMember(name, nullptr, def->methods[i], true);
}

// ---- Objects -------------------------------------------------------------------------------

CvObject* NewInstance(std::string_view className) {
  const ClassInfo* c = FindClass(className);
  if (!c) return nullptr;
  switch (c->kind) {
    case ClassKind::PluginClass: {
      // Only classes flagged creatable may be made by name.
      if (!(c->definition->flags & CV_CLASS_CREATABLE)) return nullptr;
      const std::size_t total = static_cast<std::size_t>(kDataPosition) + c->dataSize;
      // The non-throwing aligned allocation matches PluginInstance::Free. The whole block is
      // zeroed, so the instance data starts zeroed as the interface promises.
      void* mem = ::operator new(total, std::align_val_t{16}, std::nothrow);
      if (!mem) return nullptr;
      std::memset(mem, 0, total);
      return new (mem) PluginInstance(c);
    }
    // An exception object starts with no message and error number 0.
    case ClassKind::Exception: return new ExceptionObject(c);
    case ClassKind::MemoryBlock: {
      auto* b = new MemoryBlockObject(c);
      b->block = std::make_shared<MemoryBlock>(0);
      return b;
    }
    case ClassKind::Picture:
    // Pictures and arrays come only from WrapPicture and NewArray, never from a class name.
    case ClassKind::Array: return nullptr;
  }
  return nullptr;
}

bool IsObject(const CvObject* o) { return o && o->magic == CvObject::kMagic; }

bool IsInstanceOf(const CvObject* o, const ClassInfo* c) { return IsObject(o) && c && o->cls == c; }

unsigned char* InstanceData(CvObject* o) { return reinterpret_cast<unsigned char*>(o) + kDataPosition; }

void Retain(CvObject* o) {
  // Null or foreign pointers and objects being destroyed ignore reference changes.
  if (IsObject(o) && !o->destroying) ++o->refs;
}

void Release(CvObject* o) {
  if (!IsObject(o) || o->destroying) return;
  // Reaching zero destroys the object. The destroying flag that Destroy sets keeps later Release
  // calls made during clean-up from getting here again.
  if (--o->refs == 0) Destroy(o);
}

// Drops the object's reference to its message.
ExceptionObject::~ExceptionObject() { Release(message); }

// An owned block takes precedence over foreign memory.
void* MemoryBlockObject::Data() const { return block ? block->Data() : foreign; }
std::int64_t MemoryBlockObject::Size() const {
  return block ? static_cast<std::int64_t>(block->Size()) : foreignSize;
}

ArrayObject::~ArrayObject() {
  // Releases the element references the array holds; the integer vectors need nothing.
  for (CvObject* o : objects) Release(o);
  for (CvString* s : strings) Release(s);
}

std::int64_t ArrayObject::Count() const {
  switch (elementKind) {
    case CV_ARRAY_OBJECT: return static_cast<std::int64_t>(objects.size());
    case CV_ARRAY_STRING: return static_cast<std::int64_t>(strings.size());
    case CV_ARRAY_INTEGER: return static_cast<std::int64_t>(integers.size());
    // Any other kind is CV_ARRAY_UINT64, because NewArray accepts no other kinds.
    default: return static_cast<std::int64_t>(unsigneds.size());
  }
}

ArrayObject* NewArray(std::int32_t kind, std::int64_t upperBound) {
  if (kind != CV_ARRAY_OBJECT && kind != CV_ARRAY_STRING && kind != CV_ARRAY_INTEGER && kind != CV_ARRAY_UINT64)
    return nullptr;
  // An upper bound of -1 gives an empty array; 4 gives five nil, empty-string or zero elements.
  if (upperBound < -1 || upperBound >= kMaxArrayElements) return nullptr;
  try {
    auto* a = new ArrayObject(FindClass("Array"));
    a->elementKind = kind;
    const auto n = static_cast<std::size_t>(upperBound + 1);
    switch (kind) {
      case CV_ARRAY_OBJECT: a->objects.assign(n, nullptr); break;
      case CV_ARRAY_STRING: a->strings.assign(n, nullptr); break;
      case CV_ARRAY_INTEGER: a->integers.assign(n, 0); break;
      default: a->unsigneds.assign(n, 0); break;
    }
    return a;
  } catch (...) {
    return nullptr;
  }
}

ArrayObject* AsArray(CvObject* o) {
  return IsObject(o) && o->cls->kind == ClassKind::Array ? static_cast<ArrayObject*>(o) : nullptr;
}

CvObject* WrapMemoryBlock(std::shared_ptr<MemoryBlock> block) {
  if (!block) return nullptr;
  auto* b = new MemoryBlockObject(FindClass("MemoryBlock"));
  b->block = std::move(block);
  return b;
}

CvObject* WrapPicture(std::shared_ptr<Picture> picture) {
  if (!picture) return nullptr;
  auto* p = new PictureObject(FindClass("Picture"));
  p->picture = std::move(picture);
  return p;
}

// ---- Strings -------------------------------------------------------------------------------

CvString* MakeString(const void* bytes, std::size_t length, std::uint32_t encoding) {
  auto* s = new CvString;
  s->encoding = encoding;
  // Null bytes or a zero length give an empty string that still carries the requested encoding.
  if (bytes && length) s->bytes.assign(static_cast<const char*>(bytes), length);
  return s;
}

void Retain(CvString* s) {
  if (s) ++s->refs;
}

void Release(CvString* s) {
  // Deleted when the last reference goes.
  if (s && --s->refs == 0) delete s;
}

CvString* ConvertString(CvString* s, std::uint32_t encoding) {
  if (!s) return MakeString(nullptr, 0, encoding);
  const bool toAscii = encoding == CV_ENCODING_ASCII;
  const bool fromText = s->encoding == CV_ENCODING_UTF8 || s->encoding == CV_ENCODING_ASCII;
  // Example: UTF-8 "café" (5 bytes) converts to ASCII "caf?", with the two bytes of é becoming one
  // '?'.
  if (toAscii && fromText) {
    std::string out;
    out.reserve(s->bytes.size());
    for (std::size_t i = 0; i < s->bytes.size();) {
      long cp = DecodeUtf8(s->bytes, i);
      out.push_back(cp >= 0 && cp < 0x80 ? static_cast<char>(cp) : '?');
    }
    return MakeString(out.data(), out.size(), encoding);
  }
  // ASCII to UTF-8 keeps the bytes but replaces each byte of 0x80 or above with '?', so the result
  // is valid UTF-8.
  if (encoding == CV_ENCODING_UTF8 && s->encoding == CV_ENCODING_ASCII) {
    std::string out = s->bytes;
    for (char& c : out)
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return MakeString(out.data(), out.size(), encoding);
  }
  // Same encoding, binary on either side, or an encoding without a conversion: the bytes as they are.
  return MakeString(s->bytes.data(), s->bytes.size(), encoding);
}

// ---- Exceptions ----------------------------------------------------------------------------

void Raise(CvObject* e) {
  if (!IsObject(e)) return;
  if (gPending) return;  // the first exception of a call is the one delivered
  // The pending slot holds its own reference, so the caller may release its own right after
  // raising.
  Retain(e);
  gPending = e;
}

bool HasPending() { return gPending != nullptr; }

void DiscardPending(const std::string& where) {
  CvObject* e = TakePending();
  if (!e) return;
  std::string msg;
  // Only exception classes carry a message; other objects are logged with an empty one.
  if (e->cls->kind == ClassKind::Exception) msg = ToUtf8(static_cast<ExceptionObject*>(e)->message);
  Log("exception " + e->cls->name + " raised in " + where + " dropped: " + msg);
  Release(e);
}

void ThrowPending() {
  CvObject* e = TakePending();
  // No pending object, or one that is not an exception, ends up as RuntimeException. The pending
  // reference is released before anything is thrown.
  std::string cls = "RuntimeException", msg;
  std::int64_t number = 0;
  if (e && e->cls->kind == ClassKind::Exception) {
    auto* x = static_cast<ExceptionObject*>(e);
    cls = e->cls->name;
    msg = ToUtf8(x->message);
    number = x->errorNumber;
  } else if (e) {
    msg = "a plug-in raised an object of class " + e->cls->name + ", which is no exception";
  }
  Release(e);
  // Error numbers outside the int range are clamped, so 2^40 becomes INT_MAX.
  const int n = static_cast<int>(std::clamp<std::int64_t>(number, INT_MIN, INT_MAX));
  for (const auto& ec : kExceptionClasses)
    if (EqualsIgnoringCase(ec.name, cls)) ec.thrower(msg, n);
  throw RuntimeException(msg, n);
}

CvObject* NewException(std::string_view className, const std::string& message) {
  CvObject* e = NewInstance(className);
  // A class name that is unknown or not an exception class falls back to RuntimeException.
  if (!e || e->cls->kind != ClassKind::Exception) {
    Release(e);
    e = NewInstance("RuntimeException");
  }
  auto* x = static_cast<ExceptionObject*>(e);
  x->message = MakeString(message.data(), message.size(), CV_ENCODING_UTF8);
  return e;
}

// ---- Properties by name --------------------------------------------------------------------

const PropertyInfo* FindProperty(const CvObject* o, std::string_view name) {
  if (!IsObject(o)) return nullptr;
  // Property lookup ignores letter case through CaseLess.
  auto it = o->cls->properties.find(name);
  return it == o->cls->properties.end() ? nullptr : &it->second;
}

bool SetStringProperty(CvObject* o, std::string_view name, CvString* value) {
  const PropertyInfo* p = FindProperty(o, name);
  if (!p || p->kind != ValueKind::String) return false;
  // Exception objects keep Message in the object itself, not in instance data.
  if (o->cls->kind == ClassKind::Exception) {
    auto* x = static_cast<ExceptionObject*>(o);
    Retain(value);
    Release(x->message);
    x->message = value;
    return true;
  }
  if (p->direct) {
    unsigned char* field = InstanceData(o) + p->position;
    CvString* old = nullptr;
    std::memcpy(&old, field, sizeof old);
    // The new value is retained before the old one is released, so storing the value already in
    // the field keeps it alive.
    Retain(value);
    std::memcpy(field, &value, sizeof value);
    Release(old);
    return true;
  }
  if (!p->setter) return false;
  // The setter receives the value borrowed, as the interface's reference rule says.
  reinterpret_cast<void (*)(CvObject*, CvString*)>(p->setter)(o, value);
  return true;
}

bool SetIntegerProperty(CvObject* o, std::string_view name, std::int64_t value) {
  const PropertyInfo* p = FindProperty(o, name);
  if (!p) return false;
  if (o->cls->kind == ClassKind::Exception) {
    // Only ErrorNumber, the Int64 property, is writable here.
    if (p->kind != ValueKind::Int64) return false;
    static_cast<ExceptionObject*>(o)->errorNumber = value;
    return true;
  }
  unsigned char* field = p->direct ? InstanceData(o) + p->position : nullptr;
  switch (p->kind) {
    case ValueKind::Int64:
    case ValueKind::UInt64:
      // UInt64 fields take the same 8 bytes, reinterpreted.
      if (field) std::memcpy(field, &value, 8);
      else if (p->setter) reinterpret_cast<void (*)(CvObject*, std::int64_t)>(p->setter)(o, value);
      else return false;
      return true;
    case ValueKind::Int32:
    case ValueKind::UInt32: {
      // Truncating to 32 bits keeps the low bits, so 0x100000005 stores 5.
      auto v = static_cast<std::int32_t>(value);
      if (field) std::memcpy(field, &v, 4);
      else if (p->setter) reinterpret_cast<void (*)(CvObject*, std::int32_t)>(p->setter)(o, v);
      else return false;
      return true;
    }
    // Other kinds, such as Boolean or Double, cannot be written as integers.
    default: return false;
  }
}

CvResolver Resolver() { return &HostResolve; }
double HostVersion() { return kHostVersion; }
// Log lines go to the framework's debug log.
void Log(const std::string& text) { System::DebugLog(text); }

}  // namespace Plugin::Host
