// Contexts, samplers, memory objects, kernels, events, programs and command queues.
#include <syslog.h>

#include <cstdio>
#include <cstdlib>

#include "opencl-plugin/Members.h"
#include "opencl-plugin/Query.h"

namespace qrv {

namespace {

// True for a nil object and for a wrapper whose handle slot holds 0, so callers refuse both a
// missing argument and one whose OpenCL object was never created or has already been released.
bool NoHandle(CvObject* o, const Cls& c) { return !o || HandleOf(o, c) == 0; }

// Stores a new reference in an object field, giving up the old one.
void StoreObject(CvObject* self, const Cls& c, std::size_t position, CvObject* value) {
  auto& field = Field(self, c, position);
  auto* old = As<CvObject*>(field);
  // The new value gains its reference before the old one is given up, so storing the object the
  // field already holds never lets its count fall to zero in between.
  AddRef(value);
  field = ToInt(value);
  DropRef(old);
}

// The field is zeroed before the drop, so it never names an object this wrapper has already given
// its reference up on.
void DropObjectField(CvObject* self, const Cls& c, std::size_t position) {
  auto& field = Field(self, c, position);
  auto* old = As<CvObject*>(field);
  field = 0;
  DropRef(old);
}

// Only a nonzero handle is released, and the slot is zeroed afterwards. A destructor that runs
// after a failed constructor (handle 0), or a second release, therefore calls no OpenCL release
// function.
template <class H>
void ReleaseHandle(CvObject* self, const Cls& c, cl_int (*release)(H)) {
  auto& h = HandleOf(self, c);
  if (h) release(As<H>(h));
  h = 0;
}

// OpenCL's enqueue calls require a null list when the count is 0; otherwise the stored handles are
// read as cl_event values.
const cl_event* WaitList(const HandleList& l) {
  return l.count ? reinterpret_cast<const cl_event*>(l.Data()) : nullptr;
}

// The wait-list form drops what outEvent held before anything else.
void ResetEvent(CvObject** outEvent) {
  // Clearing the caller's variable first means that on any early return it holds nil, not the
  // event of an earlier command.
  if (outEvent && *outEvent) {
    DropRef(*outEvent);
    *outEvent = nullptr;
  }
}

// OpenCL's event reference goes to a new event object; without one it is given back.
void DeliverEvent(CvObject** outEvent, cl_event e) {
  // A zero event, from a failed command or from a form that asked for none, leaves outEvent as it
  // is. Otherwise OpenCL's reference is handed to a new wrapper, and it is released right away
  // when the caller gave no outEvent or wrapping fails.
  if (!e) return;
  CvObject* o = outEvent ? Wrap(kEvent, e) : nullptr;
  if (o) *outEvent = o;
  else clReleaseEvent(e);
}

// OpenCL's context error callback. Only the message text is used; a null text is logged as an
// empty string.
void CL_CALLBACK LogToSystem(const char* info, const void*, std::size_t, void*) {
  syslog(LOG_ERR, "OpenCL: %s", info ? info : "");
}
// The flush makes each message appear at once even when stdout is buffered, for instance when it
// is piped.
void CL_CALLBACK LogToStdout(const char* info, const void*, std::size_t, void*) {
  std::fprintf(stdout, "OpenCL: %s\n", info ? info : "");
  std::fflush(stdout);
}
// stderr is unbuffered by default in C, so no flush is needed here.
void CL_CALLBACK LogToStderr(const char* info, const void*, std::size_t, void*) {
  std::fprintf(stderr, "OpenCL: %s\n", info ? info : "");
}
using Notify = void(CL_CALLBACK*)(const char*, const void*, std::size_t, void*);
// mode picks where context errors are logged. For example, 1 gives syslog and 3 gives stderr; 0 or
// any unlisted value gives null, which clCreateContext accepts as no callback.
Notify CallbackFor(std::int64_t mode) {
  switch (mode) {
    case 1: return &LogToSystem;
    case 2: return &LogToStdout;
    case 3: return &LogToStderr;
    default: return nullptr;
  }
}

// Holds the zero-terminated property list naming the platform. The list is always filled, but Get
// hides it for a nil platform, so OpenCL then chooses the platform itself. For example, platform P
// gives {CL_CONTEXT_PLATFORM, handle of P, 0}.
struct Properties {
  explicit Properties(CvObject* platform)
      : list{CL_CONTEXT_PLATFORM, static_cast<cl_context_properties>(HandleArg(platform, kPlatform)), 0},
        given(platform != nullptr) {}
  const cl_context_properties* Get() const { return given ? list : nullptr; }
  cl_context_properties list[3];
  bool given;
};

// LastError is -1 before OpenCL answers and then takes its code. The handle is stored even when
// creation fails; it is then 0, so NoHandle treats the context as absent. self is passed as user
// data, and the log callbacks ignore it.
void MakeContext(CvObject* self, CvObject* platform, cl_uint n, const cl_device_id* devices, std::int64_t mode) {
  SetError(self, &kContext, -1);
  Properties props(platform);
  cl_int err = 0;
  cl_context ctx = clCreateContext(props.Get(), n, devices, CallbackFor(mode), self, &err);
  SetError(self, &kContext, err);
  HandleOf(self, kContext) = ToInt(ctx);
}

// Like MakeContext, but OpenCL picks every device that matches the type bitfield instead of taking
// a device list.
void MakeContextFromType(CvObject* self, CvObject* platform, std::int64_t type, std::int64_t mode) {
  SetError(self, &kContext, -1);
  Properties props(platform);
  cl_int err = 0;
  cl_context ctx =
      clCreateContextFromType(props.Get(), static_cast<cl_device_type>(type), CallbackFor(mode), self, &err);
  SetError(self, &kContext, err);
  HandleOf(self, kContext) = ToInt(ctx);
}

// A host memory block must hold the bytes a command reads or writes: refused with
// CL_INVALID_VALUE when it is smaller, when its size is unknown, or for negative figures.
bool BlockHolds(CvObject* self, const Cls& c, CvObject* block, std::int64_t offset, std::int64_t size) {
  // A negative size from BlockSize means the block's size is unknown, which is refused. For
  // example, with a 64-byte block, offset 0 and size 64 pass, while size 65 sets CL_INVALID_VALUE
  // and returns false.
  const std::int64_t have = BlockSize(block);
  if (offset < 0 || size < 0 || have < 0 || size > have) {
    SetError(self, &c, CL_INVALID_VALUE);
    return false;
  }
  return true;
}

}  // namespace

// ---- CLContextQRV --------------------------------------------------------------------------

CvObject* GetSupportedImageFormats(CvObject* self, std::uint64_t flags, std::uint32_t type) {
  // The array is made first, so every return path, failures included, hands back an array; it is
  // empty when the query fails.
  CvObject* array = NewArray(CV_ARRAY_OBJECT);
  SetError(self, &kContext, -1);
  // Up to 1024 formats are asked for, in a zero-filled buffer.
  constexpr cl_uint kMax = 1024;
  auto* formats = static_cast<cl_image_format*>(std::calloc(kMax, sizeof(cl_image_format)));
  // When the allocation fails, LastError stays -1 and the array is empty.
  if (!formats) return array;
  cl_uint count = 0;
  const cl_int err = clGetSupportedImageFormats(As<cl_context>(SelfHandle(self, kContext)), flags, type, kMax,
                                                formats, &count);
  SetError(self, &kContext, err);
  if (err == CL_SUCCESS) {
    // OpenCL's count is the total number of supported formats, which can exceed the 1024 entries
    // it was given room for. The loop is therefore capped at kMax as well.
    for (cl_uint i = 0; i < count && i < kMax; ++i) {
      CvObject* f = NewObject("CLImageFormatQRV");
      // A failed NewObject still inserts nil at index i, so positions match OpenCL's order.
      if (f) {
        Field(f, kImageFormat, 0) = formats[i].image_channel_order;
        Field(f, kImageFormat, 8) = formats[i].image_channel_data_type;
      }
      InsertObject(array, i, f);
      DropRef(f);
    }
  }
  std::free(formats);
  return array;
}

std::uint32_t get_CL_CONTEXT_REFERENCE_COUNT(CvObject* self) {
  return U32<&clGetContextInfo>(self, kContext, CL_CONTEXT_REFERENCE_COUNT);
}

// l turns the array of device wrappers into raw device handles. It owns that storage and outlives
// the MakeContext call because it is a local.
void Constructor4(CvObject* self, CvObject* platform, CvObject* devices, std::int64_t mode) {
  HandleList l;
  FillHandleList(l, devices, kDevice);
  MakeContext(self, platform, l.Count(), reinterpret_cast<const cl_device_id*>(l.Data()), mode);
}
void Constructor3(CvObject* self, CvObject* devices, std::int64_t mode) { Constructor4(self, nullptr, devices, mode); }
void ConstructorS4(CvObject* self, CvObject* platform, CvObject* device, std::int64_t mode) {
  // A single device is passed by the address of the local d, with count 1.
  cl_device_id d = As<cl_device_id>(HandleArg(device, kDevice));
  MakeContext(self, platform, 1, &d, mode);
}
void ConstructorS3(CvObject* self, CvObject* device, std::int64_t mode) { ConstructorS4(self, nullptr, device, mode); }
void ConstructorD3(CvObject* self, CvObject* platform, std::int64_t type, std::int64_t mode) {
  MakeContextFromType(self, platform, type, mode);
}
void ConstructorD2(CvObject* self, std::int64_t type, std::int64_t mode) { MakeContextFromType(self, nullptr, type, mode); }

// Each device handle the context reports becomes a new device wrapper in the returned array.
CvObject* get_CL_CONTEXT_DEVICES(CvObject* self) {
  return HandleArray<&clGetContextInfo>(self, kContext, CL_CONTEXT_DEVICES, kDevice);
}

// Releases the OpenCL context once and leaves the handle 0.
void CLContextDestructor(CvObject* self) { ReleaseHandle(self, kContext, &clReleaseContext); }

// ---- CLSamplerQRV --------------------------------------------------------------------------

void ConstructorSampler(CvObject* self, CvObject* context, bool normalized, std::uint32_t addressing,
                        std::uint32_t filter) {
  // If the nil-context check raises, LastError is left at -1 and no sampler handle is stored.
  SetError(self, &kSampler, -1);
  if (NoHandle(context, kContext)) {
    RaiseException("NilObjectException", "context is nil");
    return;
  }
  cl_int err = 0;
  // addressing and filter pass through unchanged as OpenCL's numeric constants; the bool becomes
  // CL_TRUE or CL_FALSE.
  cl_sampler s = clCreateSampler(As<cl_context>(HandleOf(context, kContext)), normalized ? CL_TRUE : CL_FALSE,
                                 addressing, filter, &err);
  HandleOf(self, kSampler) = ToInt(s);
  SetError(self, &kSampler, err);
}

std::uint32_t get_CL_SAMPLER_REFERENCE_COUNT(CvObject* self) {
  return U32<&clGetSamplerInfo>(self, kSampler, CL_SAMPLER_REFERENCE_COUNT);
}
std::uint32_t get_CL_SAMPLER_ADDRESSING_MODE(CvObject* self) {
  return U32<&clGetSamplerInfo>(self, kSampler, CL_SAMPLER_ADDRESSING_MODE);
}
std::uint32_t get_CL_SAMPLER_FILTER_MODE(CvObject* self) {
  return U32<&clGetSamplerInfo>(self, kSampler, CL_SAMPLER_FILTER_MODE);
}
bool get_CL_SAMPLER_NORMALIZED_COORDS(CvObject* self) {
  return Flag<&clGetSamplerInfo>(self, kSampler, CL_SAMPLER_NORMALIZED_COORDS);
}
CvObject* get_CL_SAMPLER_CONTEXT(CvObject* self) {
  // OpenCL returns the sampler's context without adding a reference. WrapRetained is therefore
  // given the retain and release functions for the new context wrapper.
  const auto h = Number<&clGetSamplerInfo, std::int64_t, 8>(self, kSampler, CL_SAMPLER_CONTEXT);
  return WrapRetained(kContext, As<cl_context>(h), &clRetainContext, &clReleaseContext);
}

void CLSamplerDestructor(CvObject* self) { ReleaseHandle(self, kSampler, &clReleaseSampler); }

// ---- CLMemQRV ------------------------------------------------------------------------------

constexpr std::size_t kMemTarget = 8;

void ConstructorImage3D(CvObject* self, CvObject* context, std::uint64_t, CvObject*, std::int64_t, std::int64_t,
                        std::int64_t, std::int64_t, std::int64_t, CvObject*) {
  SetError(self, &kMem, -1);
  if (NoHandle(context, kContext)) RaiseException("NilObjectException", "context is nil");
}

void ConstructorImage2D(CvObject* self, CvObject* context, std::uint64_t, CvObject*, std::int64_t, std::int64_t,
                        std::int64_t, CvObject*) {
  SetError(self, &kMem, -1);
  if (NoHandle(context, kContext)) RaiseException("NilObjectException", "context is nil");
}

void ConstructorBuffer(CvObject* self, CvObject* context, std::uint64_t flags, std::int64_t size, CvObject* hostPtr) {
  SetError(self, &kMem, -1);
  if (NoHandle(context, kContext)) {
    RaiseException("NilObjectException", "context is nil");
    return;
  }
  // OpenCL reads (copy) or works in (use) the block: it must hold the whole buffer.
  if (hostPtr && (flags & (CL_MEM_USE_HOST_PTR | CL_MEM_COPY_HOST_PTR)) && !BlockHolds(self, kMem, hostPtr, 0, size))
    return;
  // This reference keeps the block alive during clCreateBuffer. Only CL_MEM_USE_HOST_PTR takes a
  // lasting one below, because OpenCL keeps working in that memory, while CL_MEM_COPY_HOST_PTR
  // reads it only during the create.
  AddRef(hostPtr);
  cl_int err = 0;
  cl_mem m = clCreateBuffer(As<cl_context>(HandleOf(context, kContext)), flags, static_cast<std::size_t>(size),
                            BlockPtr(hostPtr), &err);
  // A failed create stores handle 0 with OpenCL's error code, and no block is kept.
  HandleOf(self, kMem) = ToInt(m);
  SetError(self, &kMem, err);
  // The block is held in the field at kMemTarget for as long as the memory object exists;
  // CLMemDestructor drops it after the release.
  if (m && (flags & CL_MEM_USE_HOST_PTR) && hostPtr) StoreObject(self, kMem, kMemTarget, hostPtr);
  DropRef(hostPtr);
}

std::uint32_t get_CL_MEM_TYPE(CvObject* self) { return U32<&clGetMemObjectInfo>(self, kMem, CL_MEM_TYPE); }
std::uint64_t get_CL_MEM_FLAGS(CvObject* self) { return U64<&clGetMemObjectInfo>(self, kMem, CL_MEM_FLAGS); }
std::uint64_t get_CL_MEM_SIZE(CvObject* self) { return U64<&clGetMemObjectInfo>(self, kMem, CL_MEM_SIZE); }
std::uint32_t get_CL_MEM_REFERENCE_COUNT(CvObject* self) {
  return U32<&clGetMemObjectInfo>(self, kMem, CL_MEM_REFERENCE_COUNT);
}
CvObject* get_CL_MEM_CONTEXT(CvObject* self) {
  const auto h = Number<&clGetMemObjectInfo, std::int64_t, 8>(self, kMem, CL_MEM_CONTEXT);
  return WrapRetained(kContext, As<cl_context>(h), &clRetainContext, &clReleaseContext);
}
// The image queries use the same mem handle; for a plain buffer, OpenCL answers with an error
// code, which is kept in LastError.
std::uint64_t get_CL_IMAGE_ELEMENT_SIZE(CvObject* self) { return U64<&clGetImageInfo>(self, kMem, CL_IMAGE_ELEMENT_SIZE); }
std::uint64_t get_CL_IMAGE_ROW_PITCH(CvObject* self) { return U64<&clGetImageInfo>(self, kMem, CL_IMAGE_ROW_PITCH); }
std::uint64_t get_CL_IMAGE_SLICE_PITCH(CvObject* self) { return U64<&clGetImageInfo>(self, kMem, CL_IMAGE_SLICE_PITCH); }
std::uint64_t get_CL_IMAGE_WIDTH(CvObject* self) { return U64<&clGetImageInfo>(self, kMem, CL_IMAGE_WIDTH); }
std::uint64_t get_CL_IMAGE_HEIGHT(CvObject* self) { return U64<&clGetImageInfo>(self, kMem, CL_IMAGE_HEIGHT); }
std::uint64_t get_CL_IMAGE_DEPTH(CvObject* self) { return U64<&clGetImageInfo>(self, kMem, CL_IMAGE_DEPTH); }
// Unlike the array getters, this one returns nil when the query fails; OpenCL's code is left in
// LastError. On success, a new format object gets the channel order in field 0 and the data type
// in field 8.
CvObject* get_CL_IMAGE_FORMAT(CvObject* self) {
  SetError(self, &kMem, -1);
  cl_image_format f{};
  const cl_int err = clGetImageInfo(As<cl_mem>(SelfHandle(self, kMem)), CL_IMAGE_FORMAT, sizeof f, &f, nullptr);
  SetError(self, &kMem, err);
  if (err != CL_SUCCESS) return nullptr;
  CvObject* o = NewObject("CLImageFormatQRV");
  if (o) {
    Field(o, kImageFormat, 0) = f.image_channel_order;
    Field(o, kImageFormat, 8) = f.image_channel_data_type;
  }
  return o;
}

// The memory object goes before the block that backs it.
void CLMemDestructor(CvObject* self) {
  ReleaseHandle(self, kMem, &clReleaseMemObject);
  DropObjectField(self, kMem, kMemTarget);
}

// ---- CLKernelQRV ---------------------------------------------------------------------------

constexpr std::size_t kKernelProgram = 0, kKernelContext = 8;

// A nil program raises before anything is stored. Otherwise the program wrapper is kept in field
// kKernelProgram for the kernel's lifetime, even when it turns out to have no handle, and
// CLKernelDestructor gives it up.
void KernelConstructor(CvObject* self, CvObject* program, CvString* name) {
  SetError(self, &kKernel, -1);
  if (!program) {
    RaiseException("NilObjectException", "Program is nil.");
    return;
  }
  StoreObject(self, kKernel, kKernelProgram, program);
  if (HandleOf(program, kProgram) == 0) {
    RaiseException("NilObjectException", "Program is nil.");
    return;
  }
  std::size_t length = 0;
  // A null text ends the call with LastError -1. clCreateKernel reads the name up to its
  // terminating NUL, so length is not used.
  const char* text = TextOf(name, &length);
  if (!text) return;
  cl_int err = 0;
  cl_kernel k = clCreateKernel(As<cl_program>(HandleOf(program, kProgram)), text, &err);
  // The text is freed right after the create, on every path that got past the null check.
  FreeText(text);
  HandleOf(self, kKernel) = ToInt(k);
  SetError(self, &kKernel, err);
}

namespace {
// sizeof value gives OpenCL the argument size: 4 bytes for int32 and float, 8 for int64 and
// double, and the size of a cl_mem for a buffer. clSetKernelArg copies the value, so a local is
// enough.
template <class T>
void SetArg(CvObject* self, std::int64_t index, T value) {
  SetError(self, &kKernel, -1);
  SetError(self, &kKernel,
           clSetKernelArg(As<cl_kernel>(SelfHandle(self, kKernel)), static_cast<cl_uint>(index), sizeof value, &value));
}

// On failure this returns T{}, which is 0, while LastError keeps OpenCL's code.
template <class T>
T WorkGroupInfo(CvObject* self, CvObject* device, cl_kernel_work_group_info param) {
  SetError(self, &kKernel, -1);
  T v{};
  const cl_int err = clGetKernelWorkGroupInfo(As<cl_kernel>(SelfHandle(self, kKernel)),
                                              As<cl_device_id>(HandleArg(device, kDevice)), param, 8, &v, nullptr);
  SetError(self, &kKernel, err);
  return err == CL_SUCCESS ? v : T{};
}
}  // namespace

// The kernel argument is the cl_mem handle itself, not the wrapper.
void SetKernelArgMem(CvObject* self, std::int64_t index, CvObject* mem) {
  SetArg(self, index, As<cl_mem>(HandleArg(mem, kMem)));
}
void SetKernelArgInt32(CvObject* self, std::int64_t index, std::int32_t value) { SetArg(self, index, value); }
void SetKernelArgInt64(CvObject* self, std::int64_t index, std::int64_t value) { SetArg(self, index, value); }
void SetKernelArgFloat(CvObject* self, std::int64_t index, float value) { SetArg(self, index, value); }
void SetKernelArgDouble(CvObject* self, std::int64_t index, double value) { SetArg(self, index, value); }

std::int64_t GetKernelWorkGroupSize(CvObject* self, CvObject* device) {
  return WorkGroupInfo<std::int64_t>(self, device, CL_KERNEL_WORK_GROUP_SIZE);
}
std::uint64_t GetKernelLocalMemorySize(CvObject* self, CvObject* device) {
  return WorkGroupInfo<std::uint64_t>(self, device, CL_KERNEL_LOCAL_MEM_SIZE);
}
// All three outputs are zeroed first, so a failed query leaves 0, 0, 0. OpenCL also reports 0, 0,
// 0 when the kernel declares no required work-group size.
void GetKernelCompileWorkGroupSize(CvObject* self, CvObject* device, std::int64_t* x, std::int64_t* y,
                                   std::int64_t* z) {
  if (x) *x = 0;
  if (y) *y = 0;
  if (z) *z = 0;
  SetError(self, &kKernel, -1);
  std::size_t sizes[3] = {};
  const cl_int err =
      clGetKernelWorkGroupInfo(As<cl_kernel>(SelfHandle(self, kKernel)), As<cl_device_id>(HandleArg(device, kDevice)),
                               CL_KERNEL_COMPILE_WORK_GROUP_SIZE, sizeof sizes, sizes, nullptr);
  SetError(self, &kKernel, err);
  if (err != CL_SUCCESS) return;
  // The three size_t values from OpenCL are widened to int64 for the caller.
  if (x) *x = static_cast<std::int64_t>(sizes[0]);
  if (y) *y = static_cast<std::int64_t>(sizes[1]);
  if (z) *z = static_cast<std::int64_t>(sizes[2]);
}

CvString* get_CL_KERNEL_FUNCTION_NAME(CvObject* self) {
  return Text<&clGetKernelInfo>(self, kKernel, CL_KERNEL_FUNCTION_NAME);
}
std::uint32_t get_CL_KERNEL_NUM_ARGS(CvObject* self) { return U32<&clGetKernelInfo>(self, kKernel, CL_KERNEL_NUM_ARGS); }
std::uint32_t get_CL_KERNEL_REFERENCE_COUNT(CvObject* self) {
  return U32<&clGetKernelInfo>(self, kKernel, CL_KERNEL_REFERENCE_COUNT);
}

// The OpenCL kernel is released first; after that, the program and context fields are cleared and
// their references given up.
void CLKernelDestructor(CvObject* self) {
  ReleaseHandle(self, kKernel, &clReleaseKernel);
  DropObjectField(self, kKernel, kKernelProgram);
  DropObjectField(self, kKernel, kKernelContext);
}

// ---- CLEventQRV ----------------------------------------------------------------------------

CvObject* get_CL_EVENT_COMMAND_QUEUE(CvObject* self) {
  // The event's queue comes back without an added OpenCL reference, so it is wrapped with its
  // retain and release functions, as with contexts.
  const auto h = Number<&clGetEventInfo, std::int64_t, 8>(self, kEvent, CL_EVENT_COMMAND_QUEUE);
  return WrapRetained(kQueue, As<cl_command_queue>(h), &clRetainCommandQueue, &clReleaseCommandQueue);
}
std::uint32_t get_CL_EVENT_COMMAND_TYPE(CvObject* self) { return U32<&clGetEventInfo>(self, kEvent, CL_EVENT_COMMAND_TYPE); }
std::uint32_t get_CL_EVENT_REFERENCE_COUNT(CvObject* self) {
  return U32<&clGetEventInfo>(self, kEvent, CL_EVENT_REFERENCE_COUNT);
}
// The status is a 4-byte cl_int read as int32 and widened, so negative values, which mark abnormal
// termination, stay negative.
std::int64_t get_CL_EVENT_COMMAND_EXECUTION_STATUS(CvObject* self) {
  return Number<&clGetEventInfo, std::int32_t, 4>(self, kEvent, CL_EVENT_COMMAND_EXECUTION_STATUS);
}
// The profiling times are device counters in nanoseconds. OpenCL gives them only for queues made
// with CL_QUEUE_PROFILING_ENABLE and otherwise reports CL_PROFILING_INFO_NOT_AVAILABLE.
std::uint64_t get_CL_PROFILING_COMMAND_QUEUED(CvObject* self) {
  return U64<&clGetEventProfilingInfo>(self, kEvent, CL_PROFILING_COMMAND_QUEUED);
}
std::uint64_t get_CL_PROFILING_COMMAND_SUBMIT(CvObject* self) {
  return U64<&clGetEventProfilingInfo>(self, kEvent, CL_PROFILING_COMMAND_SUBMIT);
}
std::uint64_t get_CL_PROFILING_COMMAND_START(CvObject* self) {
  return U64<&clGetEventProfilingInfo>(self, kEvent, CL_PROFILING_COMMAND_START);
}
std::uint64_t get_CL_PROFILING_COMMAND_END(CvObject* self) {
  return U64<&clGetEventProfilingInfo>(self, kEvent, CL_PROFILING_COMMAND_END);
}

void CLEventDestructor(CvObject* self) { ReleaseHandle(self, kEvent, &clReleaseEvent); }

// ---- CLProgramQRV --------------------------------------------------------------------------

void ConstructorB(CvObject* self, CvObject* context, CvObject*, CvObject*, CvObject*) {
  SetError(self, &kProgram, -1);
  if (NoHandle(context, kContext)) RaiseException("NilObjectException", "Context is nil.");
}

void ConstructorS(CvObject* self, CvObject* context, CvString* line) {
  SetError(self, &kProgram, -1);
  if (NoHandle(context, kContext)) {
    RaiseException("NilObjectException", "Context is nil.");
    return;
  }
  std::size_t length = 0;
  // A null text leaves LastError at -1 and no program is created.
  const char* text = TextOf(line, &length);
  if (!text) return;
  cl_int err = 0;
  const char* strings[1] = {text};
  // The explicit length means OpenCL does not need a NUL at the end; a length of 0 makes it read
  // up to a NUL instead, as it would for an empty text.
  const std::size_t lengths[1] = {length};
  cl_program p = clCreateProgramWithSource(As<cl_context>(HandleOf(context, kContext)), 1, strings, lengths, &err);
  FreeText(text);
  SetError(self, &kProgram, err);
  // A failed create stores handle 0 after OpenCL's code has been recorded.
  HandleOf(self, kProgram) = ToInt(p);
}

void ConstructorA(CvObject* self, CvObject* context, CvObject*) {
  SetError(self, &kProgram, -1);
  if (NoHandle(context, kContext)) RaiseException("NilObjectException", "Context is nil.");
}

CvObject* get_CL_PROGRAM_BINARIES(CvObject* self) {
  SetError(self, &kProgram, -1);
  return NewArray(CV_ARRAY_STRING);
}

// Two queries: the first asks only for the byte size of the list, and the second fills a buffer of
// that size plus 16 zeroed bytes.
CvObject* get_CL_PROGRAM_BINARY_SIZES(CvObject* self) {
  CvObject* array = NewArray(CV_ARRAY_UINT64);
  SetError(self, &kProgram, -1);
  const auto p = As<cl_program>(SelfHandle(self, kProgram));
  std::size_t size = 0;
  cl_int err = clGetProgramInfo(p, CL_PROGRAM_BINARY_SIZES, 0, nullptr, &size);
  SetError(self, &kProgram, err);
  if (err != CL_SUCCESS) return array;
  // From here on, LastError is -4 until the second query replaces it, so an oversized answer or a
  // failed allocation ends with -4 and an empty array.
  SetError(self, &kProgram, -4);
  // This guards size + 16 against wrapping; without it, a size near SIZE_MAX would make calloc
  // allocate only a few bytes.
  if (size > SIZE_MAX - 16) return array;
  auto* sizes = static_cast<std::size_t*>(std::calloc(size + 16, 1));
  if (!sizes) return array;
  std::size_t got = 0;
  err = clGetProgramInfo(p, CL_PROGRAM_BINARY_SIZES, size + 16, sizes, &got);
  SetError(self, &kProgram, err);
  // The entry count is the number of bytes written divided by sizeof(size_t), capped at the
  // buffer. For example, two devices on a 64-bit build give size 16, a 32-byte buffer, got 16, and
  // therefore 2 entries.
  if (err == CL_SUCCESS)
    for (std::size_t i = 0; i < std::min(got, size + 16) / sizeof(std::size_t); ++i)
      InsertUInt64(array, static_cast<std::int64_t>(i), sizes[i]);
  std::free(sizes);
  return array;
}

CvObject* get_CL_PROGRAM_DEVICES(CvObject* self) {
  return HandleArray<&clGetProgramInfo>(self, kProgram, CL_PROGRAM_DEVICES, kDevice);
}
CvString* get_CL_PROGRAM_SOURCE(CvObject* self) { return Text<&clGetProgramInfo>(self, kProgram, CL_PROGRAM_SOURCE); }
CvObject* get_CL_PROGRAM_CONTEXT(CvObject* self) {
  const auto h = Number<&clGetProgramInfo, std::int64_t, 8>(self, kProgram, CL_PROGRAM_CONTEXT);
  return WrapRetained(kContext, As<cl_context>(h), &clRetainContext, &clReleaseContext);
}
std::uint32_t get_CL_PROGRAM_NUM_DEVICES(CvObject* self) {
  return U32<&clGetProgramInfo>(self, kProgram, CL_PROGRAM_NUM_DEVICES);
}
std::uint32_t get_CL_PROGRAM_REFERENCE_COUNT(CvObject* self) {
  return U32<&clGetProgramInfo>(self, kProgram, CL_PROGRAM_REFERENCE_COUNT);
}

namespace {
// A null options text returns with LastError -1. Passing no callback makes clBuildProgram return
// only once the build has finished.
void Build(CvObject* self, cl_uint n, const cl_device_id* devices, CvString* options) {
  SetError(self, &kProgram, -1);
  std::size_t length = 0;
  const char* text = TextOf(options, &length);
  if (!text) return;
  SetError(self, &kProgram,
           clBuildProgram(As<cl_program>(SelfHandle(self, kProgram)), n, devices, text, nullptr, nullptr));
  FreeText(text);
}
}  // namespace

// Builds for the one device given, using the address of the local handle with count 1.
void BuildProgram3s(CvObject* self, CvObject* device, CvString* options) {
  cl_device_id d = As<cl_device_id>(HandleArg(device, kDevice));
  Build(self, 1, &d, options);
}
// Builds for the listed devices; l keeps the raw handles alive for the call.
void BuildProgram3(CvObject* self, CvObject* devices, CvString* options) {
  HandleList l;
  FillHandleList(l, devices, kDevice);
  Build(self, l.Count(), reinterpret_cast<const cl_device_id*>(l.Data()), options);
}
// A device count of 0 with a null list makes OpenCL build for every device associated with the
// program.
void BuildProgram2(CvObject* self, CvString* options) { Build(self, 0, nullptr, options); }

// A failed query returns -99, which is none of OpenCL's build statuses. Callers can thus tell a
// failed query from CL_BUILD_NONE (0), the value status starts with.
std::int64_t GetProgramBuildStatus(CvObject* self, CvObject* device) {
  SetError(self, &kProgram, -1);
  cl_build_status status = 0;
  const cl_int err = clGetProgramBuildInfo(As<cl_program>(SelfHandle(self, kProgram)),
                                           As<cl_device_id>(HandleArg(device, kDevice)), CL_PROGRAM_BUILD_STATUS,
                                           sizeof status, &status, nullptr);
  SetError(self, &kProgram, err);
  return err == CL_SUCCESS ? status : -99;
}

// The lambda binds the program, device and param, so TextQuery can call it with its own buffer
// sizes. The result is read as ASCII.
CvString* GetProgramBuildInfoString(CvObject* self, CvObject* device, cl_program_build_info param) {
  const auto p = As<cl_program>(SelfHandle(self, kProgram));
  const auto d = As<cl_device_id>(HandleArg(device, kDevice));
  return TextQuery(
      self, &kProgram,
      [&](std::size_t n, void* buf, std::size_t* got) { return clGetProgramBuildInfo(p, d, param, n, buf, got); },
      CV_ENCODING_ASCII);
}
CvString* GetProgramBuildOptions(CvObject* self, CvObject* device) {
  return GetProgramBuildInfoString(self, device, CL_PROGRAM_BUILD_OPTIONS);
}
CvString* GetProgramBuildLog(CvObject* self, CvObject* device) {
  return GetProgramBuildInfoString(self, device, CL_PROGRAM_BUILD_LOG);
}

CvObject* CreateKernelsInProgram(CvObject* self, std::int64_t maxKernels) {
  CvObject* array = NewArray(CV_ARRAY_OBJECT);
  SetError(self, &kProgram, -1);
  // The capacity is at least 10 and at most UINT32_MAX, so the cast to cl_uint cannot wrap. For
  // example, maxKernels 3 gives 10, 0 gives 10 and 50 gives 50. OpenCL refuses with
  // CL_INVALID_VALUE when the program has more kernels than this, and the array then stays empty.
  const std::int64_t capacity = std::min<std::int64_t>(maxKernels > 9 ? maxKernels : 10, UINT32_MAX);
  auto* kernels = static_cast<cl_kernel*>(std::calloc(static_cast<std::size_t>(capacity), sizeof(cl_kernel)));
  if (!kernels) return array;
  cl_uint count = 0;
  const cl_int err = clCreateKernelsInProgram(As<cl_program>(SelfHandle(self, kProgram)),
                                              static_cast<cl_uint>(capacity), kernels, &count);
  SetError(self, &kProgram, err);
  if (err == CL_SUCCESS) {
    // Each kernel handle OpenCL creates goes to a new kernel wrapper. A nil wrapper is still
    // inserted, so positions follow OpenCL's order.
    for (cl_uint i = 0; i < count; ++i) {
      CvObject* k = Wrap(kKernel, kernels[i]);
      if (!k && kernels[i]) clReleaseKernel(kernels[i]);  // no wrapper to own it
      InsertObject(array, i, k);
      DropRef(k);
    }
  }
  std::free(kernels);
  return array;
}

void CLProgramDestructor(CvObject* self) { ReleaseHandle(self, kProgram, &clReleaseProgram); }

// ---- CLCommandQueueQRV ---------------------------------------------------------------------

namespace {
cl_command_queue Queue(CvObject* self) { return As<cl_command_queue>(SelfHandle(self, kQueue)); }

// Steps of both forms up to the handle check; false when the member ends there.
bool Begin(CvObject* self, CvObject** outEvent, bool waitForm) {
  // Both forms record -1 first; only the wait form clears the caller's event. A queue wrapper
  // without a handle ends the member silently, with -1 left in LastError.
  SetError(self, &kQueue, -1);
  if (waitForm) ResetEvent(outEvent);
  return Queue(self) != nullptr;
}

// A nil block raises with the caller's message and returns false; callers stop at the first false.
bool BlockGiven(CvObject* block, const char* message) {
  if (block) return true;
  RaiseException("NilObjectException", message);
  return false;
}

// The steps run in a fixed order: record -1, clear the event (wait form only), raise for a nil
// block, stop on a missing queue, check the block's size, and only then enqueue. Only the wait
// form asks OpenCL for an event.
void Transfer(bool write, CvObject* self, CvObject* buffer, bool blocking, std::int64_t offset, std::int64_t size,
              CvObject* mem, CvObject* waitList, CvObject** outEvent, bool waitForm) {
  SetError(self, &kQueue, -1);
  if (waitForm) ResetEvent(outEvent);
  if (!BlockGiven(mem, "memoryblock is nil")) return;
  if (!Queue(self)) return;
  // offset is a position in the OpenCL buffer, while the host side always starts at the block's
  // first byte. Only size is therefore compared with the block. For example, 16 bytes at buffer
  // offset 4096 need a block of at least 16 bytes.
  if (!BlockHolds(self, kQueue, mem, offset, size)) return;
  HandleList l;
  FillHandleList(l, waitList, kEvent);
  cl_event e = nullptr;
  const auto b = As<cl_mem>(HandleArg(buffer, kMem));
  const cl_bool block = blocking ? CL_TRUE : CL_FALSE;
  const auto off = static_cast<std::size_t>(offset), n = static_cast<std::size_t>(size);
  cl_event* ev = waitForm ? &e : nullptr;
  const cl_int err = write ? clEnqueueWriteBuffer(Queue(self), b, block, off, n, BlockPtr(mem), l.Count(), WaitList(l), ev)
                           : clEnqueueReadBuffer(Queue(self), b, block, off, n, BlockPtr(mem), l.Count(), WaitList(l), ev);
  SetError(self, &kQueue, err);
  DeliverEvent(outEvent, e);
}
}  // namespace

void QueueConstructor(CvObject* self, CvObject* context, CvObject* device, std::int64_t flags) {
  SetError(self, &kQueue, -1);
  // A nil or handle-less context or device raises before OpenCL is called, with LastError left at
  // -1.
  if (NoHandle(context, kContext)) {
    RaiseException("NilObjectException", "context is nil");
    return;
  }
  if (NoHandle(device, kDevice)) {
    RaiseException("NilObjectException", "device is nil");
    return;
  }
  cl_int err = 0;
  cl_command_queue q = clCreateCommandQueue(As<cl_context>(HandleOf(context, kContext)),
                                            As<cl_device_id>(HandleOf(device, kDevice)),
                                            static_cast<cl_command_queue_properties>(flags), &err);
  SetError(self, &kQueue, err);
  HandleOf(self, kQueue) = ToInt(q);
}

std::uint32_t get_CL_QUEUE_PROPERTIES(CvObject* self) {
  // OpenCL stores the properties as a 64-bit bitfield; the getter narrows it to 32 bits for the
  // caller.
  return static_cast<std::uint32_t>(U64<&clGetCommandQueueInfo>(self, kQueue, CL_QUEUE_PROPERTIES));
}
std::uint32_t get_CL_QUEUE_REFERENCE_COUNT(CvObject* self) {
  return U32<&clGetCommandQueueInfo>(self, kQueue, CL_QUEUE_REFERENCE_COUNT);
}
CvObject* get_CL_QUEUE_CONTEXT(CvObject* self) {
  const auto h = Number<&clGetCommandQueueInfo, std::int64_t, 8>(self, kQueue, CL_QUEUE_CONTEXT);
  return WrapRetained(kContext, As<cl_context>(h), &clRetainContext, &clReleaseContext);
}
CvObject* get_CL_QUEUE_DEVICE(CvObject* self) {
  const auto h = Number<&clGetCommandQueueInfo, std::int64_t, 8>(self, kQueue, CL_QUEUE_DEVICE);
  return Wrap(kDevice, As<void*>(h));
}

// The event that OpenCL returns is handed to the caller only through DeliverEvent, which releases
// it when no outEvent was given.
void EnqueueTaskE(CvObject* self, CvObject* kernel, CvObject* waitList, CvObject** outEvent) {
  if (!Begin(self, outEvent, true)) return;
  HandleList l;
  FillHandleList(l, waitList, kEvent);
  cl_event e = nullptr;
  SetError(self, &kQueue,
           clEnqueueTask(Queue(self), As<cl_kernel>(HandleArg(kernel, kKernel)), l.Count(), WaitList(l), &e));
  DeliverEvent(outEvent, e);
}
void EnqueueTask(CvObject* self, CvObject* kernel) {
  // The plain form neither touches an event nor waits on a list; it passes count 0 with null
  // pointers.
  if (!Begin(self, nullptr, false)) return;
  SetError(self, &kQueue, clEnqueueTask(Queue(self), As<cl_kernel>(HandleArg(kernel, kKernel)), 0, nullptr, nullptr));
}

void EnqueueBarrier(CvObject* self) {
  SetError(self, &kQueue, -1);
  // clEnqueueBarrier is tested as a function address, so a runtime that lacks it leaves LastError
  // at -1 instead of calling through null.
  if (Queue(self) && clEnqueueBarrier) SetError(self, &kQueue, clEnqueueBarrier(Queue(self)));
}

void EnqueueMarker(CvObject* self, CvObject** outEvent) {
  // As with the barrier, a missing clEnqueueMarker ends the call with -1 after the caller's event
  // has been cleared.
  if (!Begin(self, outEvent, true) || !clEnqueueMarker) return;
  cl_event e = nullptr;
  SetError(self, &kQueue, clEnqueueMarker(Queue(self), &e));
  DeliverEvent(outEvent, e);
}

void EnqueueWaitForEvents(CvObject* self, CvObject* waitList) {
  SetError(self, &kQueue, -1);
  // A missing clEnqueueWaitForEvents ends the call with LastError at -1.
  if (!clEnqueueWaitForEvents) return;
  HandleList l;
  FillHandleList(l, waitList, kEvent);
  SetError(self, &kQueue,
           clEnqueueWaitForEvents(Queue(self), l.Count(), reinterpret_cast<const cl_event*>(l.Data())));
}

void EnqueueCopyBufferE(CvObject* self, CvObject* source, CvObject* dest, std::int64_t sourceOffset,
                        std::int64_t destOffset, std::int64_t size, CvObject* waitList, CvObject** outEvent) {
  if (!Begin(self, outEvent, true)) return;
  HandleList l;
  FillHandleList(l, waitList, kEvent);
  cl_event e = nullptr;
  // Offsets and size go to OpenCL as size_t; OpenCL checks them against both buffers and reports
  // any overrun as an error code.
  SetError(self, &kQueue,
           clEnqueueCopyBuffer(Queue(self), As<cl_mem>(HandleArg(source, kMem)), As<cl_mem>(HandleArg(dest, kMem)),
                               static_cast<std::size_t>(sourceOffset), static_cast<std::size_t>(destOffset),
                               static_cast<std::size_t>(size), l.Count(), WaitList(l), &e));
  DeliverEvent(outEvent, e);
}
void EnqueueCopyBuffer(CvObject* self, CvObject* source, CvObject* dest, std::int64_t sourceOffset,
                       std::int64_t destOffset, std::int64_t size) {
  if (!Begin(self, nullptr, false)) return;
  SetError(self, &kQueue,
           clEnqueueCopyBuffer(Queue(self), As<cl_mem>(HandleArg(source, kMem)), As<cl_mem>(HandleArg(dest, kMem)),
                               static_cast<std::size_t>(sourceOffset), static_cast<std::size_t>(destOffset),
                               static_cast<std::size_t>(size), 0, nullptr, nullptr));
}

void EnqueueNDRangeKernelE(CvObject* self, CvObject* kernel, std::int64_t global, std::int64_t local,
                           CvObject* waitList, CvObject** outEvent) {
  if (!Begin(self, outEvent, true)) return;
  HandleList l;
  FillHandleList(l, waitList, kEvent);
  // The range has one dimension with no global offset. OpenCL splits g work items into groups of
  // lo, so g must be a multiple of lo; for example, 1024 and 64 give 16 groups.
  const auto g = static_cast<std::size_t>(global), lo = static_cast<std::size_t>(local);
  cl_event e = nullptr;
  SetError(self, &kQueue,
           clEnqueueNDRangeKernel(Queue(self), As<cl_kernel>(HandleArg(kernel, kKernel)), 1, nullptr, &g, &lo,
                                  l.Count(), WaitList(l), &e));
  DeliverEvent(outEvent, e);
}
void EnqueueNDRangeKernel(CvObject* self, CvObject* kernel, std::int64_t global, std::int64_t local) {
  if (!Begin(self, nullptr, false)) return;
  const auto g = static_cast<std::size_t>(global), lo = static_cast<std::size_t>(local);
  SetError(self, &kQueue,
           clEnqueueNDRangeKernel(Queue(self), As<cl_kernel>(HandleArg(kernel, kKernel)), 1, nullptr, &g, &lo, 0,
                                  nullptr, nullptr));
}

// The wait form passes the caller's blocking flag, wait list and outEvent through to Transfer.
void EnqueueReadBufferE(CvObject* self, CvObject* buffer, bool blocking, std::int64_t offset, std::int64_t size,
                        CvObject* mem, CvObject* waitList, CvObject** outEvent) {
  Transfer(false, self, buffer, blocking, offset, size, mem, waitList, outEvent, true);
}
void EnqueueReadBuffer(CvObject* self, CvObject* buffer, std::int64_t offset, std::int64_t size, CvObject* mem) {
  // The plain form always blocks and uses neither a wait list nor an event, so the block is read
  // or written before the call returns.
  Transfer(false, self, buffer, true, offset, size, mem, nullptr, nullptr, false);
}
void EnqueueWriteBufferE(CvObject* self, CvObject* buffer, bool blocking, std::int64_t offset, std::int64_t size,
                         CvObject* mem, CvObject* waitList, CvObject** outEvent) {
  Transfer(true, self, buffer, blocking, offset, size, mem, waitList, outEvent, true);
}
void EnqueueWriteBuffer(CvObject* self, CvObject* buffer, std::int64_t offset, std::int64_t size, CvObject* mem) {
  Transfer(true, self, buffer, true, offset, size, mem, nullptr, nullptr, false);
}

// Flush submits the queued commands without waiting; Finish returns only after every queued
// command has completed.
void Flush(CvObject* self) {
  SetError(self, &kQueue, -1);
  if (Queue(self)) SetError(self, &kQueue, clFlush(Queue(self)));
}
void Finish(CvObject* self) {
  SetError(self, &kQueue, -1);
  if (Queue(self)) SetError(self, &kQueue, clFinish(Queue(self)));
}

// Members whose bodies come later: they follow the form steps and the nil checks and then
// fail the OpenCL way (both LastErrors -1, the default result).
void EnqueueNativeKernelE(CvObject* self, void*, CvObject* args, std::int64_t, std::int64_t, CvObject* memList,
                          CvObject* locations, CvObject*, CvObject** outEvent) {
  // The nil checks run in order: args, then memList, then locations. The first nil raises with its
  // own message, and the later blocks are not checked.
  SetError(self, &kQueue, -1);
  ResetEvent(outEvent);
  if (BlockGiven(args, "args memoryblock is nil") && BlockGiven(memList, "mem_list memoryblock is nil"))
    BlockGiven(locations, "args_mem_loc memoryblock is nil");
}
void EnqueueNativeKernel(CvObject* self, void*, CvObject* args, std::int64_t, std::int64_t, CvObject* memList,
                         CvObject* locations) {
  // The plain form passes a nil outEvent, which ResetEvent leaves alone.
  EnqueueNativeKernelE(self, nullptr, args, 0, 0, memList, locations, nullptr, nullptr);
}
void EnqueueWritePicture(CvObject* self, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*) {
  SetError(self, &kQueue, -1);
}
void EnqueueReadPicture(CvObject* self, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*) {
  SetError(self, &kQueue, -1);
}
CvObject* EnqueueMapImageE(CvObject* self, CvObject*, bool, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                           std::int64_t, std::int64_t, std::int64_t, std::int64_t* rowPitch, std::int64_t* slicePitch,
                           CvObject*, CvObject** outEvent) {
  SetError(self, &kQueue, -1);
  ResetEvent(outEvent);
  // The pitch outputs are zeroed, so callers never read values left over from an earlier call.
  if (rowPitch) *rowPitch = 0;
  if (slicePitch) *slicePitch = 0;
  return nullptr;
}
CvObject* EnqueueMapImage(CvObject* self, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                          std::int64_t, std::int64_t, std::int64_t, std::int64_t* rowPitch, std::int64_t* slicePitch) {
  return EnqueueMapImageE(self, nullptr, true, 0, 0, 0, 0, 0, 0, 0, rowPitch, slicePitch, nullptr, nullptr);
}
CvObject* EnqueueMapBufferE(CvObject* self, CvObject*, bool, std::int64_t, std::int64_t, std::int64_t, CvObject*,
                            CvObject** outEvent) {
  SetError(self, &kQueue, -1);
  ResetEvent(outEvent);
  return nullptr;
}
CvObject* EnqueueMapBuffer(CvObject* self, CvObject*, std::int64_t, std::int64_t, std::int64_t) {
  SetError(self, &kQueue, -1);
  return nullptr;
}
void EnqueueUnmapMemObjectE(CvObject* self, CvObject*, CvObject* mem, CvObject*, CvObject** outEvent) {
  SetError(self, &kQueue, -1);
  ResetEvent(outEvent);
  BlockGiven(mem, "memoryblock is nil");
}
void EnqueueUnmapMemObject(CvObject* self, CvObject*, CvObject* mem) {
  SetError(self, &kQueue, -1);
  BlockGiven(mem, "memoryblock is nil");
}
void EnqueueWriteImageE(CvObject* self, CvObject*, bool, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                        std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject* mem, CvObject*,
                        CvObject** outEvent) {
  SetError(self, &kQueue, -1);
  ResetEvent(outEvent);
  BlockGiven(mem, "memoryblock is nil");
}
void EnqueueWriteImage(CvObject* self, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                       std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject* mem) {
  SetError(self, &kQueue, -1);
  BlockGiven(mem, "memoryblock is nil");
}
void EnqueueReadImageE(CvObject* self, CvObject* image, bool blocking, std::int64_t ox, std::int64_t oy,
                       std::int64_t oz, std::int64_t w, std::int64_t h, std::int64_t d, std::int64_t rowPitch,
                       std::int64_t slicePitch, CvObject* mem, CvObject* waitList, CvObject** outEvent) {
  EnqueueWriteImageE(self, image, blocking, ox, oy, oz, w, h, d, rowPitch, slicePitch, mem, waitList, outEvent);
}
void EnqueueReadImage(CvObject* self, CvObject* image, std::int64_t ox, std::int64_t oy, std::int64_t oz,
                      std::int64_t w, std::int64_t h, std::int64_t d, std::int64_t rowPitch, std::int64_t slicePitch,
                      CvObject* mem) {
  EnqueueWriteImage(self, image, ox, oy, oz, w, h, d, rowPitch, slicePitch, mem);
}
void EnqueueCopyBufferToImageE(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t,
                               std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*, CvObject** outEvent) {
  SetError(self, &kQueue, -1);
  ResetEvent(outEvent);
}
void EnqueueCopyBufferToImage(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t,
                              std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
  SetError(self, &kQueue, -1);
}
void EnqueueCopyImageToBufferE(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t,
                               std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*, CvObject** outEvent) {
  SetError(self, &kQueue, -1);
  ResetEvent(outEvent);
}
void EnqueueCopyImageToBuffer(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t,
                              std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
  SetError(self, &kQueue, -1);
}
void EnqueueCopyImageE(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                       std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*,
                       CvObject** outEvent) {
  SetError(self, &kQueue, -1);
  ResetEvent(outEvent);
}
void EnqueueCopyImage(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                      std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
  SetError(self, &kQueue, -1);
}

// Releases the OpenCL queue once and leaves the handle 0.
void CLCommandQueueDestructor(CvObject* self) { ReleaseHandle(self, kQueue, &clReleaseCommandQueue); }

}  // namespace qrv
