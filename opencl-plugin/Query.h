#pragma once
// Getter templates over the clGet*Info functions, following the error model: both LastErrors
// -1 before the call, -4 before an allocation, the result code after each call; the default
// result on error.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "opencl-plugin/QRVOpenCL.h"

namespace qrv {

template <class H, class... R>
H HandleTypeOf(cl_int (*)(H, R...));

inline std::int64_t SelfHandle(CvObject* self, const Cls& c) { return self ? HandleOf(self, c) : 0; }

// A value of Bytes bytes (at most 8) read into T.
template <auto Fn, class T, std::size_t Bytes = sizeof(T)>
T Number(CvObject* self, const Cls& c, cl_uint param) {
  static_assert(Bytes <= 8 && sizeof(T) <= Bytes);
  using H = decltype(HandleTypeOf(Fn));
  SetError(self, &c, -1);
  unsigned char buf[8] = {};
  const cl_int err = Fn(As<H>(SelfHandle(self, c)), param, Bytes, buf, nullptr);
  SetError(self, &c, err);
  if (err != CL_SUCCESS) return T{};
  T v;
  std::memcpy(&v, buf, sizeof v);
  return v;
}

template <auto Fn>
std::uint32_t U32(CvObject* self, const Cls& c, cl_uint param) {
  return Number<Fn, std::uint32_t, 4>(self, c, param);
}
template <auto Fn>
bool Flag(CvObject* self, const Cls& c, cl_uint param) {
  return (Number<Fn, std::uint32_t, 4>(self, c, param) & 0xFFu) != 0;
}
template <auto Fn>
std::uint64_t U64(CvObject* self, const Cls& c, cl_uint param) {
  return Number<Fn, std::uint64_t, 8>(self, c, param);
}
// A size_t value returned as its low 32 bits.
template <auto Fn>
std::uint32_t Low32(CvObject* self, const Cls& c, cl_uint param) {
  return static_cast<std::uint32_t>(Number<Fn, std::uint64_t, 8>(self, c, param));
}

// The two-step text query through query(size, buffer, &reported): the text without its
// terminating zero, nil on error.
template <class Q>
CvString* TextQuery(CvObject* self, const Cls* c, Q query, std::uint32_t encoding) {
  SetError(self, c, -1);
  std::size_t size = 0;
  cl_int err = query(0, nullptr, &size);
  SetError(self, c, err);
  if (err != CL_SUCCESS) return nullptr;
  SetError(self, c, -4);
  // Computed in full width: a size near 4 GiB must not wrap to a small buffer.
  if (size > SIZE_MAX - 16) return nullptr;
  const std::size_t bufSize = size + 16;
  char* buf = static_cast<char*>(std::calloc(bufSize, 1));
  if (!buf) return nullptr;
  std::size_t got = 0;
  err = query(bufSize, buf, &got);
  SetError(self, c, err);
  if (err != CL_SUCCESS) {
    std::free(buf);
    return nullptr;
  }
  // A reported size of 0 gives the empty text (no size - 1 underflow).
  std::size_t length = got > 0 ? got - 1 : 0;
  if (length > bufSize) length = bufSize;
  CvString* s = MakeString(buf, length, encoding);
  std::free(buf);
  return s;
}

template <auto Fn>
CvString* Text(CvObject* self, const Cls& c, cl_uint param) {
  using H = decltype(HandleTypeOf(Fn));
  const H h = As<H>(SelfHandle(self, c));
  return TextQuery(
      self, &c, [&](std::size_t n, void* buf, std::size_t* got) { return Fn(h, param, n, buf, got); },
      CV_ENCODING_UTF8);
}

// The array of wrappers of class w for the handle list that a two-step query returns.
template <auto Fn>
CvObject* HandleArray(CvObject* self, const Cls& c, cl_uint param, const Cls& w) {
  using H = decltype(HandleTypeOf(Fn));
  CvObject* array = NewArray(CV_ARRAY_OBJECT);
  SetError(self, &c, -1);
  const H h = As<H>(SelfHandle(self, c));
  std::size_t size = 0;
  cl_int err = Fn(h, param, 0, nullptr, &size);
  SetError(self, &c, err);
  if (err != CL_SUCCESS) return array;
  SetError(self, &c, -4);
  if (size == 0 || size > SIZE_MAX - 16) return array;
  void** buf = static_cast<void**>(std::calloc(size + 16, 1));
  if (!buf) return array;
  std::size_t got = 0;
  err = Fn(h, param, size + 16, buf, &got);
  SetError(self, &c, err);
  if (err == CL_SUCCESS) InsertWrappers(array, w, buf, std::min(got, size + 16) / sizeof(void*));
  std::free(buf);
  return array;
}

}  // namespace qrv
