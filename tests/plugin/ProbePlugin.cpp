// A plug-in that registers one module with one member, to show that the loader ran it.
#include <cstdint>

#include "framework/plugin/CalvenorPlugin.h"

namespace {
std::int64_t Answer() { return 42; }
CvMethodDefinition gMethods[] = {
    {reinterpret_cast<void*>(&Answer), nullptr, "Answer as integer", CV_MEMBER_LISTED, nullptr, nullptr}};
CvModuleDefinition gModule = {13, "LoaderProbe", gMethods, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, nullptr};
}  // namespace

extern "C" __attribute__((visibility("default"))) void PluginMain(CvResolver resolver) {
  if (!resolver) return;
  if (auto v = reinterpret_cast<CvRegisterVersionFn>(resolver(CV_HOST_REGISTER_VERSION))) v(13);
  if (auto m = reinterpret_cast<CvRegisterModuleFn>(resolver(CV_HOST_REGISTER_MODULE))) m(&gModule);
}
