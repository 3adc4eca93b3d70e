// QRVOpenCL through the host interface, as the program reaches it: binding records, properties,
// constants; results compared with direct OpenCL calls on pocl.
#include <gtest/gtest.h>

#include <CL/cl.h>

#include <QImage>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "check/OpenCLBindings.h"
#include "framework/MemoryBlock.h"
#include "framework/Picture.h"
#include "framework/plugin/PluginRuntime.h"
#include "opencl-plugin/Members.h"
#include "opencl-plugin/Query.h"

using namespace Plugin;

namespace {

// LastError and LastErrorMessage are shared properties of the OpenCLQRV module; the tests read
// them after a call to see the code and text it left.
std::int64_t GlobalError() { return SharedIntegerProperty("OpenCLQRV", "LastError"); }
std::string GlobalMessage() { return SharedStringProperty("OpenCLQRV", "LastErrorMessage").ToUtf8(); }
// Turns an OpenCL handle into the integer that a wrapper's Handle property holds, so handles can
// be compared across the two APIs.
std::int64_t H(const void* p) { return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(p)); }

// The first CPU device that OpenCL reports for a null platform, or null if it reports none.
cl_device_id CpuDevice() {
  cl_device_id d = nullptr;
  clGetDeviceIDs(nullptr, CL_DEVICE_TYPE_CPU, 1, &d, nullptr);
  return d;
}

// A wrapper of class cls around a handle it takes its own reference to.
Object Wrapper(const std::string& cls, std::int64_t handle) {
  // The wrapper is made with the class's default constructor and is then given the handle; the
  // tests hand over one reference they hold, as the retains before each call show.
  Object o = NewInstance(cls);
  SetIntegerProperty(o, "Handle", handle);
  return o;
}

// The nine wrapper classes whose registered method texts are compared with the program's binding
// records.
const char* const kClassesWithMethods[] = {"CLPlatformQRV", "CLDeviceQRV",  "CLSamplerQRV",
                                           "CLMemQRV",      "CLKernelQRV",  "CLEventQRV",
                                           "CLProgramQRV",  "CLContextQRV", "CLCommandQueueQRV"};

}  // namespace

TEST(OpenCLRegistration, EveryBindingTextOfTheProgramResolves) {
  const auto& texts = OpenCLQRV::BindingTexts();
  // There are 173 records, and the set size below shows that all of them differ.
  ASSERT_EQ(texts.size(), 173u);
  const auto missing = OpenCLQRV::UnresolvedBindings();
  // The message is built only when the check fails, so front() is read only from a list that has
  // an entry.
  EXPECT_TRUE(missing.empty()) << missing.front();

  // The program's records and the plug-in's registrations are the same set.
  std::set<std::string> program(texts.begin(), texts.end());
  EXPECT_EQ(program.size(), 173u);
  std::size_t registered = 0;
  // Every registered text must be one of the program's; the count then leaves exactly one program
  // text outside these nine classes.
  for (const char* cls : kClassesWithMethods)
    for (const auto& t : RegisteredTexts(cls)) {
      EXPECT_TRUE(program.count(t)) << t;
      ++registered;
    }
  EXPECT_EQ(registered + 1, texts.size());

  // Character for character: the comma without a blank, and nothing close to it.
  const std::string exact =
      "CLCommandQueueQRV.EnqueueWriteImage(image as CLMemQRV,sourceOriginX as integer, sourceOriginY as integer, "
      "sourceOriginZ as integer, RegionWidth as integer, RegionHeight as integer, RegionDepth as integer, RowPitch "
      "as integer, SlicePitch as integer, mem as Memoryblock)";
  // Lookup compares whole texts byte for byte: the missing blank after "image as CLMemQRV,"
  // belongs to the registration, and adding it makes the lookup fail.
  EXPECT_TRUE(IsRegistered(exact));
  std::string withBlank = exact;
  withBlank.insert(withBlank.find(",sourceOriginX") + 1, " ");
  EXPECT_FALSE(IsRegistered(withBlank));
  // Class names are matched with their case, so the lower-case module name finds nothing.
  EXPECT_FALSE(IsRegistered("openclqrv.AllDevices(types as Int64) as CLDeviceQRV()"));
  EXPECT_TRUE(IsRegistered("CLKernelQRV.__exit"));
  EXPECT_FALSE(IsRegistered("CLImageFormatQRV.__exit"));  // no destructor
}

TEST(OpenCLRegistration, ConstantsAsDeclared) {
  // ConstantDeclaration gives the registered declaration, name and value; value_or("") turns a
  // missing constant into a failed comparison instead of a throw.
  EXPECT_EQ(ConstantDeclaration("CLDeviceQRV", "kExceNativeKernel").value_or(""), "kExceNativeKernel = 2");
  EXPECT_EQ(ConstantValue("CLDeviceQRV", "kExceNativeKernel"), 2);
  // Values are compared as 64-bit integers, so kDeviceTypeAll is the unsigned 32-bit all-ones
  // value and not −1, while codes such as kBuildInProgress stay negative.
  EXPECT_EQ(ConstantValue("CLDeviceQRV", "kDeviceTypeAll"), 0xffffffffLL);
  EXPECT_EQ(ConstantValue("CLImageFormatQRV", "kChannelOrderRGBA"), 0x10B5);
  EXPECT_EQ(ConstantValue("CLEventQRV", "kCommandReleaseGLObjects"), 0x1200);
  EXPECT_EQ(ConstantValue("CLProgramQRV", "kBuildInProgress"), -3);
  EXPECT_EQ(ConstantValue("OpenCLQRV", "kInvalidMipLevel"), -62);
  const std::pair<const char*, std::size_t> counts[] = {
      {"CLImageFormatQRV", 25}, {"CLDeviceQRV", 20}, {"CLSamplerQRV", 6}, {"CLMemQRV", 11},
      {"CLEventQRV", 21},       {"CLProgramQRV", 4}, {"CLContextQRV", 4}, {"OpenCLQRV", 46}};
  // The counts per owner catch a constant that was added or dropped without naming each one.
  for (const auto& [owner, n] : counts) EXPECT_EQ(ConstantNames(owner).size(), n) << owner;
}

TEST(OpenCLRegistration, ClassRecordsAfterRegistration) {
  const std::pair<const char*, std::uint64_t> sizes[] = {
      {"CLImageFormatQRV", 16}, {"CLPlatformQRV", 16}, {"CLDeviceQRV", 16}, {"CLSamplerQRV", 16},
      {"CLMemQRV", 32},         {"CLKernelQRV", 32},   {"CLEventQRV", 16},  {"CLProgramQRV", 16},
      {"CLContextQRV", 16},     {"CLCommandQueueQRV", 16}};
  // Every wrapper class record has the same version, flags and data position; CLMemQRV and
  // CLKernelQRV carry 32 bytes of instance data and the rest carry 16.
  for (const auto& [name, size] : sizes) {
    const CvClassDefinition* def = ClassDefinition(name);
    ASSERT_NE(def, nullptr) << name;
    EXPECT_EQ(def->dataSize, size) << name;
    EXPECT_EQ(def->version, 13u) << name;  // the host reports 2019 or later
    EXPECT_EQ(def->flags, 4u) << name;
    EXPECT_EQ(def->dataPosition, DataPosition()) << name;
    for (std::uint32_t i = 0; i < def->propertyCount; ++i) EXPECT_EQ(def->properties[i].flags, 6u);
    for (std::uint32_t i = 0; i < def->methodCount; ++i) {
      const std::string decl = def->methods[i].declaration;
      // rfind with position 0 tests for a prefix: the two picture transfer methods are the only
      // class methods registered with flags 0, and every other one has 4.
      const bool picture = decl.rfind("EnqueueWritePicture", 0) == 0 || decl.rfind("EnqueueReadPicture", 0) == 0;
      EXPECT_EQ(def->methods[i].flags, picture ? 0u : 4u) << decl;
    }
  }
  const CvModuleDefinition* m = ModuleDefinition("OpenCLQRV");
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->methodCount, 9u);
  for (std::uint32_t i = 0; i < m->methodCount; ++i) EXPECT_EQ(m->methods[i].flags, 0x44u);
  ASSERT_EQ(m->propertyCount, 2u);
  for (std::uint32_t i = 0; i < m->propertyCount; ++i) EXPECT_EQ(m->properties[i].flags, 0x46u);
}

TEST(OpenCLModule, MessageTableAtItsEdges) {
  // Pairs such as −12 and −13, −29 and −30, and −62 and −63 sit on both sides of each edge of the
  // table; codes outside it, including the positive 1, fall back to "unknown error".
  const std::pair<std::int64_t, const char*> table[] = {
      {0, "success"},          {-1, "device not found"}, {-12, "map failure"},       {-13, "unknown error"},
      {-29, "unknown error"},  {-30, "invalid value"},   {-62, "invalid mip level"}, {-63, "unknown error"},
      {1, "unknown error"},    {-4, "mem object allocation failure"}};
  for (const auto& [code, text] : table) EXPECT_STREQ(qrv::ErrorMessage(code), text) << code;

  // Through the module property, after real calls: ASCII text of the last code.
  Binding<Array(std::int64_t)> allDevices("OpenCLQRV.AllDevices(types as Int64) as CLDeviceQRV()");
  // Asking for GPUs fails on pocl with −1, so the message goes from "device not found" to
  // "success" across the two calls, showing that it follows the latest code.
  allDevices(CL_DEVICE_TYPE_GPU);
  EXPECT_EQ(GlobalMessage(), "device not found");
  EXPECT_EQ(SharedStringProperty("OpenCLQRV", "LastErrorMessage").Encoding(), CV_ENCODING_ASCII);
  allDevices(CL_DEVICE_TYPE_CPU);
  EXPECT_EQ(GlobalMessage(), "success");
}

TEST(OpenCLModule, PlatformsMatchOpenCL) {
  cl_uint n = 0;
  // The first call with a null list only asks for the count, and the second fills the vector that
  // the plug-in's answers are compared with.
  ASSERT_EQ(clGetPlatformIDs(0, nullptr, &n), CL_SUCCESS);
  std::vector<cl_platform_id> ids(n);
  clGetPlatformIDs(n, ids.data(), nullptr);

  Binding<Array()> platforms("OpenCLQRV.Platforms as CLPlatformQRV()");
  Binding<std::int64_t()> count("OpenCLQRV.PlatformCount as Int64");
  Binding<String(Object)> name("CLPlatformQRV.Name as string");
  Binding<String(Object)> vendor("CLPlatformQRV.Vendor as string");
  // Platforms keeps the order that OpenCL returns, so element i wraps ids[i].
  Array a = platforms();
  EXPECT_EQ(GlobalError(), 0);
  ASSERT_EQ(a.Count(), static_cast<std::int64_t>(n));
  EXPECT_EQ(count(), static_cast<std::int64_t>(n));
  for (cl_uint i = 0; i < n; ++i) {
    Object p = a.ObjectAt(i);
    EXPECT_EQ(p.ClassName(), "CLPlatformQRV");
    EXPECT_EQ(IntegerProperty(p, "Handle"), H(ids[i]));
    char buf[512] = {};
    clGetPlatformInfo(ids[i], CL_PLATFORM_NAME, sizeof buf, buf, nullptr);
    EXPECT_EQ(name(p).ToUtf8(), buf);
    // A successful getter sets the platform object's own LastError to 0.
    EXPECT_EQ(IntegerProperty(p, "LastError"), 0);
    clGetPlatformInfo(ids[i], CL_PLATFORM_VENDOR, sizeof buf, buf, nullptr);
    EXPECT_EQ(vendor(p).ToUtf8(), buf);
  }
}

TEST(OpenCLDevices, AllDevicesByType) {
  // pocl has no GPU: the empty array with OpenCL's "device not found".
  Array gpus = OpenCLQRV::AllDevices(CL_DEVICE_TYPE_GPU);
  // On failure AllDevices still returns an array rather than nil, with Ubound −1 for the empty
  // case.
  EXPECT_TRUE(gpus);
  EXPECT_EQ(gpus.Ubound(), -1);
  EXPECT_EQ(GlobalError(), -1);

  Array cpus = OpenCLQRV::AllDevices(CL_DEVICE_TYPE_CPU);
  ASSERT_GE(cpus.Ubound(), 0);
  EXPECT_EQ(GlobalError(), 0);
  Object device = cpus.ObjectAt(0);
  EXPECT_EQ(device.ClassName(), "CLDeviceQRV");
  EXPECT_EQ(IntegerProperty(device, "Handle"), H(CpuDevice()));
  // The array keeps its devices alive: it holds one reference, this test the other.
  EXPECT_EQ(device.ReferenceCount(), 2);

  Binding<std::int64_t(std::int64_t)> allCount("OpenCLQRV.AllDeviceCount(types as Int64) as integer");
  // AllDeviceCount agrees with AllDevices and answers 0, not an error value, for the missing GPU.
  EXPECT_EQ(allCount(CL_DEVICE_TYPE_CPU), cpus.Count());
  EXPECT_EQ(allCount(CL_DEVICE_TYPE_GPU), 0);

  // The same through the device's platform, which keeps its own LastError.
  Binding<Object(Object)> platform("CLDeviceQRV.Platform as CLPlatformQRV");
  Binding<Array(Object, std::int64_t)> devices("CLPlatformQRV.Devices(types as Int64) as CLDeviceQRV()");
  Object p = platform(device);
  ASSERT_TRUE(p);
  // The platform's Devices member sets LastError on the platform object, −1 and then 0, just as
  // the module member does.
  Array viaPlatform = devices(p, CL_DEVICE_TYPE_GPU);
  EXPECT_EQ(viaPlatform.Ubound(), -1);
  EXPECT_EQ(IntegerProperty(p, "LastError"), -1);
  viaPlatform = devices(p, CL_DEVICE_TYPE_CPU);
  EXPECT_EQ(viaPlatform.Count(), cpus.Count());
  EXPECT_EQ(IntegerProperty(p, "LastError"), 0);
}

TEST(OpenCLDevices, WithoutThePluginTheProgramGetsAClearException) {
  // The blank inside "( )" makes this text differ from every registration, so the call throws
  // PluginException naming the unregistered member.
  Binding<Array(std::int64_t)> absent("OpenCLQRV.AllDevices(types as Int64) as CLDeviceQRV( )");
  try {
    absent(4);
    FAIL() << "no exception";
  } catch (const PluginException& e) {
    EXPECT_NE(e.Message().find("no plug-in member is registered"), std::string::npos) << e.Message();
  }
}

namespace {
// How a getter's answer is read from OpenCL: U32 and Bool as 4 bytes, U64 as 8, Text as a string,
// and Low32 as 8 bytes of which a UInt32 binding returns only the low 32 bits.
enum class Kind { U32, Low32, Bool, U64, Text };
// One device getter: its declaration after "CLDeviceQRV.", the OpenCL parameter it maps to, and
// the kind of answer.
struct Getter {
  const char* decl;
  cl_device_info param;
  Kind kind;
};
// There are 48 getters; Platform is tested separately because it answers an object.
const Getter kGetters[] = {
    {"AddressBits as UInt32", CL_DEVICE_ADDRESS_BITS, Kind::U32},
    {"Available as Boolean", CL_DEVICE_AVAILABLE, Kind::Bool},
    {"CompilerAvailable as Boolean", CL_DEVICE_COMPILER_AVAILABLE, Kind::Bool},
    {"EndianLittle as Boolean", CL_DEVICE_ENDIAN_LITTLE, Kind::Bool},
    {"ErrorCorrectionSupport as Boolean", CL_DEVICE_ERROR_CORRECTION_SUPPORT, Kind::Bool},
    {"GlobalMemoryCacheSize as UInt64", CL_DEVICE_GLOBAL_MEM_CACHE_SIZE, Kind::U64},
    {"Extensions as String", CL_DEVICE_EXTENSIONS, Kind::Text},
    {"Name as String", CL_DEVICE_NAME, Kind::Text},
    {"Profile as String", CL_DEVICE_PROFILE, Kind::Text},
    {"Vendor as String", CL_DEVICE_VENDOR, Kind::Text},
    {"DeviceVersion as String", CL_DEVICE_VERSION, Kind::Text},
    {"DriverVersion as String", CL_DRIVER_VERSION, Kind::Text},
    {"VendorID as UInt32", CL_DEVICE_VENDOR_ID, Kind::U32},
    {"ImageSupport as Boolean", CL_DEVICE_IMAGE_SUPPORT, Kind::Bool},
    {"DeviceType as UInt64", CL_DEVICE_TYPE, Kind::U64},
    {"MaxClockFrequency as UInt32", CL_DEVICE_MAX_CLOCK_FREQUENCY, Kind::U32},
    {"MaxComputeUnits as UInt32", CL_DEVICE_MAX_COMPUTE_UNITS, Kind::U32},
    {"MaxConstantArgs as UInt32", CL_DEVICE_MAX_CONSTANT_ARGS, Kind::U32},
    {"MaxReadImageArgs as UInt32", CL_DEVICE_MAX_READ_IMAGE_ARGS, Kind::U32},
    {"MaxSamplers as UInt32", CL_DEVICE_MAX_SAMPLERS, Kind::U32},
    {"GlobalMemoryCacheLineSize as UInt32", CL_DEVICE_GLOBAL_MEM_CACHELINE_SIZE, Kind::U32},
    {"PreferredVectorWidthChar as UInt32", CL_DEVICE_PREFERRED_VECTOR_WIDTH_CHAR, Kind::U32},
    {"PreferredVectorWidthShort as UInt32", CL_DEVICE_PREFERRED_VECTOR_WIDTH_SHORT, Kind::U32},
    {"PreferredVectorWidthInt as UInt32", CL_DEVICE_PREFERRED_VECTOR_WIDTH_INT, Kind::U32},
    {"PreferredVectorWidthLong as UInt32", CL_DEVICE_PREFERRED_VECTOR_WIDTH_LONG, Kind::U32},
    {"PreferredVectorWidthFloat as UInt32", CL_DEVICE_PREFERRED_VECTOR_WIDTH_FLOAT, Kind::U32},
    {"PreferredVectorWidthDouble as UInt32", CL_DEVICE_PREFERRED_VECTOR_WIDTH_DOUBLE, Kind::U32},
    {"Image2DMaxHeight as UInt32", CL_DEVICE_IMAGE2D_MAX_HEIGHT, Kind::Low32},
    {"Image2DMaxWidth as UInt32", CL_DEVICE_IMAGE2D_MAX_WIDTH, Kind::Low32},
    {"Image3DMaxDepth as UInt32", CL_DEVICE_IMAGE3D_MAX_DEPTH, Kind::Low32},
    {"Image3DMaxWidth as UInt32", CL_DEVICE_IMAGE3D_MAX_WIDTH, Kind::Low32},
    {"Image3DMaxHeight as UInt32", CL_DEVICE_IMAGE3D_MAX_HEIGHT, Kind::Low32},
    {"MaxParameterSize as UInt32", CL_DEVICE_MAX_PARAMETER_SIZE, Kind::Low32},
    {"MaxWorkGroupSize as UInt32", CL_DEVICE_MAX_WORK_GROUP_SIZE, Kind::Low32},
    {"ProfilingTimerResolution as UInt32", CL_DEVICE_PROFILING_TIMER_RESOLUTION, Kind::Low32},
    {"LocalMemType as UInt32", CL_DEVICE_LOCAL_MEM_TYPE, Kind::U32},
    {"MaxConstantBufferSize as UInt64", CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE, Kind::U64},
    {"MaxMemoryAllocSize as UInt64", CL_DEVICE_MAX_MEM_ALLOC_SIZE, Kind::U64},
    {"MemoryBaseAddressAlign as UInt32", CL_DEVICE_MEM_BASE_ADDR_ALIGN, Kind::U32},
    {"MinDataTypeAlignSize as UInt32", CL_DEVICE_MIN_DATA_TYPE_ALIGN_SIZE, Kind::U32},
    {"GlobalMemoryCacheType as UInt32", CL_DEVICE_GLOBAL_MEM_CACHE_TYPE, Kind::U32},
    {"GlobalMemorySize as UInt64", CL_DEVICE_GLOBAL_MEM_SIZE, Kind::U64},
    {"LocalMemorySize as UInt64", CL_DEVICE_LOCAL_MEM_SIZE, Kind::U64},
    {"ExecutionCapabilities as UInt64", CL_DEVICE_EXECUTION_CAPABILITIES, Kind::U64},
    {"SingleFPConfig as UInt64", CL_DEVICE_SINGLE_FP_CONFIG, Kind::U64},
    {"QueueProperties as UInt64", CL_DEVICE_QUEUE_PROPERTIES, Kind::U64},
    {"MaxWriteImageArgs as UInt32", CL_DEVICE_MAX_WRITE_IMAGE_ARGS, Kind::U32},
    {"MaxWorkItemDimensions as UInt32", CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, Kind::U32},
};

// What the getter should answer, from a direct OpenCL call; the error code for a failed one.
struct Direct {
  cl_int err = 0;
  std::uint64_t number = 0;
  std::string text;
};
// For text it first asks for the size, then reads into a zero-filled buffer one byte longer, so
// the result ends in a terminator even if the size leaves it out.
Direct Query(cl_device_id d, const Getter& g) {
  Direct r;
  if (g.kind == Kind::Text) {
    std::size_t size = 0;
    r.err = clGetDeviceInfo(d, g.param, 0, nullptr, &size);
    if (r.err) return r;
    std::vector<char> buf(size + 1);
    r.err = clGetDeviceInfo(d, g.param, buf.size(), buf.data(), nullptr);
    r.text = buf.data();
    return r;
  }
  // Numbers land in a zeroed 64-bit field; a 4-byte read fills only the part that OpenCL writes,
  // and the rest stays zero.
  const std::size_t bytes = g.kind == Kind::U32 || g.kind == Kind::Bool ? 4 : 8;
  r.err = clGetDeviceInfo(d, g.param, bytes, &r.number, nullptr);
  // Keeps what a UInt32 binding can return: 0x100000010 becomes 0x10, and 8192 stays 8192.
  if (g.kind == Kind::Low32) r.number &= 0xffffffffu;
  // Any non-zero cl_bool counts as true and becomes 1, the value that a Boolean binding converts
  // to.
  if (g.kind == Kind::Bool) r.number = (r.number & 0xff) != 0;
  return r;
}
}  // namespace

TEST(OpenCLDevices, EveryGetterAnswersWhatOpenCLReports) {
  Array cpus = OpenCLQRV::AllDevices(CL_DEVICE_TYPE_CPU);
  ASSERT_GE(cpus.Ubound(), 0);
  Object device = cpus.ObjectAt(0);
  Object nilHandle = NewInstance("CLDeviceQRV");  // handle 0: OpenCL's error, default results
  const cl_device_id d = CpuDevice();
  ASSERT_EQ(std::size(kGetters), 48u);  // and Platform below: 49
  for (const Getter& g : kGetters) {
    SCOPED_TRACE(g.decl);
    const std::string text = std::string("CLDeviceQRV.") + g.decl;
    const Direct want = Query(d, g);
    // Asking OpenCL with a null device gives the code that the nil-handle wrapper must report,
    // both in the object's LastError and in the module's.
    const Direct none = Query(nullptr, g);
    for (const Object* o : {&device, &nilHandle}) {
      const Direct& w = o == &device ? want : none;
      std::uint64_t got = 0;
      std::string gotText;
      switch (g.kind) {
        case Kind::U32:
        // Both 32-bit kinds go through a UInt32 binding; the value is widened to 64 bits only for
        // the comparison.
        case Kind::Low32: got = Binding<std::uint32_t(Object)>(text)(*o); break;
        case Kind::Bool: got = Binding<bool(Object)>(text)(*o); break;
        case Kind::U64: got = Binding<std::uint64_t(Object)>(text)(*o); break;
        case Kind::Text: gotText = Binding<String(Object)>(text)(*o).ToUtf8(); break;
      }
      EXPECT_EQ(IntegerProperty(*o, "LastError"), w.err);
      EXPECT_EQ(GlobalError(), w.err);
      // After a failed call the getter must answer 0 or an empty text.
      EXPECT_EQ(got, w.err ? 0 : w.number);
      EXPECT_EQ(gotText, w.err ? "" : w.text);
    }
  }
  cl_platform_id p = nullptr;
  clGetDeviceInfo(d, CL_DEVICE_PLATFORM, sizeof p, &p, nullptr);
  Binding<Object(Object)> platform("CLDeviceQRV.Platform as CLPlatformQRV");
  // Platform wraps the handle that OpenCL reports; for the nil handle it answers nil and leaves
  // CL_INVALID_DEVICE in the object's LastError.
  EXPECT_EQ(IntegerProperty(platform(device), "Handle"), H(p));
  EXPECT_FALSE(platform(nilHandle));
  EXPECT_EQ(IntegerProperty(nilHandle, "LastError"), CL_INVALID_DEVICE);
}

TEST(OpenCLDevices, HandleListsOfTenAndElevenEvents) {
  cl_device_id d = CpuDevice();
  cl_int err = 0;
  // Two contexts on the same device, so an event from the second can be mixed into a list from the
  // first.
  cl_context ctx = clCreateContext(nullptr, 1, &d, nullptr, nullptr, &err);
  cl_context other = clCreateContext(nullptr, 1, &d, nullptr, nullptr, &err);
  ASSERT_EQ(err, CL_SUCCESS);
  Binding<void(Array)> wait("OpenCLQRV.WaitForEvents(events() as CLEventQRV)");
  // Builds n user events, all in ctx except the last, which is made in lastContext; each one is
  // set complete so the wait returns at once.
  auto events = [&](int n, cl_context lastContext) {
    Array a = Array::New(CV_ARRAY_OBJECT);
    for (int i = 0; i < n; ++i) {
      cl_event e = clCreateUserEvent(i == n - 1 ? lastContext : ctx, &err);
      clSetUserEventStatus(e, CL_COMPLETE);
      a.Append(Wrapper("CLEventQRV", H(e)));  // the wrapper releases it
    }
    return a;
  };
  // Lists of ten and of eleven events both succeed when every event shares one context.
  wait(events(10, ctx));
  EXPECT_EQ(GlobalError(), 0);
  wait(events(11, ctx));
  EXPECT_EQ(GlobalError(), 0);
  // The last element of each list reaches OpenCL: one event of another context is refused.
  wait(events(10, other));
  EXPECT_EQ(GlobalError(), CL_INVALID_CONTEXT);
  wait(events(11, other));
  EXPECT_EQ(GlobalError(), CL_INVALID_CONTEXT);
  // A nil element is a zero handle; an empty list has the count 0.
  Array withNil = events(11, ctx);
  // The nil is appended after eleven events, so it is the twelfth element.
  withNil.Append(Object());
  wait(withNil);
  EXPECT_EQ(GlobalError(), CL_INVALID_EVENT);
  wait(Array::New(CV_ARRAY_OBJECT));
  EXPECT_EQ(GlobalError(), CL_INVALID_VALUE);
  // A nil array is treated like an empty one.
  wait(Array());
  EXPECT_EQ(GlobalError(), CL_INVALID_VALUE);
  // Only events: the host refuses an array of other objects before the plug-in reads it.
  Array platforms = Binding<Array()>("OpenCLQRV.Platforms as CLPlatformQRV()")();
  EXPECT_THROW(wait(platforms), TypeMismatchException);
  clReleaseContext(ctx);
  clReleaseContext(other);
}

TEST(OpenCLModule, PictureImageFormat) {
  // RowPitch is passed by reference; the test fills it with 99 and with 5 to see that the member
  // writes it even when it fails.
  Binding<Object(Object, std::int64_t*)> format(
      "OpenCLQRV.GetPictureImageFormat(pic as picture, byref RowPitch as integer) as CLImageFormatQRV");
  std::int64_t rowPitch = 99;
  Binding<Array(std::int64_t)> all("OpenCLQRV.AllDevices(types as Int64) as CLDeviceQRV()");
  all(CL_DEVICE_TYPE_GPU);  // LastError -1 before the call; the member leaves it alone
  try {
    // A nil picture throws NilObjectException with error number 0, after setting RowPitch to 0 and
    // without touching LastError.
    format(Object(), &rowPitch);
    FAIL() << "no exception";
  } catch (const NilObjectException& e) {
    EXPECT_EQ(e.Message(), "picture is nil");
    EXPECT_EQ(e.ErrorNumber(), 0);
    EXPECT_EQ(e.FullClassName(), "NilObjectException");
  }
  EXPECT_EQ(rowPitch, 0);
  EXPECT_EQ(GlobalError(), -1);

  auto pic = std::make_shared<Picture>(QImage(13, 7, QImage::Format_ARGB32));
  Object f = format(WrapPicture(pic), &rowPitch);
  ASSERT_TRUE(f);
  EXPECT_EQ(IntegerProperty(f, "ImageChannelOrder"), CL_BGRA);  // B, G, R, A in memory
  EXPECT_EQ(IntegerProperty(f, "ImageChannelDataType"), CL_UNORM_INT8);
  // The row pitch is QImage's bytes per line, which for 13 pixels of 4 bytes is 52.
  EXPECT_EQ(rowPitch, pic->Image().bytesPerLine());

  auto rgba = std::make_shared<Picture>(QImage(4, 4, QImage::Format_RGBA8888));
  f = format(WrapPicture(rgba), &rowPitch);
  ASSERT_TRUE(f);
  // RGBA8888 still gets a format object, but with channel order 0.
  EXPECT_EQ(IntegerProperty(f, "ImageChannelOrder"), 0);

  auto rgb24 = std::make_shared<Picture>(QImage(4, 4, QImage::Format_RGB888));
  rowPitch = 5;
  // 24-bit RGB gets no format: the result is nil and RowPitch is reset from 5 to 0.
  EXPECT_FALSE(format(WrapPicture(rgb24), &rowPitch));
  EXPECT_EQ(rowPitch, 0);
}

TEST(OpenCLFaults, ExtensionFunctionNames) {
  Binding<void*(String)> lookup("OpenCLQRV.GetExtensionFunctionAddress(name as string) as ptr");
  Binding<std::int64_t()> count("OpenCLQRV.PlatformCount as Int64");
  // PlatformCount leaves a known LastError, and neither lookup below may change it.
  count();
  const std::int64_t before = GlobalError();
  EXPECT_EQ(lookup(String()), nullptr);  // nil is refused, not handed to OpenCL
  // An unknown name gives a null address, which is how OpenCL answers a name it does not know.
  EXPECT_EQ(lookup(String::FromUtf8("clNoSuchFunctionAnywhere")), nullptr);
  EXPECT_EQ(GlobalError(), before);
}

TEST(OpenCLFaults, TextOfReportedSizeZeroIsEmpty) {
  qrv::gResolver = HostResolver();  // the linked copy of the plug-in code uses this host
  // TextQuery is handed a query function in place of an OpenCL call; this one reports success with
  // size 0, and the result must be an empty string.
  CvString* s = qrv::TextQuery(
      nullptr, nullptr,
      [](std::size_t, void*, std::size_t* got) {
        if (got) *got = 0;
        return CL_SUCCESS;
      },
      CV_ENCODING_UTF8);
  String text = String::Adopt(s);
  EXPECT_EQ(text.Bytes(), "");
}

TEST(OpenCLFaults, WrappersOfSharedHandlesTakeTheirOwnReference) {
  cl_device_id d = CpuDevice();
  cl_int err = 0;
  cl_context ctx = clCreateContext(nullptr, 1, &d, nullptr, nullptr, &err);
  cl_command_queue q = clCreateCommandQueue(ctx, d, 0, &err);
  ASSERT_EQ(err, CL_SUCCESS);
  // The context's reference count, read from OpenCL, shows how many holders it has.
  auto refs = [&] {
    cl_uint n = 0;
    clGetContextInfo(ctx, CL_CONTEXT_REFERENCE_COUNT, sizeof n, &n, nullptr);
    return n;
  };
  const cl_uint before = refs();
  {
    // This retain is the reference that the queue wrapper gives back, so q stays valid for the
    // release at the end.
    clRetainCommandQueue(q);
    Object queue = Wrapper("CLCommandQueueQRV", H(q));
    Binding<Object(Object)> context("CLCommandQueueQRV.Context as CLContextQRV");
    for (int i = 0; i < 2; ++i) {
      // Each call to Context makes a new wrapper holding one more reference to ctx; because the
      // previous one is gone, the count is before + 1 on both passes.
      Object c = context(queue);
      ASSERT_TRUE(c);
      EXPECT_EQ(IntegerProperty(c, "Handle"), H(ctx));
      EXPECT_EQ(refs(), before + 1);
    }  // each wrapper gives back its own reference
    EXPECT_EQ(refs(), before);
    Binding<void(Object)> finish("CLCommandQueueQRV.Finish");
    finish(queue);
    // Finish still works on the queue after the context wrappers have given back their references.
    EXPECT_EQ(IntegerProperty(queue, "LastError"), 0);
  }
  // Dropping the queue wrapper gives back its reference to q and leaves ctx's count unchanged.
  EXPECT_EQ(refs(), before);
  clReleaseCommandQueue(q);
  clReleaseContext(ctx);
}

TEST(OpenCLFaults, MemoryBlocksSmallerThanTheTransferAreRefused) {
  cl_device_id d = CpuDevice();
  cl_int err = 0;
  cl_context ctx = clCreateContext(nullptr, 1, &d, nullptr, nullptr, &err);
  cl_command_queue q = clCreateCommandQueue(ctx, d, 0, &err);
  // Bytes 0 to 63 are copied into the buffer, so a full read can be checked byte for byte.
  std::vector<unsigned char> init(64);
  for (int i = 0; i < 64; ++i) init[i] = static_cast<unsigned char>(i);
  cl_mem buf = clCreateBuffer(ctx, CL_MEM_READ_WRITE | CL_MEM_COPY_HOST_PTR, 64, init.data(), &err);
  ASSERT_EQ(err, CL_SUCCESS);
  Object queue = Wrapper("CLCommandQueueQRV", H(q));
  Object buffer = Wrapper("CLMemQRV", H(buf));  // both wrappers own these references now
  Binding<void(Object, Object, std::int64_t, std::int64_t, Object)> read(
      "CLCommandQueueQRV.EnqueueReadBuffer(buffer as CLMemQRV, offset as integer, size as integer, mem as "
      "Memoryblock)");

  auto small = std::make_shared<MemoryBlock>(16);
  // Reading 64 bytes into a 16-byte block is refused with CL_INVALID_VALUE, and byte 15 is still
  // zero, so nothing was copied there.
  read(queue, buffer, 0, 64, WrapMemoryBlock(small));
  EXPECT_EQ(IntegerProperty(queue, "LastError"), CL_INVALID_VALUE);
  EXPECT_EQ(small->Data()[15], 0);

  auto fits = std::make_shared<MemoryBlock>(64);
  read(queue, buffer, 0, 64, WrapMemoryBlock(fits));
  EXPECT_EQ(IntegerProperty(queue, "LastError"), 0);
  EXPECT_EQ(std::memcmp(fits->Data(), init.data(), 64), 0);

  // A nil block throws NilObjectException instead of setting LastError.
  EXPECT_THROW(read(queue, buffer, 0, 16, Object()), NilObjectException);
  // A buffer made over a too small block is refused before OpenCL reads it.
  Binding<void(Object, Object, std::uint64_t, std::int64_t, Object)> make(
      "CLMemQRV.Constructor(Context as CLContextQRV, Flags as UInt64, Size as integer, HostPtr as Memoryblock = nil)");
  // This retain is the reference that the context wrapper gives back, leaving the test's own
  // reference for the release at the end.
  clRetainContext(ctx);
  Object context = Wrapper("CLContextQRV", H(ctx));
  // The Constructor binding runs on an object made beforehand, passed as its first argument; the
  // same object is constructed a second time below.
  Object mem = NewInstance("CLMemQRV");
  // Copying 4096 bytes from a 16-byte block is refused: no buffer is made, Handle stays 0 and
  // LastError is CL_INVALID_VALUE.
  make(mem, context, CL_MEM_COPY_HOST_PTR, 4096, WrapMemoryBlock(small));
  EXPECT_EQ(IntegerProperty(mem, "Handle"), 0);
  EXPECT_EQ(IntegerProperty(mem, "LastError"), CL_INVALID_VALUE);
  // With kMemoryUseHostPtr the object keeps the block that backs it.
  auto backing = std::make_shared<MemoryBlock>(4096);
  Object block = WrapMemoryBlock(backing);
  make(mem, context, CL_MEM_READ_WRITE | CL_MEM_USE_HOST_PTR, 4096, block);
  EXPECT_NE(IntegerProperty(mem, "Handle"), 0);
  // Target holds the block, so the host memory behind the buffer stays alive while the object
  // exists.
  EXPECT_EQ(ObjectProperty(mem, "Target"), block);
  // Dropping the CLMemQRV releases its hold on the block, leaving only the test's reference.
  mem = Object();
  EXPECT_EQ(block.ReferenceCount(), 1);
  clReleaseContext(ctx);
}
