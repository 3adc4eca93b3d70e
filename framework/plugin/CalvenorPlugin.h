/* Calvenor plug-in interface: the one header a plug-in library includes.
 *
 * A plug-in exports one C function, PluginMain, which receives the host's resolver. Through
 * the resolver the plug-in looks up, by name, every host function it uses (the CV_HOST_*
 * names below; each comes with the type of the function the name stands for). A lookup of a
 * name the host does not offer yields NULL.
 *
 * Objects (plug-in class instances, framework objects, arrays, memory blocks, pictures,
 * exceptions) are CvObject pointers; strings are CvString pointers, where NULL is the empty
 * string. Both are reference-counted. A host function that returns an object or a string hands
 * the caller one reference; arguments are borrowed. Members registered by a plug-in follow the
 * same rule: a returned object or string carries one reference for the caller.
 *
 * All host functions are called on the main thread only; none of them throws. */
#ifndef CALVENOR_PLUGIN_H
#define CALVENOR_PLUGIN_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct CvObject CvObject;
typedef struct CvString CvString;

/* Answers a host-function name with the function's address, or NULL. */
typedef void* (*CvResolver)(const char* name);
/* The plug-in's entry, exported as CV_PLUGIN_ENTRY. */
typedef void (*CvPluginEntry)(CvResolver resolver);
#define CV_PLUGIN_ENTRY "PluginMain"

/* ---- Text encodings ------------------------------------------------------------------- */
#define CV_ENCODING_BINARY 0x0u /* bytes without a text meaning */
#define CV_ENCODING_ASCII 0x0600u
#define CV_ENCODING_UTF8 0x08000100u

/* ---- Array element kinds -------------------------------------------------------------- */
#define CV_ARRAY_INTEGER 2 /* signed 64-bit */
#define CV_ARRAY_STRING 3
#define CV_ARRAY_OBJECT 4
#define CV_ARRAY_UINT64 10

/* ---- Flags ---------------------------------------------------------------------------- */
/* Class flags */
#define CV_CLASS_CREATABLE 0x04u /* instances may be made by class name */
/* Member flags (methods and properties) */
#define CV_MEMBER_READABLE 0x02u /* property: program code may read it */
#define CV_MEMBER_LISTED 0x04u   /* shown in the host's member listing */
#define CV_SCOPE_PRIVATE 0x10u   /* reachable only from the plug-in */
#define CV_SCOPE_PROTECTED 0x20u
#define CV_SCOPE_SHARED 0x40u    /* module or class-level member: no instance argument */
#define CV_SCOPE_GLOBAL 0x80u
#define CV_SCOPE_MASK 0xF0u

/* A property getter or setter of this value reads or writes the field directly. */
#define CV_DIRECT_FIELD ((void*)(intptr_t)-1)

/* ---- Definition records --------------------------------------------------------------- */
/* Method: function(self, arguments...) for instance members, function(arguments...) for
 * shared ones. Parameter and result types by declared type: integer/Int64 int64_t, UInt64
 * uint64_t, Int32 int32_t, UInt32 uint32_t, Boolean bool, Single float, Double double,
 * Ptr void*, String CvString*, any class, array, Memoryblock or Picture CvObject*;
 * "byref T" passes a pointer to T. */
typedef struct CvMethodDefinition {
  void* function;
  void* spareFunction; /* unused, NULL */
  const char* declaration;
  uint32_t flags;
  void* reserved1;
  void* reserved2;
} CvMethodDefinition;

/* Property: getter T(self) / setter void(self, T), or CV_DIRECT_FIELD for access at
 * fieldPosition (a byte position within the instance data). Module properties have
 * getter T(void) and setter void(T). */
typedef struct CvPropertyDefinition {
  const char* group;
  const char* name;
  const char* type;
  uint32_t flags;
  void* getter;
  void* setter;
  intptr_t fieldPosition;
  void* reserved1;
  void* reserved2;
} CvPropertyDefinition;

/* Constant: "name = value", value decimal or hexadecimal with the prefix &h or &H. */
typedef struct CvConstantDefinition {
  const char* declaration;
  void* reserved1;
  void* reserved2;
} CvConstantDefinition;

typedef void (*CvDestructor)(CvObject* self);

typedef struct CvClassDefinition {
  uint32_t version;            /* class-definition version, see RegisterPluginVersion */
  const char* name;
  const char* superName;       /* NULL: no superclass */
  uint64_t dataSize;           /* bytes of plug-in data per instance, a multiple of 16 */
  int64_t dataPosition;        /* written by the host: where the data lies within an object */
  void* constructor;           /* unused: constructors are methods named "Constructor" */
  CvDestructor destructor;     /* or NULL */
  CvPropertyDefinition* properties;
  uint32_t propertyCount;
  CvMethodDefinition* methods;
  uint32_t methodCount;
  const void* events;          /* not supported: NULL, 0 */
  uint32_t eventCount;
  const void* eventInstances;  /* not supported: NULL, 0 */
  uint32_t eventInstanceCount;
  const char* interfaces;      /* not supported: NULL */
  void* reserved1;
  void* reserved2;
  CvConstantDefinition* constants;
  uint32_t constantCount;
  uint32_t flags;
  CvPropertyDefinition* sharedProperties;
  uint32_t sharedPropertyCount;
  CvMethodDefinition* sharedMethods;
  uint32_t sharedMethodCount;
  void* reserved3;
  void* reserved4;
} CvClassDefinition;

typedef struct CvModuleDefinition {
  uint32_t version;
  const char* name;
  CvMethodDefinition* methods;
  uint32_t methodCount;
  CvConstantDefinition* constants;
  uint32_t constantCount;
  CvPropertyDefinition* properties;
  uint32_t propertyCount;
  CvMethodDefinition* extensionMethods; /* methods added to framework classes; not supported */
  uint32_t extensionMethodCount;
  void* reserved1;
  void* reserved2;
} CvModuleDefinition;

/* ---- Picture descriptions ------------------------------------------------------------- */
#define CV_PICTURE_KIND_PIXELS 8u /* the description carries a pixel buffer */

/* Byte order of one pixel in memory (CvPixelBuffer.layout). */
#define CV_PIXELS_OTHER 0u
#define CV_PIXELS_RGBA 1u
#define CV_PIXELS_BGRA 5u
#define CV_PIXELS_ARGB 6u

typedef struct CvPixelBuffer {
  void* data;
  int64_t width;
  int64_t height;
  uint32_t bitsPerPixel;
  int64_t bytesPerRow;
  uint32_t layout;
} CvPixelBuffer;

typedef struct CvPictureDescription {
  uint32_t kind;          /* CV_PICTURE_KIND_PIXELS, or 0 when the picture has no pixels */
  CvPixelBuffer* pixels;  /* valid until the picture is unlocked */
  void* reserved;
} CvPictureDescription;

/* ---- Host functions: names and types -------------------------------------------------- */
#define CV_HOST_VERSION "HostVersionNumber" /* year.release, e.g. 2019.02 */
typedef double (*CvHostVersionFn)(void);
#define CV_HOST_REGISTER_VERSION "RegisterPluginVersion" /* class-definition version, 9 to 13 */
typedef void (*CvRegisterVersionFn)(uint32_t version);
#define CV_HOST_REGISTER_CLASS "PluginRegisterClass"
typedef void (*CvRegisterClassFn)(CvClassDefinition* definition);
#define CV_HOST_REGISTER_MODULE "PluginRegisterModule"
typedef void (*CvRegisterModuleFn)(CvModuleDefinition* definition);

#define CV_HOST_NEW_INSTANCE "PluginNewInstance" /* zeroed instance data; NULL if unknown */
typedef CvObject* (*CvNewInstanceFn)(const char* className);
#define CV_HOST_OBJECT_ADD_REF "ObjectAddReference"
#define CV_HOST_OBJECT_DROP_REF "ObjectDropReference"
typedef void (*CvObjectRefFn)(CvObject* object); /* NULL is ignored */
#define CV_HOST_STRING_ADD_REF "StringAddReference"
#define CV_HOST_STRING_DROP_REF "StringDropReference"
typedef void (*CvStringRefFn)(CvString* string);
/* Property by name; false when the object has no such property of that type. */
#define CV_HOST_SET_STRING_PROPERTY "ObjectSetStringProperty"
typedef bool (*CvSetStringPropertyFn)(CvObject* object, const char* name, CvString* value);
#define CV_HOST_SET_INTEGER_PROPERTY "ObjectSetIntegerProperty"
typedef bool (*CvSetIntegerPropertyFn)(CvObject* object, const char* name, int64_t value);

/* Records an exception object; the host throws it to the calling program code when the
 * member returns. */
#define CV_HOST_RAISE "RuntimeRaiseException"
typedef void (*CvRaiseFn)(CvObject* exception);

#define CV_HOST_ARRAY_CREATE "RuntimeArrayCreateSingleDimBoundedArray"
typedef CvObject* (*CvArrayCreateFn)(int32_t elementKind, int64_t upperBound);
#define CV_HOST_ARRAY_UBOUND "RuntimeUBound" /* -1 for an empty or nil array */
typedef int64_t (*CvArrayUBoundFn)(CvObject* array);
#define CV_HOST_ARRAY_READ_OBJECT "RuntimeDirectReadObjectArray"
typedef CvObject* (*CvArrayReadObjectFn)(CvObject* array, int64_t index);
#define CV_HOST_ARRAY_READ_STRING "RuntimeDirectReadStringArray"
typedef CvString* (*CvArrayReadStringFn)(CvObject* array, int64_t index);
/* Each answers the insertion function of one element kind; inserting at index i moves the
 * elements from i on back by one (i may equal the element count). */
typedef void (*CvObjectInsertFn)(CvObject* array, int64_t index, CvObject* value);
typedef void (*CvIntegerInsertFn)(CvObject* array, int64_t index, int64_t value);
typedef void (*CvUInt64InsertFn)(CvObject* array, int64_t index, uint64_t value);
typedef void (*CvStringInsertFn)(CvObject* array, int64_t index, CvString* value);
#define CV_HOST_OBJECT_INSERT_PROC "PluginObjectArrayInsertProc"
typedef CvObjectInsertFn (*CvObjectInsertProcFn)(void);
#define CV_HOST_INTEGER_INSERT_PROC "PluginIntegerArrayInsertProc"
typedef CvIntegerInsertFn (*CvIntegerInsertProcFn)(void);
#define CV_HOST_UINT64_INSERT_PROC "PluginUInt64ArrayInsertProc"
typedef CvUInt64InsertFn (*CvUInt64InsertProcFn)(void);
#define CV_HOST_STRING_INSERT_PROC "PluginStringArrayInsertProc"
typedef CvStringInsertFn (*CvStringInsertProcFn)(void);

#define CV_HOST_STRING_FROM_BYTES "StringFromBytes"
typedef CvString* (*CvStringFromBytesFn)(const void* bytes, size_t length, uint32_t encoding);
#define CV_HOST_STRING_CONVERT "StringConvertEncoding" /* a new string in that encoding */
typedef CvString* (*CvStringConvertFn)(CvString* string, uint32_t encoding);
#define CV_HOST_STRING_GET_ENCODING "StringGetEncoding"
typedef uint32_t (*CvStringGetEncodingFn)(CvString* string);
#define CV_HOST_STRING_DEFINE_ENCODING "StringDefineEncoding" /* same bytes, new encoding */
typedef CvString* (*CvStringDefineEncodingFn)(CvString* string, uint32_t encoding);
/* NUL-terminated bytes of the string, valid while the string lives ("" for NULL). */
#define CV_HOST_STRING_CSTRING "StringGetCString"
typedef const char* (*CvStringCStringFn)(CvString* string);
/* A NUL-terminated copy converted to encoding, its byte length in *length; free it with
 * PluginDisposeStringData. */
#define CV_HOST_STRING_DATA "PluginGetStringData"
typedef const char* (*CvStringDataFn)(CvString* string, uint32_t encoding, size_t* length);
#define CV_HOST_STRING_DATA_DISPOSE "PluginDisposeStringData"
typedef void (*CvStringDataDisposeFn)(const char* data);

/* A framework function by its declaration, e.g. "LenB( s as string ) as integer", which
 * answers int64_t (*)(CvString*). */
#define CV_HOST_FRAMEWORK_FUNCTION "FrameworkFunctionByDeclaration"
typedef void* (*CvFrameworkFunctionFn)(const char* declaration);
typedef int64_t (*CvLenBFn)(CvString* string);

#define CV_HOST_MEMORYBLOCK_PTR "memoryBlockGetPtr"
typedef void* (*CvMemoryBlockPtrFn)(CvObject* block);
#define CV_HOST_MEMORYBLOCK_SIZE "memoryBlockGetSize" /* bytes; -1 for nil */
typedef int64_t (*CvMemoryBlockSizeFn)(CvObject* block);
/* A block over foreign memory of that many bytes; it does not own the memory. */
#define CV_HOST_PTR_TO_MEMORYBLOCK "PtrToMemoryBlock"
typedef CvObject* (*CvPtrToMemoryBlockFn)(void* address, int64_t size);

#define CV_HOST_LOCK_PICTURE "lockPictureDescription"
typedef bool (*CvLockPictureFn)(CvObject* picture, CvPictureDescription* description);
#define CV_HOST_UNLOCK_PICTURE "unlockPictureDescription"
typedef void (*CvUnlockPictureFn)(CvObject* picture, CvPictureDescription* description);
#define CV_HOST_PICTURE_CHANGED "PictureContentsChanged"
typedef void (*CvPictureChangedFn)(CvObject* picture);

#ifdef __cplusplus
}
#endif

#endif /* CALVENOR_PLUGIN_H */
