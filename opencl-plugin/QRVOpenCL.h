#pragma once
// Internal declarations of the OpenCL plug-in QRVOpenCL.
#include <CL/cl.h>

#include <cstddef>
#include <cstdint>

#include "framework/plugin/CalvenorPlugin.h"

// Entries that an OpenCL library may lack; each is tested before it is called.
#pragma weak clCreateImage2D
#pragma weak clCreateImage3D
#pragma weak clEnqueueBarrier
#pragma weak clEnqueueMarker
#pragma weak clEnqueueWaitForEvents
#pragma weak clGetExtensionFunctionAddress
#pragma weak clUnloadCompiler

namespace qrv {

// ---- Host functions (looked up through the resolver on first use, kept in statics) ----------
extern CvResolver gResolver;
extern double gHostVersion;

CvObject* NewObject(const char* className);
void AddRef(CvObject* o);
void DropRef(CvObject* o);
void DropString(CvString* s);
CvString* MakeString(const void* bytes, std::size_t length, std::uint32_t encoding);
// A NUL-terminated UTF-8 copy of s (null when the host cannot give one); free with FreeText.
const char* TextOf(CvString* s, std::size_t* length);
void FreeText(const char* text);
CvObject* NewArray(std::int32_t kind);
std::int64_t UBound(CvObject* array);
CvObject* ReadObject(CvObject* array, std::int64_t index);
void InsertObject(CvObject* array, std::int64_t index, CvObject* value);
void InsertUInt64(CvObject* array, std::int64_t index, std::uint64_t value);
void* BlockPtr(CvObject* block);
std::int64_t BlockSize(CvObject* block);  // -1 when unknown
bool LockPicture(CvObject* picture, CvPictureDescription* d);
void UnlockPicture(CvObject* picture, CvPictureDescription* d);
// Raises an exception of the framework class (RuntimeException when there is none) with the
// message and ErrorNumber 0; delivered when the member returns.
void RaiseException(const char* className, const char* message);

// ---- Classes and instance data ---------------------------------------------------------------
struct Cls {
  CvClassDefinition* def;
  std::size_t lastError;  // field positions within the instance data
  std::size_t handle;
};
extern const Cls kImageFormat, kPlatform, kDevice, kSampler, kMem, kKernel, kEvent, kProgram, kContext, kQueue;

std::int64_t& Field(CvObject* o, const Cls& c, std::size_t position);
inline std::int64_t& HandleOf(CvObject* o, const Cls& c) { return Field(o, c, c.handle); }
// The handle of an argument object; 0 for nil.
std::int64_t HandleArg(CvObject* o, const Cls& c);
template <class H>
H As(std::int64_t v) {
  return reinterpret_cast<H>(static_cast<std::intptr_t>(v));
}
template <class H>
std::int64_t ToInt(H h) {
  return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(h));
}

// ---- Error model -----------------------------------------------------------------------------
extern std::int64_t gLastError;
// The global LastError and, for a non-nil self, the object's own.
void SetError(CvObject* self, const Cls* c, std::int64_t code);

// A new wrapper of class c holding handle (Handle set, nothing else); nil for a zero handle or
// when no instance can be made.
CvObject* Wrap(const Cls& c, void* handle);
// The same for a reference-counted handle that the new wrapper does not own yet: it takes its
// own OpenCL reference, which its destructor gives back.
template <class H>
CvObject* WrapRetained(const Cls& c, H handle, cl_int (*retain)(H), cl_int (*release)(H)) {
  if (!handle || retain(handle) != CL_SUCCESS) return nullptr;
  CvObject* o = Wrap(c, handle);
  if (!o) release(handle);
  return o;
}

// Handle list of an array of objects of class c: 10 inline slots, a heap block above 10.
struct HandleList {
  void* inlineSlots[10] = {};
  void** heap = nullptr;
  std::int64_t count = 0;
  HandleList() = default;
  HandleList(const HandleList&) = delete;
  HandleList& operator=(const HandleList&) = delete;
  ~HandleList();
  void* const* Data() const { return heap ? heap : inlineSlots; }
  cl_uint Count() const { return static_cast<cl_uint>(count); }
};
void FillHandleList(HandleList& list, CvObject* array, const Cls& c);

// Inserts a new wrapper of class c for each of n handles into array (nil for a zero handle).
void InsertWrappers(CvObject* array, const Cls& c, void* const* handles, std::size_t n);

// The record tables.
extern CvClassDefinition* const kClassOrder[10];
extern CvModuleDefinition OpenCLModule;

// Module members shared with the classes.
CvObject* DeviceArray(CvObject* platform, std::int64_t types);
std::int64_t DeviceCount(CvObject* platform, std::int64_t types);

}  // namespace qrv
