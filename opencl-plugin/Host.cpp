// Host functions of QRVOpenCL: each is looked up through the resolver on its first use and kept
// in a static; a host function that cannot be found makes the operation that needed it do nothing.
#include <cstdlib>
#include <cstring>

#include "opencl-plugin/QRVOpenCL.h"

namespace qrv {

// Set this before any host call. While it is null, Lookup caches nothing, so every wrapper below
// returns its empty value or does nothing.
CvResolver gResolver = nullptr;
double gHostVersion = 0;
// Process-wide code written by every SetError, whether or not an object also receives it.
std::int64_t gLastError = 0;

namespace {
// Resolves only while the cache is null. A name that failed to resolve is retried on the next
// call, and a found pointer is kept from then on.
template <class F>
F Lookup(F& cache, const char* name) {
  if (!cache && gResolver) cache = reinterpret_cast<F>(gResolver(name));
  return cache;
}
}  // namespace

// Declares a function-local static named fn, so each wrapper has its own cache. RaiseException
// puts each use in braces so its three fn statics do not clash.
#define QRV_HOST(Type, name) \
  static Type fn = nullptr;  \
  Lookup(fn, name)

CvObject* NewObject(const char* className) {
  QRV_HOST(CvNewInstanceFn, CV_HOST_NEW_INSTANCE);
  return fn ? fn(className) : nullptr;
}

void AddRef(CvObject* o) {
  QRV_HOST(CvObjectRefFn, CV_HOST_OBJECT_ADD_REF);
  if (fn && o) fn(o);
}

void DropRef(CvObject* o) {
  QRV_HOST(CvObjectRefFn, CV_HOST_OBJECT_DROP_REF);
  if (fn && o) fn(o);
}

void DropString(CvString* s) {
  QRV_HOST(CvStringRefFn, CV_HOST_STRING_DROP_REF);
  if (fn && s) fn(s);
}

CvString* MakeString(const void* bytes, std::size_t length, std::uint32_t encoding) {
  QRV_HOST(CvStringFromBytesFn, CV_HOST_STRING_FROM_BYTES);
  return fn ? fn(bytes, length, encoding) : nullptr;
}

const char* TextOf(CvString* s, std::size_t* length) {
  QRV_HOST(CvStringDataFn, CV_HOST_STRING_DATA);
  return fn ? fn(s, CV_ENCODING_UTF8, length) : nullptr;
}

void FreeText(const char* text) {
  QRV_HOST(CvStringDataDisposeFn, CV_HOST_STRING_DATA_DISPOSE);
  if (fn && text) fn(text);
}

CvObject* NewArray(std::int32_t kind) {
  QRV_HOST(CvArrayCreateFn, CV_HOST_ARRAY_CREATE);
  return fn ? fn(kind, -1) : nullptr;
}

std::int64_t UBound(CvObject* array) {
  QRV_HOST(CvArrayUBoundFn, CV_HOST_ARRAY_UBOUND);
  // Returns -1 when the host function or the array is missing, and FillHandleList treats that as
  // an empty list.
  return fn && array ? fn(array) : -1;
}

CvObject* ReadObject(CvObject* array, std::int64_t index) {
  QRV_HOST(CvArrayReadObjectFn, CV_HOST_ARRAY_READ_OBJECT);
  return fn && array ? fn(array, index) : nullptr;
}

// The host lookup yields a procedure that returns the insert routine. That procedure is called
// until it produces one, and the result is cached in insert.
void InsertObject(CvObject* array, std::int64_t index, CvObject* value) {
  static CvObjectInsertFn insert = nullptr;
  if (!insert) {
    QRV_HOST(CvObjectInsertProcFn, CV_HOST_OBJECT_INSERT_PROC);
    if (fn) insert = fn();
  }
  if (insert && array) insert(array, index, value);
}

void InsertUInt64(CvObject* array, std::int64_t index, std::uint64_t value) {
  static CvUInt64InsertFn insert = nullptr;
  if (!insert) {
    QRV_HOST(CvUInt64InsertProcFn, CV_HOST_UINT64_INSERT_PROC);
    if (fn) insert = fn();
  }
  if (insert && array) insert(array, index, value);
}

void* BlockPtr(CvObject* block) {
  QRV_HOST(CvMemoryBlockPtrFn, CV_HOST_MEMORYBLOCK_PTR);
  return fn && block ? fn(block) : nullptr;
}

std::int64_t BlockSize(CvObject* block) {
  QRV_HOST(CvMemoryBlockSizeFn, CV_HOST_MEMORYBLOCK_SIZE);
  return fn && block ? fn(block) : -1;
}

// Returns false when the host function is missing, picture is null or the host reports failure.
// The check order keeps a null picture from reaching the host.
bool LockPicture(CvObject* picture, CvPictureDescription* d) {
  QRV_HOST(CvLockPictureFn, CV_HOST_LOCK_PICTURE);
  return fn && picture && fn(picture, d);
}

void UnlockPicture(CvObject* picture, CvPictureDescription* d) {
  QRV_HOST(CvUnlockPictureFn, CV_HOST_UNLOCK_PICTURE);
  if (fn && picture) fn(picture, d);
}

// Falls back to RuntimeException when className cannot be created. The message string is dropped
// on both paths, and the exception reference is dropped after raising.
void RaiseException(const char* className, const char* message) {
  CvString* text = message ? MakeString(message, std::strlen(message), CV_ENCODING_UTF8) : nullptr;
  CvObject* e = NewObject(className);
  if (!e) e = NewObject("RuntimeException");
  if (!e) {
    DropString(text);
    return;
  }
  {
    QRV_HOST(CvSetStringPropertyFn, CV_HOST_SET_STRING_PROPERTY);
    if (fn) fn(e, "Message", text);
  }
  {
    QRV_HOST(CvSetIntegerPropertyFn, CV_HOST_SET_INTEGER_PROPERTY);
    if (fn) fn(e, "ErrorNumber", 0);
  }
  {
    QRV_HOST(CvRaiseFn, CV_HOST_RAISE);
    if (fn) fn(e);
  }
  DropRef(e);
  DropString(text);
}

// ---- Instance data and wrappers ----------------------------------------------------------------

std::int64_t& Field(CvObject* o, const Cls& c, std::size_t position) {
  // Addresses the 64-bit slot that lies position bytes past the class's dataPosition inside the
  // object's memory.
  return *reinterpret_cast<std::int64_t*>(reinterpret_cast<unsigned char*>(o) + c.def->dataPosition + position);
}

std::int64_t HandleArg(CvObject* o, const Cls& c) { return o ? HandleOf(o, c) : 0; }

void SetError(CvObject* self, const Cls* c, std::int64_t code) {
  gLastError = code;
  // gLastError is written on every call; the per-object field is written only when both self and c
  // are given.
  if (self && c) Field(self, *c, c->lastError) = code;
}

CvObject* Wrap(const Cls& c, void* handle) {
  // A null handle yields null without creating an object.
  if (!handle) return nullptr;
  CvObject* o = NewObject(c.def->name);
  if (o) HandleOf(o, c) = ToInt(handle);
  return o;
}

HandleList::~HandleList() { std::free(heap); }

// Up to ten elements (u of 9 or less) fit in inlineSlots. For u = 12, 13 slots are calloc'ed into
// heap, which the destructor frees. A missing array or a failed calloc leaves count at 0, and null
// elements become null slots.
void FillHandleList(HandleList& list, CvObject* array, const Cls& c) {
  list.count = 0;
  if (!array) return;
  const std::int64_t u = UBound(array);
  if (u < 0) return;
  void** slots = list.inlineSlots;
  if (u > 9) {
    list.heap = static_cast<void**>(std::calloc(static_cast<std::size_t>(u) + 1, sizeof(void*)));
    if (!list.heap) return;
    slots = list.heap;
  }
  for (std::int64_t i = 0; i <= u; ++i) {
    CvObject* e = ReadObject(array, i);
    slots[i] = e ? As<void*>(HandleOf(e, c)) : nullptr;
    // The reference from ReadObject is released once the handle has been copied out.
    DropRef(e);
  }
  list.count = u + 1;
}

void InsertWrappers(CvObject* array, const Cls& c, void* const* handles, std::size_t n) {
  for (std::size_t i = 0; array && i < n; ++i) {
    CvObject* o = Wrap(c, handles[i]);
    InsertObject(array, static_cast<std::int64_t>(i), o);
    // The local reference from Wrap is dropped after the insert; a null handle inserts a null
    // element.
    DropRef(o);
  }
}

}  // namespace qrv
