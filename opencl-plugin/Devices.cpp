// Platforms and devices: CLPlatformQRV, CLDeviceQRV and the module's device queries.
#include "opencl-plugin/Members.h"

#include "opencl-plugin/Query.h"

namespace qrv {

namespace {
// The platform object's own LastError is kept only when there is a platform object.
const Cls* ClsOf(CvObject* platform) { return platform ? &kPlatform : nullptr; }
}  // namespace

// Returns a new host array that stays empty on any failure. clGetDeviceIDs is called once for the
// count and again to fill a calloc'ed buffer, and each handle is then wrapped as a kDevice object.
// The recorded code goes -1, then the count call's result, then -4, then the fill call's result.
// Zero devices or a failed calloc therefore leave -4.
CvObject* DeviceArray(CvObject* platform, std::int64_t types) {
  CvObject* array = NewArray(CV_ARRAY_OBJECT);
  const Cls* c = ClsOf(platform);
  SetError(platform, c, -1);
  // A null platform passes 0 as the platform id, and with no Cls the codes reach only gLastError.
  const auto pid = As<cl_platform_id>(platform ? HandleOf(platform, kPlatform) : 0);
  const auto type = static_cast<cl_device_type>(types);
  cl_uint n = 0;
  cl_int err = clGetDeviceIDs(pid, type, 0, nullptr, &n);
  SetError(platform, c, err);
  if (err != CL_SUCCESS) return array;
  SetError(platform, c, -4);
  if (n == 0) return array;
  auto* slots = static_cast<cl_device_id*>(std::calloc(n, sizeof(cl_device_id)));
  if (!slots) return array;
  err = clGetDeviceIDs(pid, type, n, slots, nullptr);
  SetError(platform, c, err);
  if (err == CL_SUCCESS) InsertWrappers(array, kDevice, reinterpret_cast<void* const*>(slots), n);
  std::free(slots);
  return array;
}

// This is a count-only query. Failure returns 0, the same as an empty result, so only the recorded
// code tells them apart.
std::int64_t DeviceCount(CvObject* platform, std::int64_t types) {
  const Cls* c = ClsOf(platform);
  SetError(platform, c, -1);
  const auto pid = As<cl_platform_id>(platform ? HandleOf(platform, kPlatform) : 0);
  cl_uint n = 0;
  const cl_int err = clGetDeviceIDs(pid, static_cast<cl_device_type>(types), 0, nullptr, &n);
  SetError(platform, c, err);
  return err == CL_SUCCESS ? n : 0;
}

// ---- CLPlatformQRV -------------------------------------------------------------------------

#define QRV_PLATFORM_TEXT(name, param) \
  CvString* name(CvObject* self) { return Text<&clGetPlatformInfo>(self, kPlatform, param); }
// Each line defines one getter that reads a platform info string through Text.
QRV_PLATFORM_TEXT(get_CL_PLATFORM_PROFILE, CL_PLATFORM_PROFILE)
QRV_PLATFORM_TEXT(get_CL_PLATFORM_VERSION, CL_PLATFORM_VERSION)
QRV_PLATFORM_TEXT(get_CL_PLATFORM_NAME, CL_PLATFORM_NAME)
QRV_PLATFORM_TEXT(get_CL_PLATFORM_VENDOR, CL_PLATFORM_VENDOR)
QRV_PLATFORM_TEXT(get_CL_PLATFORM_EXTENSIONS, CL_PLATFORM_EXTENSIONS)

CvObject* PlatformDevices(CvObject* self, std::int64_t types) { return DeviceArray(self, types); }
std::int64_t PlatformDeviceCount(CvObject* self, std::int64_t types) { return DeviceCount(self, types); }

void CLPlatformIDDestructor(CvObject*) {}  // platform handles are not reference-counted

// ---- CLDeviceQRV ---------------------------------------------------------------------------

#define QRV_DEVICE(kind, type, param) \
  type get_##param(CvObject* self) { return kind<&clGetDeviceInfo>(self, kDevice, param); }
QRV_DEVICE_LIST(QRV_DEVICE)

CvObject* get_CL_DEVICE_PLATFORM(CvObject* self) {
  // The platform handle is read as an 8-byte number and wrapped as a new platform object; a zero
  // handle yields null.
  const auto h = Number<&clGetDeviceInfo, std::int64_t, 8>(self, kDevice, CL_DEVICE_PLATFORM);
  return Wrap(kPlatform, As<void*>(h));
}

void CLDeviceIDDestructor(CvObject*) {}  // device handles are neither retained nor released

}  // namespace qrv
