/*
 * Declares the functions behind the registered members of the OpenCLQRV module and of the
 * platform, device, context, sampler, memory, kernel, event, program and command-queue classes,
 * with self first for class members. QRV_DEVICE_LIST is an X-macro: each entry gives a reader
 * kind, the getter's return type and the clGetDeviceInfo parameter. This header expands it into
 * declarations, and Devices.cpp expands the same list into definitions, so both stay in step.
 * Getters named get_ followed by an OpenCL constant read that one info parameter. Most enqueue
 * calls come in pairs, and the E form adds a wait list and an outEvent out-parameter.
 */
#pragma once
// The functions that implement the registered members (self first for class members).
#include "opencl-plugin/QRVOpenCL.h"

namespace qrv {

// ---- Module OpenCLQRV
std::int64_t GLastError();
CvString* GLastErrorString();
// Takes a code of the same 64-bit kind that SetError stores in gLastError and in each object's
// LastError field.
const char* ErrorMessage(std::int64_t code);
void* GetExtensionFunctionAddress(CvString* name);
bool isAvailable();
CvObject* GetPlatformIDs();
std::int64_t GetPlatformCount();
void UnloadCompiler();
// The module-level device queries take only the type mask, while the platform forms below also
// take the platform object.
CvObject* GetDeviceIDs(std::int64_t types);
std::int64_t GetDeviceCount(std::int64_t types);
void WaitForEvents(CvObject* events);
CvObject* GetPictureImageFormat(CvObject* pic, std::int64_t* rowPitch);

// ---- CLPlatformQRV
CvString* get_CL_PLATFORM_PROFILE(CvObject* self);
CvString* get_CL_PLATFORM_VERSION(CvObject* self);
CvString* get_CL_PLATFORM_NAME(CvObject* self);
CvString* get_CL_PLATFORM_VENDOR(CvObject* self);
CvString* get_CL_PLATFORM_EXTENSIONS(CvObject* self);
// PlatformDevices and PlatformDeviceCount forward self to DeviceArray and DeviceCount. Codes are
// therefore stored in this platform's LastError field as well as in gLastError. types is cast to
// cl_device_type as a bit mask.
CvObject* PlatformDevices(CvObject* self, std::int64_t types);
std::int64_t PlatformDeviceCount(CvObject* self, std::int64_t types);
// Its body in Devices.cpp is empty, so destroying a platform object releases nothing.
void CLPlatformIDDestructor(CvObject* self);

// ---- CLDeviceQRV
#define QRV_DEVICE_LIST(X)                                        \
  X(U32, std::uint32_t, CL_DEVICE_ADDRESS_BITS)                   \
  X(Flag, bool, CL_DEVICE_AVAILABLE)                              \
  X(Flag, bool, CL_DEVICE_COMPILER_AVAILABLE)                     \
  X(Flag, bool, CL_DEVICE_ENDIAN_LITTLE)                          \
  X(Flag, bool, CL_DEVICE_ERROR_CORRECTION_SUPPORT)               \
  X(U64, std::uint64_t, CL_DEVICE_GLOBAL_MEM_CACHE_SIZE)          \
  X(Text, CvString*, CL_DEVICE_EXTENSIONS)                        \
  X(Text, CvString*, CL_DEVICE_NAME)                              \
  X(Text, CvString*, CL_DEVICE_PROFILE)                           \
  X(Text, CvString*, CL_DEVICE_VENDOR)                            \
  X(Text, CvString*, CL_DEVICE_VERSION)                           \
  X(Text, CvString*, CL_DRIVER_VERSION)                           \
  X(U32, std::uint32_t, CL_DEVICE_VENDOR_ID)                      \
  X(Flag, bool, CL_DEVICE_IMAGE_SUPPORT)                          \
  X(U64, std::uint64_t, CL_DEVICE_TYPE)                           \
  X(U32, std::uint32_t, CL_DEVICE_MAX_CLOCK_FREQUENCY)            \
  X(U32, std::uint32_t, CL_DEVICE_MAX_COMPUTE_UNITS)              \
  X(U32, std::uint32_t, CL_DEVICE_MAX_CONSTANT_ARGS)              \
  X(U32, std::uint32_t, CL_DEVICE_MAX_READ_IMAGE_ARGS)            \
  X(U32, std::uint32_t, CL_DEVICE_MAX_SAMPLERS)                   \
  X(U32, std::uint32_t, CL_DEVICE_GLOBAL_MEM_CACHELINE_SIZE)      \
  X(U32, std::uint32_t, CL_DEVICE_PREFERRED_VECTOR_WIDTH_CHAR)    \
  X(U32, std::uint32_t, CL_DEVICE_PREFERRED_VECTOR_WIDTH_SHORT)   \
  X(U32, std::uint32_t, CL_DEVICE_PREFERRED_VECTOR_WIDTH_INT)     \
  X(U32, std::uint32_t, CL_DEVICE_PREFERRED_VECTOR_WIDTH_LONG)    \
  X(U32, std::uint32_t, CL_DEVICE_PREFERRED_VECTOR_WIDTH_FLOAT)   \
  X(U32, std::uint32_t, CL_DEVICE_PREFERRED_VECTOR_WIDTH_DOUBLE)  \
  X(Low32, std::uint32_t, CL_DEVICE_IMAGE2D_MAX_HEIGHT)           \
  X(Low32, std::uint32_t, CL_DEVICE_IMAGE2D_MAX_WIDTH)            \
  X(Low32, std::uint32_t, CL_DEVICE_IMAGE3D_MAX_DEPTH)            \
  X(Low32, std::uint32_t, CL_DEVICE_IMAGE3D_MAX_WIDTH)            \
  X(Low32, std::uint32_t, CL_DEVICE_IMAGE3D_MAX_HEIGHT)           \
  X(Low32, std::uint32_t, CL_DEVICE_MAX_PARAMETER_SIZE)           \
  X(Low32, std::uint32_t, CL_DEVICE_MAX_WORK_GROUP_SIZE)          \
  X(Low32, std::uint32_t, CL_DEVICE_PROFILING_TIMER_RESOLUTION)   \
  X(U32, std::uint32_t, CL_DEVICE_LOCAL_MEM_TYPE)                 \
  X(U64, std::uint64_t, CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE)       \
  X(U64, std::uint64_t, CL_DEVICE_MAX_MEM_ALLOC_SIZE)             \
  X(U32, std::uint32_t, CL_DEVICE_MEM_BASE_ADDR_ALIGN)            \
  X(U32, std::uint32_t, CL_DEVICE_MIN_DATA_TYPE_ALIGN_SIZE)       \
  X(U32, std::uint32_t, CL_DEVICE_GLOBAL_MEM_CACHE_TYPE)          \
  X(U64, std::uint64_t, CL_DEVICE_GLOBAL_MEM_SIZE)                \
  X(U64, std::uint64_t, CL_DEVICE_LOCAL_MEM_SIZE)                 \
  X(U64, std::uint64_t, CL_DEVICE_EXECUTION_CAPABILITIES)         \
  X(U64, std::uint64_t, CL_DEVICE_SINGLE_FP_CONFIG)               \
  X(U64, std::uint64_t, CL_DEVICE_QUEUE_PROPERTIES)               \
  X(U32, std::uint32_t, CL_DEVICE_MAX_WRITE_IMAGE_ARGS)           \
  X(U32, std::uint32_t, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS)

// Each list entry becomes one declaration whose return type is the entry's second field. To add a
// property, add one list line; the first field must name a reader that Query.h provides for
// clGetDeviceInfo.
#define QRV_DEVICE_DECL(kind, type, param) type get_##param(CvObject* self);
QRV_DEVICE_LIST(QRV_DEVICE_DECL)
#undef QRV_DEVICE_DECL
CvObject* get_CL_DEVICE_PLATFORM(CvObject* self);
// Its body in Devices.cpp is empty; device handles are wrapped without being retained, so there is
// nothing to release.
void CLDeviceIDDestructor(CvObject* self);

// ---- Contexts, samplers, memory objects, kernels, events, programs, command queues
CvObject* GetSupportedImageFormats(CvObject* self, std::uint64_t flags, std::uint32_t type);
// Reference-count getters across these classes return the OpenCL count as an unsigned 32-bit
// value.
std::uint32_t get_CL_CONTEXT_REFERENCE_COUNT(CvObject* self);
// Context constructors come in three families: Constructor4/3 take a devices array,
// ConstructorS4/S3 a single device, and ConstructorD3/D2 a device type. The four-argument and D3
// forms also take a platform, and every form ends with mode.
void Constructor4(CvObject* self, CvObject* platform, CvObject* devices, std::int64_t mode);
void Constructor3(CvObject* self, CvObject* devices, std::int64_t mode);
void ConstructorS4(CvObject* self, CvObject* platform, CvObject* device, std::int64_t mode);
void ConstructorS3(CvObject* self, CvObject* device, std::int64_t mode);
void ConstructorD3(CvObject* self, CvObject* platform, std::int64_t type, std::int64_t mode);
void ConstructorD2(CvObject* self, std::int64_t type, std::int64_t mode);
CvObject* get_CL_CONTEXT_DEVICES(CvObject* self);
void CLContextDestructor(CvObject* self);
// Builds a sampler on context from the normalized-coordinates flag and the addressing and filter
// modes, given as unsigned 32-bit values.
void ConstructorSampler(CvObject* self, CvObject* context, bool normalized, std::uint32_t addressing, std::uint32_t filter);
std::uint32_t get_CL_SAMPLER_REFERENCE_COUNT(CvObject* self);
std::uint32_t get_CL_SAMPLER_ADDRESSING_MODE(CvObject* self);
std::uint32_t get_CL_SAMPLER_FILTER_MODE(CvObject* self);
bool get_CL_SAMPLER_NORMALIZED_COORDS(CvObject* self);
CvObject* get_CL_SAMPLER_CONTEXT(CvObject* self);
void CLSamplerDestructor(CvObject* self);
// The 3D form takes three more 64-bit arguments than the 2D form below. Both take flags, two
// object arguments and the context.
void ConstructorImage3D(CvObject* self, CvObject* context, std::uint64_t, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*);
void ConstructorImage2D(CvObject* self, CvObject* context, std::uint64_t, CvObject*, std::int64_t, std::int64_t, std::int64_t, CvObject*);
// flags is a 64-bit mask; size is signed; hostPtr is passed as a host object rather than a raw
// pointer.
void ConstructorBuffer(CvObject* self, CvObject* context, std::uint64_t flags, std::int64_t size, CvObject* hostPtr);
std::uint32_t get_CL_MEM_TYPE(CvObject* self);
std::uint64_t get_CL_MEM_FLAGS(CvObject* self);
std::uint64_t get_CL_MEM_SIZE(CvObject* self);
std::uint32_t get_CL_MEM_REFERENCE_COUNT(CvObject* self);
CvObject* get_CL_MEM_CONTEXT(CvObject* self);
// The image getters return 64-bit sizes and pitches; get_CL_IMAGE_FORMAT returns an object.
std::uint64_t get_CL_IMAGE_ELEMENT_SIZE(CvObject* self);
std::uint64_t get_CL_IMAGE_ROW_PITCH(CvObject* self);
std::uint64_t get_CL_IMAGE_SLICE_PITCH(CvObject* self);
std::uint64_t get_CL_IMAGE_WIDTH(CvObject* self);
std::uint64_t get_CL_IMAGE_HEIGHT(CvObject* self);
std::uint64_t get_CL_IMAGE_DEPTH(CvObject* self);
CvObject* get_CL_IMAGE_FORMAT(CvObject* self);
void CLMemDestructor(CvObject* self);
// Creates a kernel from program by the kernel name given as a host string.
void KernelConstructor(CvObject* self, CvObject* program, CvString* name);
// There is one setter per argument value type: memory object, 32- and 64-bit integer, float and
// double. index selects the kernel argument in each.
void SetKernelArgMem(CvObject* self, std::int64_t index, CvObject* mem);
void SetKernelArgInt32(CvObject* self, std::int64_t index, std::int32_t value);
void SetKernelArgInt64(CvObject* self, std::int64_t index, std::int64_t value);
void SetKernelArgFloat(CvObject* self, std::int64_t index, float value);
void SetKernelArgDouble(CvObject* self, std::int64_t index, double value);
// The work-group and local-memory queries are per device, so each takes the device object beside
// self.
std::int64_t GetKernelWorkGroupSize(CvObject* self, CvObject* device);
std::uint64_t GetKernelLocalMemorySize(CvObject* self, CvObject* device);
// The three sizes come back through the x, y and z out-parameters.
void GetKernelCompileWorkGroupSize(CvObject* self, CvObject* device, std::int64_t* x, std::int64_t* y, std::int64_t* z);
CvString* get_CL_KERNEL_FUNCTION_NAME(CvObject* self);
std::uint32_t get_CL_KERNEL_NUM_ARGS(CvObject* self);
std::uint32_t get_CL_KERNEL_REFERENCE_COUNT(CvObject* self);
void CLKernelDestructor(CvObject* self);
// Event getters return the owning queue as an object. Command type and reference count are
// unsigned 32-bit values; execution status is signed 64-bit.
CvObject* get_CL_EVENT_COMMAND_QUEUE(CvObject* self);
std::uint32_t get_CL_EVENT_COMMAND_TYPE(CvObject* self);
std::uint32_t get_CL_EVENT_REFERENCE_COUNT(CvObject* self);
std::int64_t get_CL_EVENT_COMMAND_EXECUTION_STATUS(CvObject* self);
// The four profiling getters each return one 64-bit timestamp of the command's life: queued,
// submit, start and end.
std::uint64_t get_CL_PROFILING_COMMAND_QUEUED(CvObject* self);
std::uint64_t get_CL_PROFILING_COMMAND_SUBMIT(CvObject* self);
std::uint64_t get_CL_PROFILING_COMMAND_START(CvObject* self);
std::uint64_t get_CL_PROFILING_COMMAND_END(CvObject* self);
void CLEventDestructor(CvObject* self);
// Program constructors: ConstructorB takes three object arguments, ConstructorS a source line as a
// host string, and ConstructorA one object, each after the context.
void ConstructorB(CvObject* self, CvObject* context, CvObject*, CvObject*, CvObject*);
void ConstructorS(CvObject* self, CvObject* context, CvString* line);
void ConstructorA(CvObject* self, CvObject* context, CvObject*);
// Binaries, binary sizes and devices are returned as host objects, while the source comes back as
// a string.
CvObject* get_CL_PROGRAM_BINARIES(CvObject* self);
CvObject* get_CL_PROGRAM_BINARY_SIZES(CvObject* self);
CvObject* get_CL_PROGRAM_DEVICES(CvObject* self);
CvString* get_CL_PROGRAM_SOURCE(CvObject* self);
CvObject* get_CL_PROGRAM_CONTEXT(CvObject* self);
std::uint32_t get_CL_PROGRAM_NUM_DEVICES(CvObject* self);
std::uint32_t get_CL_PROGRAM_REFERENCE_COUNT(CvObject* self);
// Build variants: BuildProgram3s names one device, BuildProgram3 takes a devices array, and
// BuildProgram2 takes only the options string.
void BuildProgram3s(CvObject* self, CvObject* device, CvString* options);
void BuildProgram3(CvObject* self, CvObject* devices, CvString* options);
void BuildProgram2(CvObject* self, CvString* options);
std::int64_t GetProgramBuildStatus(CvObject* self, CvObject* device);
// Takes the raw cl_program_build_info selector. GetProgramBuildOptions and GetProgramBuildLog take
// only the device.
CvString* GetProgramBuildInfoString(CvObject* self, CvObject* device, cl_program_build_info param);
CvString* GetProgramBuildOptions(CvObject* self, CvObject* device);
CvString* GetProgramBuildLog(CvObject* self, CvObject* device);
// maxKernels is passed as a signed 64-bit count; the kernels come back as one host object.
CvObject* CreateKernelsInProgram(CvObject* self, std::int64_t maxKernels);
void CLProgramDestructor(CvObject* self);
// flags is signed 64-bit here, while get_CL_QUEUE_PROPERTIES returns an unsigned 32-bit value.
void QueueConstructor(CvObject* self, CvObject* context, CvObject* device, std::int64_t flags);
std::uint32_t get_CL_QUEUE_PROPERTIES(CvObject* self);
std::uint32_t get_CL_QUEUE_REFERENCE_COUNT(CvObject* self);
CvObject* get_CL_QUEUE_CONTEXT(CvObject* self);
CvObject* get_CL_QUEUE_DEVICE(CvObject* self);
// The task, copy-buffer and NDRange pairs differ only in the trailing waitList and outEvent of the
// E form.
void EnqueueTaskE(CvObject* self, CvObject* kernel, CvObject* waitList, CvObject** outEvent);
void EnqueueTask(CvObject* self, CvObject* kernel);
void EnqueueBarrier(CvObject* self);
// EnqueueMarker has no plain form; its event comes back only through outEvent.
void EnqueueMarker(CvObject* self, CvObject** outEvent);
void EnqueueWaitForEvents(CvObject* self, CvObject* waitList);
void EnqueueCopyBufferE(CvObject* self, CvObject* source, CvObject* dest, std::int64_t sourceOffset, std::int64_t destOffset, std::int64_t size, CvObject* waitList, CvObject** outEvent);
void EnqueueCopyBuffer(CvObject* self, CvObject* source, CvObject* dest, std::int64_t sourceOffset, std::int64_t destOffset, std::int64_t size);
// global and local are single 64-bit sizes, so only one dimension can be expressed through this
// signature.
void EnqueueNDRangeKernelE(CvObject* self, CvObject* kernel, std::int64_t global, std::int64_t local, CvObject* waitList, CvObject** outEvent);
void EnqueueNDRangeKernel(CvObject* self, CvObject* kernel, std::int64_t global, std::int64_t local);
// For buffer reads and writes, the E form also takes the blocking flag, while the plain form omits
// it along with waitList and outEvent. mem is the host-side memory object.
void EnqueueReadBufferE(CvObject* self, CvObject* buffer, bool blocking, std::int64_t offset, std::int64_t size, CvObject* mem, CvObject* waitList, CvObject** outEvent);
void EnqueueReadBuffer(CvObject* self, CvObject* buffer, std::int64_t offset, std::int64_t size, CvObject* mem);
void EnqueueWriteBufferE(CvObject* self, CvObject* buffer, bool blocking, std::int64_t offset, std::int64_t size, CvObject* mem, CvObject* waitList, CvObject** outEvent);
void EnqueueWriteBuffer(CvObject* self, CvObject* buffer, std::int64_t offset, std::int64_t size, CvObject* mem);
// Flush and Finish take only the queue.
void Flush(CvObject* self);
void Finish(CvObject* self);
// The native kernel takes a function pointer, an args object, two 64-bit values and the memList
// and locations objects. The E form adds one more object before outEvent.
void EnqueueNativeKernelE(CvObject* self, void*, CvObject* args, std::int64_t, std::int64_t, CvObject* memList, CvObject* locations, CvObject*, CvObject** outEvent);
void EnqueueNativeKernel(CvObject* self, void*, CvObject* args, std::int64_t, std::int64_t, CvObject* memList, CvObject* locations);
// The picture transfers take a picture object, four 64-bit values and a further object, and they
// have no E form.
void EnqueueWritePicture(CvObject* self, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*);
void EnqueueReadPicture(CvObject* self, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*);
// Both map calls return the mapped region as an object. The image map also reports rowPitch and
// slicePitch through out-parameters.
CvObject* EnqueueMapImageE(CvObject* self, CvObject*, bool, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t* rowPitch, std::int64_t* slicePitch, CvObject*, CvObject** outEvent);
CvObject* EnqueueMapImage(CvObject* self, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t* rowPitch, std::int64_t* slicePitch);
CvObject* EnqueueMapBufferE(CvObject* self, CvObject*, bool, std::int64_t, std::int64_t, std::int64_t, CvObject*, CvObject** outEvent);
CvObject* EnqueueMapBuffer(CvObject* self, CvObject*, std::int64_t, std::int64_t, std::int64_t);
// Unmapping takes the memory object to unmap and the mem object that its map call returned.
void EnqueueUnmapMemObjectE(CvObject* self, CvObject*, CvObject* mem, CvObject*, CvObject** outEvent);
void EnqueueUnmapMemObject(CvObject* self, CvObject*, CvObject* mem);
void EnqueueWriteImageE(CvObject* self, CvObject*, bool, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject* mem, CvObject*, CvObject** outEvent);
void EnqueueWriteImage(CvObject* self, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject* mem);
// Image reads take the origin (ox, oy, oz), the extent (w, h, d) and the host row and slice
// pitches. The E form adds blocking, waitList and outEvent.
void EnqueueReadImageE(CvObject* self, CvObject* image, bool blocking, std::int64_t ox, std::int64_t oy, std::int64_t oz, std::int64_t w, std::int64_t h, std::int64_t d, std::int64_t rowPitch, std::int64_t slicePitch, CvObject* mem, CvObject* waitList, CvObject** outEvent);
void EnqueueReadImage(CvObject* self, CvObject* image, std::int64_t ox, std::int64_t oy, std::int64_t oz, std::int64_t w, std::int64_t h, std::int64_t d, std::int64_t rowPitch, std::int64_t slicePitch, CvObject* mem);
// The buffer-to-image, image-to-buffer and image-to-image copies take source and destination
// objects and then 64-bit offsets and extents. The image-to-image copy takes two more values than
// the mixed copies.
void EnqueueCopyBufferToImageE(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*, CvObject** outEvent);
void EnqueueCopyBufferToImage(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t);
void EnqueueCopyImageToBufferE(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*, CvObject** outEvent);
void EnqueueCopyImageToBuffer(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t);
void EnqueueCopyImageE(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, CvObject*, CvObject** outEvent);
void EnqueueCopyImage(CvObject* self, CvObject*, CvObject*, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t);
// Destructors are declared for each wrapped class. Only the platform and device bodies, both
// empty, are in Devices.cpp.
void CLCommandQueueDestructor(CvObject* self);

}  // namespace qrv
