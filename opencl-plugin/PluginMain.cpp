// The plug-in's entry: version negotiation and registration of the classes and the module.
#include "opencl-plugin/QRVOpenCL.h"

namespace qrv {
namespace {

// Class-definition version from the host's version (year.release).
std::uint32_t ClassVersion(double hostVersion) {
  if (hostVersion >= 2013.04) return 13;
  if (hostVersion >= 2013.03) return 12;
  if (hostVersion >= 2013.0) return 11;
  if (hostVersion >= 2012.0) return 10;
  return 9;
}

// Module members without a scope bit become shared members.
void MarkShared(CvMethodDefinition* table, std::uint32_t count) {
  for (std::uint32_t i = 0; table && i < count; ++i)
    if (!(table[i].flags & CV_SCOPE_MASK)) table[i].flags |= CV_SCOPE_SHARED;
}
void MarkShared(CvPropertyDefinition* table, std::uint32_t count) {
  for (std::uint32_t i = 0; table && i < count; ++i)
    if (!(table[i].flags & CV_SCOPE_MASK)) table[i].flags |= CV_SCOPE_SHARED;
}

}  // namespace
}  // namespace qrv

extern "C" __attribute__((visibility("default"))) void PluginMain(CvResolver resolver) {
  using namespace qrv;
  gResolver = resolver;
  if (resolver)
    if (auto version = reinterpret_cast<CvHostVersionFn>(resolver(CV_HOST_VERSION))) gHostVersion = version();
  const std::uint32_t classVersion = ClassVersion(gHostVersion);
  if (!resolver) return;

  // A host without this function still gets the classes, in the version the records carry.
  if (auto accept = reinterpret_cast<CvRegisterVersionFn>(resolver(CV_HOST_REGISTER_VERSION))) accept(classVersion);

  static CvRegisterClassFn registerClass = nullptr;
  static bool classLookupDone = false;
  for (CvClassDefinition* def : kClassOrder) {
    def->dataSize = (def->dataSize + 15) / 16 * 16;
    def->version = classVersion;
    if (!classLookupDone) {
      registerClass = reinterpret_cast<CvRegisterClassFn>(resolver(CV_HOST_REGISTER_CLASS));
      classLookupDone = true;
    }
    if (registerClass) registerClass(def);
  }

  MarkShared(OpenCLModule.methods, OpenCLModule.methodCount);
  MarkShared(OpenCLModule.properties, OpenCLModule.propertyCount);
  MarkShared(OpenCLModule.extensionMethods, OpenCLModule.extensionMethodCount);
  OpenCLModule.version = classVersion;
  static CvRegisterModuleFn registerModule = nullptr;
  static bool moduleLookupDone = false;
  if (!moduleLookupDone) {
    registerModule = reinterpret_cast<CvRegisterModuleFn>(resolver(CV_HOST_REGISTER_MODULE));
    moduleLookupDone = true;
  }
  if (registerModule) registerModule(&OpenCLModule);
}
