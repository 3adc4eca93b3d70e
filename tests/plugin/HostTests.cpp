// The host side of the plug-in interface, driven the way a plug-in and the program drive it: this
// file registers its own class through the resolver and calls it through binding records.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check/OpenCLBindings.h"
#include "framework/MemoryBlock.h"
#include "framework/Picture.h"
#include "framework/PluginHost.h"
#include "framework/System.h"
#include "framework/plugin/HostObjects.h"
#include "framework/plugin/PluginRuntime.h"

using namespace Plugin;
namespace fs = std::filesystem;

namespace {

// HostFn asks the same resolver a plug-in receives for a host function by name and casts the
// result to F. The cast is unchecked, so F must be the type that belongs to that name. An unknown
// name gives null.
template <class F>
F HostFn(const char* name) {
  return reinterpret_cast<F>(HostResolver()(name));
}

// ---- A plug-in class of this test: HostProbeThing -----------------------------------------
int gDestroyed = 0;
// gDestroyed counts destructor runs since the last SetUp. gCountAtExit holds the Count field of
// the most recently destroyed instance, and stays -1 until one is destroyed.
std::int64_t gCountAtExit = -1;

// An instance's data area starts DataPosition() bytes into the object. The "Count" property is
// declared at offset 0 of that area, so this reference and the property name the same 8 bytes.
std::int64_t& Count(CvObject* o) {
  return *reinterpret_cast<std::int64_t*>(reinterpret_cast<unsigned char*>(o) + DataPosition());
}

// Registered as the class destructor; the tests read gDestroyed to learn how many instances the
// host has released.
void ThingExit(CvObject* self) {
  ++gDestroyed;
  gCountAtExit = Count(self);
}

// Adds the instance's Count to both arguments, so with Count 100, Add(1, 2) gives 103.
std::int64_t Add(CvObject* self, std::int64_t a, std::int64_t b) { return a + b + Count(self); }

// Builds and raises an exception through host functions only, as a plug-in would: a new instance,
// then its Message and ErrorNumber, then the raise.
void RaiseNil(const char* message, std::int64_t number) {
  CvObject* e = HostFn<CvNewInstanceFn>(CV_HOST_NEW_INSTANCE)("NilObjectException");
  CvString* m = HostFn<CvStringFromBytesFn>(CV_HOST_STRING_FROM_BYTES)(message, std::strlen(message), CV_ENCODING_UTF8);
  HostFn<CvSetStringPropertyFn>(CV_HOST_SET_STRING_PROPERTY)(e, "Message", m);
  HostFn<CvSetIntegerPropertyFn>(CV_HOST_SET_INTEGER_PROPERTY)(e, "ErrorNumber", number);
  HostFn<CvRaiseFn>(CV_HOST_RAISE)(e);
  // Drops this function's own references after raising; the exception still reaches the caller
  // with its message and number, as ExceptionsRaisedByAMemberArriveWhenItReturns checks.
  HostFn<CvObjectRefFn>(CV_HOST_OBJECT_DROP_REF)(e);
  HostFn<CvStringRefFn>(CV_HOST_STRING_DROP_REF)(m);
}

// Passes the caller's message through unchanged, with error number 7.
void Fail(CvObject*, CvString* message) { RaiseNil(HostFn<CvStringCStringFn>(CV_HOST_STRING_CSTRING)(message), 7); }

// Raises and still returns a fresh instance, so the test can see that the host releases a result
// that came with an exception.
CvObject* FailAndReturn(CvObject*) {
  RaiseNil("after making one", 0);
  return HostFn<CvNewInstanceFn>(CV_HOST_NEW_INSTANCE)("HostProbeThing");
}

// Returns a new host string, "hello " followed by the argument; the binding side adopts it.
CvString* Greet(CvObject*, CvString* name) {
  std::string s = std::string("hello ") + HostFn<CvStringCStringFn>(CV_HOST_STRING_CSTRING)(name);
  return HostFn<CvStringFromBytesFn>(CV_HOST_STRING_FROM_BYTES)(s.data(), s.size(), CV_ENCODING_UTF8);
}

// The second parameter is a float, so a binding record that passes a double there can be refused.
double Scale(CvObject*, double x, float f) { return x * f; }
// A byref parameter arrives as a pointer, and the change is visible to the caller.
void Bump(CvObject*, std::int64_t* n) { ++*n; }
// Takes no instance, matching the CV_SCOPE_SHARED flag its entry carries.
std::int32_t Twice(std::int32_t v) { return 2 * v; }

// The three properties are direct fields at offsets 0, 8 and 16 of the 24-byte data area: an
// integer, a HostProbeThing object and a string.
CvPropertyDefinition gProps[] = {
    {nullptr, "Count", "Integer", 6, CV_DIRECT_FIELD, CV_DIRECT_FIELD, 0, nullptr, nullptr},
    {nullptr, "Child", "HostProbeThing", 6, CV_DIRECT_FIELD, CV_DIRECT_FIELD, 8, nullptr, nullptr},
    {nullptr, "Name", "String", 6, CV_DIRECT_FIELD, CV_DIRECT_FIELD, 16, nullptr, nullptr},
};
// Each entry pairs a function with the declaration text that binding records must match word for
// word. Only Twice adds CV_SCOPE_SHARED to its flags.
CvMethodDefinition gMethods[] = {
    {reinterpret_cast<void*>(&Add), nullptr, "Add(a as integer, b as integer = 5) as integer", 4, nullptr, nullptr},
    {reinterpret_cast<void*>(&Fail), nullptr, "Fail(message as string)", 4, nullptr, nullptr},
    {reinterpret_cast<void*>(&FailAndReturn), nullptr, "FailAndReturn as HostProbeThing", 4, nullptr, nullptr},
    {reinterpret_cast<void*>(&Greet), nullptr, "Greet(name as string = \"you\") as string", 4, nullptr, nullptr},
    {reinterpret_cast<void*>(&Scale), nullptr, "Scale(x as double, f as single) as double", 4, nullptr, nullptr},
    {reinterpret_cast<void*>(&Bump), nullptr, "Bump(byref n as integer)", 4, nullptr, nullptr},
    {reinterpret_cast<void*>(&Twice), nullptr, "Twice(v as Int32) as Int32", 4 | CV_SCOPE_SHARED, nullptr, nullptr},
};
// Constants are given as declaration text and parsed by the host; the tests expect kAnswer to read
// as 42 and kNegative as -5.
CvConstantDefinition gConstants[] = {{"kAnswer = &h2A", nullptr, nullptr}, {"kNegative = -5", nullptr, nullptr}};

// Builds the same class under any name and version, so the registration test can offer an older
// version or a duplicate name. A dataSize of 24 covers the three 8-byte fields.
CvClassDefinition MakeClass(const char* name, std::uint32_t version) {
  CvClassDefinition d{};
  d.version = version;
  d.name = name;
  d.dataSize = 24;
  d.destructor = &ThingExit;
  d.properties = gProps;
  d.propertyCount = 3;
  d.methods = gMethods;
  d.methodCount = 7;
  d.constants = gConstants;
  d.constantCount = 2;
  d.flags = CV_CLASS_CREATABLE;
  return d;
}
// Lives for the whole run because the host keeps its address: ClassDefinition hands back &gThing,
// and the host fills in dataPosition.
CvClassDefinition gThing = MakeClass("HostProbeThing", 13);

class HostTest : public ::testing::Test {
protected:
  // Registers once per suite, before any test creates an instance.
  static void SetUpTestSuite() { HostFn<CvRegisterClassFn>(CV_HOST_REGISTER_CLASS)(&gThing); }
  void SetUp() override {
    gDestroyed = 0;
    // Collects host log lines per test, so tests can count refusals and load errors. TearDown
    // removes the sink before the fixture and its vector are destroyed.
    System::SetLogSink([this](const std::string& l) { log.push_back(l); });
  }
  void TearDown() override { System::SetLogSink(nullptr); }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(HostTest, ResolverAnswersEveryHostFunction) {
  const char* names[] = {CV_HOST_VERSION,           CV_HOST_REGISTER_VERSION,   CV_HOST_REGISTER_CLASS,
                         CV_HOST_REGISTER_MODULE,   CV_HOST_NEW_INSTANCE,       CV_HOST_OBJECT_ADD_REF,
                         CV_HOST_OBJECT_DROP_REF,   CV_HOST_STRING_ADD_REF,     CV_HOST_STRING_DROP_REF,
                         CV_HOST_SET_STRING_PROPERTY, CV_HOST_SET_INTEGER_PROPERTY, CV_HOST_RAISE,
                         CV_HOST_ARRAY_CREATE,      CV_HOST_ARRAY_UBOUND,       CV_HOST_ARRAY_READ_OBJECT,
                         CV_HOST_ARRAY_READ_STRING, CV_HOST_OBJECT_INSERT_PROC, CV_HOST_INTEGER_INSERT_PROC,
                         CV_HOST_UINT64_INSERT_PROC, CV_HOST_STRING_INSERT_PROC, CV_HOST_STRING_FROM_BYTES,
                         CV_HOST_STRING_CONVERT,    CV_HOST_STRING_GET_ENCODING, CV_HOST_STRING_DEFINE_ENCODING,
                         CV_HOST_STRING_CSTRING,    CV_HOST_STRING_DATA,        CV_HOST_STRING_DATA_DISPOSE,
                         CV_HOST_FRAMEWORK_FUNCTION, CV_HOST_MEMORYBLOCK_PTR,   CV_HOST_MEMORYBLOCK_SIZE,
                         CV_HOST_PTR_TO_MEMORYBLOCK, CV_HOST_LOCK_PICTURE,      CV_HOST_UNLOCK_PICTURE,
                         CV_HOST_PICTURE_CHANGED};
  // Unknown names and null both give null rather than failing.
  for (const char* n : names) EXPECT_NE(HostResolver()(n), nullptr) << n;
  EXPECT_EQ(HostResolver()("NoSuchHostFunction"), nullptr);
  EXPECT_EQ(HostResolver()(nullptr), nullptr);
  // The reported host version is at least 2019.0.
  EXPECT_GE(HostFn<CvHostVersionFn>(CV_HOST_VERSION)(), 2019.0);
}

TEST_F(HostTest, InstancesPropertiesAndDestructors) {
  EXPECT_EQ(gThing.dataPosition, DataPosition());
  // The data area starts on a 16-byte boundary.
  EXPECT_EQ(DataPosition() % 16, 0);
  {
    Object a = NewInstance("HostProbeThing");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.ReferenceCount(), 1);
    const auto* data = reinterpret_cast<const unsigned char*>(a.get()) + DataPosition();
    for (int i = 0; i < 32; ++i) EXPECT_EQ(data[i], 0) << i;  // 24 rounded up to 32, all zero

    SetIntegerProperty(a, "count", 41);  // names ignore letter case
    EXPECT_EQ(Count(a.get()), 41);
    EXPECT_EQ(IntegerProperty(a, "Count"), 41);

    // Object fields keep a reference to the new value and give up the old one.
    Object child = NewInstance("HostProbeThing"), other = NewInstance("HostProbeThing");
    SetObjectProperty(a, "Child", child);
    // Two references: a's Child field and the local variable.
    EXPECT_EQ(child.ReferenceCount(), 2);
    SetObjectProperty(a, "Child", other);
    EXPECT_EQ(child.ReferenceCount(), 1);
    EXPECT_EQ(other.ReferenceCount(), 2);
    EXPECT_EQ(ObjectProperty(a, "Child"), other);
    // A memory block does not fit a field typed HostProbeThing.
    EXPECT_THROW(SetObjectProperty(a, "Child", WrapMemoryBlock(std::make_shared<MemoryBlock>(1))),
                 TypeMismatchException);
    SetStringProperty(a, "Name", String::FromUtf8("thing"));
    EXPECT_EQ(StringProperty(a, "Name").ToUtf8(), "thing");
    // An unknown name raises PluginException, a field of another type raises
    // TypeMismatchException, and a nil object raises NilObjectException.
    EXPECT_THROW(IntegerProperty(a, "Nope"), PluginException);
    EXPECT_THROW(IntegerProperty(a, "Name"), TypeMismatchException);
    EXPECT_THROW(IntegerProperty(Object(), "Count"), NilObjectException);
    // After this, other survives only through a's Child field, so no destructor has run yet.
    other = Object();
    EXPECT_EQ(gDestroyed, 0);
  }
  // a, child, then other (released by the host after a's destructor left it in the field).
  EXPECT_EQ(gDestroyed, 3);
  EXPECT_EQ(ConstantValue("HostProbeThing", "kAnswer"), 42);
  EXPECT_EQ(ConstantValue("HostProbeThing", "kNegative"), -5);
  // The destructor is also registered as a member named "HostProbeThing.__exit".
  EXPECT_TRUE(IsRegistered("HostProbeThing.__exit"));
}

// A binding record names a member by class and exact declaration text; calling the record resolves
// it and calls the registered function.
TEST_F(HostTest, BindingRecordsCallRegisteredMembers) {
  Object a = NewInstance("HostProbeThing");
  // Writes Count through raw storage, so the results can be traced: 1 + 2 + 100 = 103, and with b
  // defaulting to 5, 1 + 5 + 100 = 106.
  Count(a.get()) = 100;
  Binding<std::int64_t(Object, std::int64_t, std::int64_t)> add(
      "HostProbeThing.Add(a as integer, b as integer = 5) as integer");
  EXPECT_EQ(add(a, 1, 2), 103);
  EXPECT_EQ(add(a, 1), 106);  // b from the declaration's default
  Binding<String(Object, String)> greet("HostProbeThing.Greet(name as string = \"you\") as string");
  EXPECT_EQ(greet(a).ToUtf8(), "hello you");
  EXPECT_EQ(greet(a, String::FromUtf8("there")).ToUtf8(), "hello there");
  Binding<double(Object, double, float)> scale("HostProbeThing.Scale(x as double, f as single) as double");
  EXPECT_DOUBLE_EQ(scale(a, 3.0, 0.5f), 1.5);
  Binding<void(Object, std::int64_t*)> bump("HostProbeThing.Bump(byref n as integer)");
  std::int64_t n = 9;
  bump(a, &n);
  EXPECT_EQ(n, 10);
  Binding<std::int32_t(std::int32_t)> twice("HostProbeThing.Twice(v as Int32) as Int32");
  EXPECT_EQ(twice(21), 42);

  // Records that do not fit the member, or calls that do not fit the record.
  Binding<std::int64_t(Object, std::int64_t)> tooFew("HostProbeThing.Add(a as integer, b as integer = 5) as integer");
  // The record's C++ signature has no b, so the call is refused even though b has a default.
  EXPECT_THROW(tooFew(a, 1), PluginException);
  Binding<double(Object, double, double)> wrongType("HostProbeThing.Scale(x as double, f as single) as double");
  // Passing a double where the member declares a single is refused.
  EXPECT_THROW(wrongType(a, 1.0, 2.0), PluginException);
  Binding<std::int64_t(Object, std::int64_t, std::int64_t)> spaced(
      "HostProbeThing.Add(a as integer,b as integer = 5) as integer");
  // The declaration text must match exactly; dropping the space after the comma leaves the record
  // unresolved, and calling it throws.
  EXPECT_FALSE(spaced.Resolve());
  EXPECT_THROW(spaced(a, 1, 2), PluginException);
  // A nil instance and an instance of another class are refused before the member runs.
  EXPECT_THROW(add(Object(), 1, 2), NilObjectException);
  EXPECT_THROW(add(WrapMemoryBlock(std::make_shared<MemoryBlock>(4)), 1, 2), TypeMismatchException);
}

// A member raises while it runs; the host holds the exception and throws it once the binding call
// returns.
TEST_F(HostTest, ExceptionsRaisedByAMemberArriveWhenItReturns) {
  Object a = NewInstance("HostProbeThing");
  Binding<void(Object, String)> fail("HostProbeThing.Fail(message as string)");
  try {
    fail(a, String::FromUtf8("boom"));
    FAIL() << "no exception";
  } catch (const NilObjectException& e) {
    EXPECT_EQ(e.Message(), "boom");
    EXPECT_EQ(e.ErrorNumber(), 7);
  }
  // A result that came with the exception is given up.
  Binding<Object(Object)> failAndReturn("HostProbeThing.FailAndReturn as HostProbeThing");
  // The instance returned along with the exception is released (gDestroyed 1, while a is still
  // held), and throwing leaves nothing pending.
  EXPECT_THROW(failAndReturn(a), NilObjectException);
  EXPECT_EQ(gDestroyed, 1);
  EXPECT_FALSE(Host::HasPending());
}

TEST_F(HostTest, StringsAndEncodings) {
  auto make = HostFn<CvStringFromBytesFn>(CV_HOST_STRING_FROM_BYTES);
  auto convert = HostFn<CvStringConvertFn>(CV_HOST_STRING_CONVERT);
  // Six bytes of UTF-8 with one non-ASCII character; converting to ASCII replaces that character
  // with "?".
  String utf8 = String::Adopt(make("h\xc3\xa9llo", 6, CV_ENCODING_UTF8));
  String ascii = String::Adopt(convert(utf8.get(), CV_ENCODING_ASCII));
  EXPECT_EQ(ascii.Bytes(), "h?llo");
  EXPECT_EQ(HostFn<CvStringGetEncodingFn>(CV_HOST_STRING_GET_ENCODING)(ascii.get()), CV_ENCODING_ASCII);
  // The length is passed explicitly, so the embedded NUL byte is kept.
  String binary = String::Adopt(make("a\0b", 3, CV_ENCODING_BINARY));
  EXPECT_EQ(binary.Bytes(), std::string("a\0b", 3));
  // DefineEncoding returns a new string; binary keeps its own encoding, as the next line shows.
  String defined = String::Adopt(HostFn<CvStringDefineEncodingFn>(CV_HOST_STRING_DEFINE_ENCODING)(binary.get(), CV_ENCODING_UTF8));
  EXPECT_EQ(defined.Encoding(), CV_ENCODING_UTF8);
  EXPECT_EQ(binary.Encoding(), CV_ENCODING_BINARY);

  std::size_t length = 0;
  // Converts into a separate buffer and reports its length through the out-parameter. The buffer
  // must be given back through CV_HOST_STRING_DATA_DISPOSE.
  const char* data = HostFn<CvStringDataFn>(CV_HOST_STRING_DATA)(utf8.get(), CV_ENCODING_ASCII, &length);
  EXPECT_EQ(std::string(data, length), "h?llo");
  HostFn<CvStringDataDisposeFn>(CV_HOST_STRING_DATA_DISPOSE)(data);
  // A null string reads as an empty C string.
  EXPECT_STREQ(HostFn<CvStringCStringFn>(CV_HOST_STRING_CSTRING)(nullptr), "");

  auto fn = HostFn<CvFrameworkFunctionFn>(CV_HOST_FRAMEWORK_FUNCTION);
  // Framework functions are looked up by declaration text. LenB counts bytes: 6 for the UTF-8
  // string and 0 for null.
  auto lenB = reinterpret_cast<CvLenBFn>(fn("LenB( s as string ) as integer"));
  ASSERT_NE(lenB, nullptr);
  EXPECT_EQ(lenB(utf8.get()), 6);
  EXPECT_EQ(lenB(nullptr), 0);
  // Letter case and spacing inside the declaration do not matter, but a different return type
  // finds nothing.
  EXPECT_EQ(reinterpret_cast<void*>(lenB), fn("lenb(s as string) as integer"));
  EXPECT_EQ(fn("LenB(s as string) as Int32"), nullptr);
}

TEST_F(HostTest, ArraysOfEveryKind) {
  auto create = HostFn<CvArrayCreateFn>(CV_HOST_ARRAY_CREATE);
  // An upper bound of -1 means an empty array.
  Array objects = Array::Adopt(create(CV_ARRAY_OBJECT, -1));
  EXPECT_EQ(objects.Ubound(), -1);
  auto insertObject = HostFn<CvObjectInsertProcFn>(CV_HOST_OBJECT_INSERT_PROC)();
  Object a = NewInstance("HostProbeThing"), b = NewInstance("HostProbeThing");
  insertObject(objects.get(), 0, a.get());
  // Inserting at 0 puts b in front of a. Each insert takes a reference, so a's count rises to 2.
  insertObject(objects.get(), 0, b.get());  // b moves in front of a
  EXPECT_EQ(objects.Ubound(), 1);
  EXPECT_EQ(a.ReferenceCount(), 2);
  // ReadObject hands back a new reference, which Adopt takes over.
  Object first = Object::Adopt(HostFn<CvArrayReadObjectFn>(CV_HOST_ARRAY_READ_OBJECT)(objects.get(), 0));
  EXPECT_EQ(first, b);
  EXPECT_EQ(HostFn<CvArrayUBoundFn>(CV_HOST_ARRAY_UBOUND)(nullptr), -1);

  // The insert itself returns normally; the failure is left pending until Host::ThrowPending
  // raises it.
  insertObject(objects.get(), 5, a.get());  // out of bounds: an exception for the caller
  EXPECT_TRUE(Host::HasPending());
  EXPECT_THROW(Host::ThrowPending(), OutOfBoundsException);

  // Upper bound 1 gives two zeros. Inserting -7 at 1 makes the array 0, -7, 0.
  Array ints = Array::Adopt(create(CV_ARRAY_INTEGER, 1));  // two zeros
  HostFn<CvIntegerInsertProcFn>(CV_HOST_INTEGER_INSERT_PROC)()(ints.get(), 1, -7);
  EXPECT_EQ(ints.Count(), 3);
  EXPECT_EQ(ints.IntegerAt(1), -7);
  Array u64 = Array::Adopt(create(CV_ARRAY_UINT64, -1));
  // The largest 64-bit value survives the round trip.
  HostFn<CvUInt64InsertProcFn>(CV_HOST_UINT64_INSERT_PROC)()(u64.get(), 0, ~0ULL);
  EXPECT_EQ(u64.UInt64At(0), ~0ULL);
  Array strings = Array::Adopt(create(CV_ARRAY_STRING, -1));
  String s = String::FromUtf8("x");
  HostFn<CvStringInsertProcFn>(CV_HOST_STRING_INSERT_PROC)()(strings.get(), 0, s.get());
  EXPECT_EQ(String::Adopt(HostFn<CvArrayReadStringFn>(CV_HOST_ARRAY_READ_STRING)(strings.get(), 0)).ToUtf8(), "x");
  // An unknown kind and an upper bound below -1 both give null.
  EXPECT_EQ(create(99, -1), nullptr);
  EXPECT_EQ(create(CV_ARRAY_OBJECT, -2), nullptr);
}

TEST_F(HostTest, MemoryBlocksKnowTheirSize) {
  auto block = std::make_shared<MemoryBlock>(24);
  Object o = WrapMemoryBlock(block);
  EXPECT_EQ(HostFn<CvMemoryBlockSizeFn>(CV_HOST_MEMORYBLOCK_SIZE)(o.get()), 24);
  EXPECT_EQ(HostFn<CvMemoryBlockPtrFn>(CV_HOST_MEMORYBLOCK_PTR)(o.get()), block->Data());
  EXPECT_EQ(HostFn<CvMemoryBlockSizeFn>(CV_HOST_MEMORYBLOCK_SIZE)(nullptr), -1);
  // A null object reports size -1, and an object that is not a memory block has no pointer.
  EXPECT_EQ(HostFn<CvMemoryBlockPtrFn>(CV_HOST_MEMORYBLOCK_PTR)(NewInstance("HostProbeThing").get()), nullptr);
  char foreign[8];
  auto wrap = HostFn<CvPtrToMemoryBlockFn>(CV_HOST_PTR_TO_MEMORYBLOCK);
  // The block wraps the buffer itself rather than a copy. f is declared after foreign, so it is
  // destroyed first.
  Object f = Object::Adopt(wrap(foreign, 8));
  EXPECT_EQ(MemoryBlockData(f), foreign);
  EXPECT_EQ(MemoryBlockSize(f), 8);
  // A negative size or a null pointer gives null.
  EXPECT_EQ(wrap(foreign, -1), nullptr);
  EXPECT_EQ(wrap(nullptr, 8), nullptr);
}

// Lock fills a description that points straight at the picture's pixels; unlock clears that
// pointer again.
TEST_F(HostTest, PictureDescriptions) {
  auto lock = HostFn<CvLockPictureFn>(CV_HOST_LOCK_PICTURE);
  auto unlock = HostFn<CvUnlockPictureFn>(CV_HOST_UNLOCK_PICTURE);
  auto pic = std::make_shared<Picture>(QImage(5, 3, QImage::Format_ARGB32));
  Object p = WrapPicture(pic);
  CvPictureDescription d{};
  ASSERT_TRUE(lock(p.get(), &d));
  EXPECT_EQ(d.kind, CV_PICTURE_KIND_PIXELS);
  ASSERT_NE(d.pixels, nullptr);
  EXPECT_EQ(d.pixels->bitsPerPixel, 32u);
  // bytesPerRow comes from the image's line stride, including any padding.
  EXPECT_EQ(d.pixels->bytesPerRow, pic->Image().bytesPerLine());
  EXPECT_EQ(d.pixels->width, 5);
  EXPECT_EQ(d.pixels->layout, CV_PIXELS_BGRA);
  EXPECT_EQ(d.pixels->data, pic->Image().constBits());
  unlock(p.get(), &d);
  EXPECT_EQ(d.pixels, nullptr);

  // A 24-bit RGB image reports 24 bits per pixel.
  Object rgb = WrapPicture(std::make_shared<Picture>(QImage(5, 3, QImage::Format_RGB888)));
  ASSERT_TRUE(lock(rgb.get(), &d));
  EXPECT_EQ(d.pixels->bitsPerPixel, 24u);
  unlock(rgb.get(), &d);
  // Lock fails for null and for objects that are not pictures.
  EXPECT_FALSE(lock(nullptr, &d));
  EXPECT_FALSE(lock(NewInstance("HostProbeThing").get(), &d));
}

// Three refusals, each logging one line: an older version is not registered, a second class of the
// same name leaves the first in place, and null is ignored.
TEST_F(HostTest, RegistrationRefusesWhatItCannotKeep) {
  CvClassDefinition old = MakeClass("HostProbeOld", 5);
  HostFn<CvRegisterClassFn>(CV_HOST_REGISTER_CLASS)(&old);
  EXPECT_EQ(ClassDefinition("HostProbeOld"), nullptr);
  CvClassDefinition again = MakeClass("HostProbeThing", 13);
  HostFn<CvRegisterClassFn>(CV_HOST_REGISTER_CLASS)(&again);
  EXPECT_EQ(ClassDefinition("HostProbeThing"), &gThing);
  HostFn<CvRegisterClassFn>(CV_HOST_REGISTER_CLASS)(nullptr);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(HostTest, LoadingSkipsWhatIsNoPlugin) {
  const fs::path dir = fs::temp_directory_path() / ("calvenor-plugins-" + std::to_string(getpid()));
  // The folder holds a directory named like a library, the probe plug-in, a library without an
  // entry, a file that is not a library, and a symlink to the probe.
  fs::create_directories(dir / "sub.so");
  fs::copy_file(PROBE_PLUGIN, dir / "probe.so", fs::copy_options::overwrite_existing);
  fs::copy_file(NOENTRY_PLUGIN, dir / "noentry.so", fs::copy_options::overwrite_existing);
  std::ofstream(dir / "broken.so") << "not a library";
  fs::create_symlink(dir / "probe.so", dir / "link.so");

  PluginHost::LoadPlugins(dir.string());
  // Only the probe is loaded; the directory and the link add no log line, while the broken file
  // and the entry-less library add one each.
  EXPECT_EQ(PluginHost::LoadedPlugins().size(), 1u);
  Binding<std::int64_t()> answer("LoaderProbe.Answer as integer");
  EXPECT_EQ(answer(), 42);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("broken.so"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("noentry.so"), std::string::npos) << log[1];

  // A second pass logs broken.so and noentry.so again but does not load the probe again. The
  // missing folder adds a fifth line.
  PluginHost::LoadPlugins(dir.string());  // loaded once only
  EXPECT_EQ(PluginHost::LoadedPlugins().size(), 1u);
  PluginHost::LoadPlugins((dir / "missing").string());
  EXPECT_EQ(log.size(), 5u);  // broken and noentry again, and the missing folder
  fs::remove_all(dir);
}

// When the OpenCL plug-in is absent, a call fails with a PluginException that names it, and the
// unresolved records are counted: 173.
TEST_F(HostTest, ProgramWithoutTheOpenCLPlugin) {
  try {
    OpenCLQRV::AllDevices(4);
    FAIL() << "no exception";
  } catch (const PluginException& e) {
    EXPECT_NE(e.Message().find("QRVOpenCL is not loaded"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(OpenCLQRV::UnresolvedBindings().size(), 173u);
}
