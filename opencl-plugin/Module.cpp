// The module OpenCLQRV: LastError and its message, platforms, extension functions, the
// compiler, event waits and the image format of a picture.
#include <cstdlib>
#include <cstring>

#include "opencl-plugin/Members.h"

namespace qrv {

namespace {
// Messages of the codes 0 to -62, index -code.
const char* const kMessages[63] = {
    "success", "device not found", "device not available", "compiler not available",
    "mem object allocation failure", "out of resources", "out of host memory", "profiling info not available",
    "mem copy overlap", "image format mismatch", "image format not supported", "build program failure",
    "map failure", "unknown error", "unknown error", "unknown error", "unknown error", "unknown error",
    "unknown error", "unknown error", "unknown error", "unknown error", "unknown error", "unknown error",
    "unknown error", "unknown error", "unknown error", "unknown error", "unknown error", "unknown error",
    "invalid value", "invalid device type", "invalid platform", "invalid device", "invalid context",
    "invalid queue properties", "invalid command queue", "invalid host ptr", "invalid mem object",
    "invalid image format descriptor", "invalid image size", "invalid sampler", "invalid binary",
    "invalid build options", "invalid program", "invalid program executable", "invalid kernel name",
    "invalid kernel definition", "invalid kernel", "invalid arg index", "invalid arg value", "invalid arg size",
    "invalid kernel args", "invalid work dimension", "invalid work group size", "invalid work item size",
    "invalid global offset", "invalid event wait list", "invalid event", "invalid operation",
    "invalid gl object", "invalid buffer size", "invalid mip level",
};
}  // namespace

// Codes from 0 down to -62 index kMessages by their negation: -5 gives entry 5, "out of
// resources", and -30 gives "invalid value". Positive codes and codes below -62 fall through to
// "unknown error", so the array is never read out of range.
const char* ErrorMessage(std::int64_t code) {
  return code >= -62 && code <= 0 ? kMessages[-code] : "unknown error";
}

// Returns the module-wide value that SetError last wrote. It is not the LastError of any single
// object.
std::int64_t GLastError() { return gLastError; }

// The strlen length works because every kMessages entry is NUL-terminated, and the ASCII encoding
// fits because all entries are plain ASCII. A LastError left at -1 or -4 by the error model reads
// as "device not found" or "mem object allocation failure".
CvString* GLastErrorString() {
  const char* m = ErrorMessage(gLastError);
  return MakeString(m, std::strlen(m), CV_ENCODING_ASCII);
}

// clGetExtensionFunctionAddress is declared weak, so its address is null when the OpenCL library
// lacks it. Each refusal path returns null without touching LastError.
void* GetExtensionFunctionAddress(CvString* name) {
  if (!clGetExtensionFunctionAddress) return nullptr;
  if (!name) return nullptr;  // a nil name is refused, not handed to OpenCL
  std::size_t length = 0;
  const char* text = TextOf(name, &length);
  if (!text) return nullptr;
  // An empty name gives null without calling OpenCL. The text is freed afterwards in both cases,
  // because TextOf hands out a copy.
  void* address = length ? clGetExtensionFunctionAddress(text) : nullptr;
  FreeText(text);
  return address;
}

// Always reports the module as available; it does not probe the OpenCL library.
bool isAvailable() { return true; }

// Returns an array in every case, empty on any failure. LastError goes to -1 before the count
// query and then to that query's code. It is set to -4 before the allocation, and the second
// query's code replaces -4 only when that query runs.
CvObject* GetPlatformIDs() {
  CvObject* array = NewArray(CV_ARRAY_OBJECT);
  SetError(nullptr, nullptr, -1);
  cl_uint n = 0;
  cl_int err = clGetPlatformIDs(0, nullptr, &n);
  SetError(nullptr, nullptr, err);
  if (err != CL_SUCCESS) return array;
  SetError(nullptr, nullptr, -4);
  if (n == 0) return array;
  // One zeroed slot per reported platform. When calloc fails, the empty array is returned with
  // LastError still -4.
  auto* slots = static_cast<cl_platform_id*>(std::calloc(n, sizeof(cl_platform_id)));
  if (!slots) return array;
  err = clGetPlatformIDs(n, slots, nullptr);
  SetError(nullptr, nullptr, err);
  // The wrappers keep the handle values, not the slots buffer, so the buffer can be freed right
  // after.
  if (err == CL_SUCCESS) InsertWrappers(array, kPlatform, reinterpret_cast<void* const*>(slots), n);
  std::free(slots);
  return array;
}

// Runs only the counting query. It returns 0 on error, and LastError then holds OpenCL's code.
std::int64_t GetPlatformCount() {
  SetError(nullptr, nullptr, -1);
  cl_uint n = 0;
  const cl_int err = clGetPlatformIDs(0, nullptr, &n);
  SetError(nullptr, nullptr, err);
  return err == CL_SUCCESS ? n : 0;
}

// clUnloadCompiler is a weak entry, so the call is skipped when the library lacks it.
void UnloadCompiler() {
  if (clUnloadCompiler) clUnloadCompiler();
}

// Both module members pass nil as the platform object to the shared device helpers.
CvObject* GetDeviceIDs(std::int64_t types) { return DeviceArray(nullptr, types); }
std::int64_t GetDeviceCount(std::int64_t types) { return DeviceCount(nullptr, types); }

// FillHandleList gathers the kEvent handles, inline for up to 10 and in a heap block above that.
// clWaitForEvents's result becomes LastError. The list's destructor runs only after the call, so
// Data stays valid during the wait.
void WaitForEvents(CvObject* events) {
  SetError(nullptr, nullptr, -1);
  HandleList list;
  FillHandleList(list, events, kEvent);
  SetError(nullptr, nullptr, clWaitForEvents(list.Count(), reinterpret_cast<const cl_event*>(list.Data())));
}

// rowPitch is zeroed first, so callers see 0 on every failure path. Only a locked 32-bit pixel
// picture yields a format. For example, a 32-bpp BGRA picture with 4096 bytes per row gives
// rowPitch 4096 and the format (CL_BGRA, CL_UNORM_INT8). Any other layout gets channel order 0.
CvObject* GetPictureImageFormat(CvObject* pic, std::int64_t* rowPitch) {
  if (rowPitch) *rowPitch = 0;
  if (!pic) {
    RaiseException("NilObjectException", "picture is nil");
    return nullptr;
  }
  CvPictureDescription d{};
  if (!LockPicture(pic, &d)) return nullptr;
  CvObject* format = nullptr;
  if (d.kind == CV_PICTURE_KIND_PIXELS && d.pixels && d.pixels->bitsPerPixel == 32) {
    if (rowPitch) *rowPitch = d.pixels->bytesPerRow;
    const std::int64_t order = d.pixels->layout == CV_PIXELS_BGRA ? CL_BGRA
                               : d.pixels->layout == CV_PIXELS_ARGB ? CL_ARGB
                                                                   : 0;
    format = NewObject("CLImageFormatQRV");
    if (format) {
      // Positions 0 and 8 in the image-format instance data hold the channel order and the channel
      // data type, each an int64 field.
      Field(format, kImageFormat, 0) = order;
      Field(format, kImageFormat, 8) = CL_UNORM_INT8;
    }
  }
  // Unlocking runs for matching and non-matching pictures alike, once LockPicture has succeeded.
  UnlockPicture(pic, &d);
  return format;
}

}  // namespace qrv
