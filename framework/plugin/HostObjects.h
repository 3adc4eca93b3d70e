#pragma once
// Host-side object runtime of the plug-in interface (framework internal).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/plugin/CalvenorPlugin.h"
#include "framework/plugin/Declaration.h"

class MemoryBlock;
class Picture;

namespace Plugin::Host {

struct ClassInfo;

enum class ClassKind { PluginClass, Exception, MemoryBlock, Picture, Array };

struct CaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

struct PropertyInfo {
  std::string name;
  std::string typeName;
  ValueKind kind = ValueKind::None;
  uint32_t flags = 0;
  void* getter = nullptr;
  void* setter = nullptr;
  std::intptr_t position = 0;
  bool direct = false;
};

struct ConstantInfo {
  std::string declaration;
  std::int64_t value = 0;
};

struct ClassInfo {
  std::string name;
  ClassKind kind = ClassKind::PluginClass;
  CvClassDefinition* definition = nullptr;  // plug-in classes only
  std::uint64_t dataSize = 0;
  std::map<std::string, PropertyInfo, CaseLess> properties;
  std::map<std::string, ConstantInfo, CaseLess> constants;
  CvDestructor exitFunction = nullptr;     // bound through "<name>.__exit"
  bool exitResolved = false;
};

struct ModuleInfo {
  std::string name;
  CvModuleDefinition* definition = nullptr;
  std::map<std::string, PropertyInfo, CaseLess> properties;
  std::map<std::string, ConstantInfo, CaseLess> constants;
};

// One registered member, found by its binding text "Owner.declaration".
struct MemberInfo {
  std::string text;
  std::string owner;
  void* function = nullptr;
  bool shared = false;       // no instance argument
  bool destructor = false;   // "<Class>.__exit"
  std::uint32_t flags = 0;
  Declaration declaration;
  const ClassInfo* ownerClass = nullptr;  // instance members
  // Per parameter: the class an object argument must be an instance of (null: any).
  std::vector<const ClassInfo*> paramClasses;
};

const ClassInfo* FindClass(std::string_view name);
const ModuleInfo* FindModule(std::string_view name);
const MemberInfo* FindMember(std::string_view text);
std::vector<const MemberInfo*> MembersOf(std::string_view owner);

// Data position of plug-in instance data within an object.
std::int64_t DataPosition();

// Registration (the host functions call these).
void RegisterClass(CvClassDefinition* def);
void RegisterModule(CvModuleDefinition* def);
void SetPluginVersion(std::uint32_t version);
void BeginPlugin(const std::string& name);
void EndPlugin();

}  // namespace Plugin::Host

// Every object of the plug-in interface.
struct CvObject {
  CvObject(const Plugin::Host::ClassInfo* c) : cls(c) {}
  virtual ~CvObject();
  // Ends the object's storage (after the destructor chain ran).
  virtual void Free() { delete this; }

  std::uint32_t magic = kMagic;
  std::int64_t refs = 1;
  bool destroying = false;
  const Plugin::Host::ClassInfo* cls;

  static constexpr std::uint32_t kMagic = 0x43764f62;  // "CvOb"
};

struct CvString {
  std::int64_t refs = 1;
  std::uint32_t encoding = CV_ENCODING_UTF8;
  std::string bytes;
};

namespace Plugin::Host {

struct ExceptionObject : CvObject {
  using CvObject::CvObject;
  ~ExceptionObject() override;
  CvString* message = nullptr;
  std::int64_t errorNumber = 0;
};

struct MemoryBlockObject : CvObject {
  using CvObject::CvObject;
  std::shared_ptr<MemoryBlock> block;  // owned storage, or
  void* foreign = nullptr;             // foreign memory of foreignSize bytes
  std::int64_t foreignSize = 0;
  void* Data() const;
  std::int64_t Size() const;
};

struct PictureObject : CvObject {
  using CvObject::CvObject;
  std::shared_ptr<Picture> picture;
  CvPixelBuffer pixels{};
  int locks = 0;
};

struct ArrayObject : CvObject {
  using CvObject::CvObject;
  ~ArrayObject() override;
  std::int32_t elementKind = CV_ARRAY_OBJECT;
  std::vector<CvObject*> objects;
  std::vector<CvString*> strings;
  std::vector<std::int64_t> integers;
  std::vector<std::uint64_t> unsigneds;
  std::int64_t Count() const;
};

// Objects.
CvObject* NewInstance(std::string_view className);  // one reference, or null
void Retain(CvObject* o);
void Release(CvObject* o);
bool IsObject(const CvObject* o);
bool IsInstanceOf(const CvObject* o, const ClassInfo* c);
unsigned char* InstanceData(CvObject* o);

// Strings.
CvString* MakeString(const void* bytes, std::size_t length, std::uint32_t encoding);
void Retain(CvString* s);
void Release(CvString* s);
CvString* ConvertString(CvString* s, std::uint32_t encoding);

// Arrays.
ArrayObject* NewArray(std::int32_t kind, std::int64_t upperBound);
ArrayObject* AsArray(CvObject* o);

// Memory blocks and pictures.
CvObject* WrapMemoryBlock(std::shared_ptr<MemoryBlock> block);
CvObject* WrapPicture(std::shared_ptr<Picture> picture);

// Exceptions raised by members and not yet delivered.
void Raise(CvObject* exception);             // takes its own reference
bool HasPending();
[[noreturn]] void ThrowPending();             // throws the framework exception, clears
void DiscardPending(const std::string& where);  // logs and clears
// Makes an exception object of a framework exception class.
CvObject* NewException(std::string_view className, const std::string& message);

// Property access by name; false when the object has no such property of a fitting type.
bool SetStringProperty(CvObject* o, std::string_view name, CvString* value);
bool SetIntegerProperty(CvObject* o, std::string_view name, std::int64_t value);
const PropertyInfo* FindProperty(const CvObject* o, std::string_view name);

CvResolver Resolver();
double HostVersion();
void Log(const std::string& text);

}  // namespace Plugin::Host
