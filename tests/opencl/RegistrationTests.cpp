// PluginMain against hosts of other versions and hosts that lack functions: each case loads a
// fresh copy of the built plug-in (its statics start anew) and hands it a resolver that records
// what the plug-in registers and answers everything else as the host does.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/plugin/PluginRuntime.h"

namespace fs = std::filesystem;

namespace {

struct Capture {
  bool versionFunction = true, registerVersion = true, registerClass = true, registerModule = true;
  bool passThrough = true;  // answer other names with the host's functions
  double hostVersion = 2019.02;
  std::vector<std::uint32_t> acceptedVersions;
  std::vector<CvClassDefinition*> classes;
  std::vector<CvModuleDefinition*> modules;
} gCap;

double FakeVersion() { return gCap.hostVersion; }
void FakeRegisterVersion(std::uint32_t v) { gCap.acceptedVersions.push_back(v); }
void FakeRegisterClass(CvClassDefinition* d) { gCap.classes.push_back(d); }
void FakeRegisterModule(CvModuleDefinition* d) { gCap.modules.push_back(d); }

void* CaptureResolver(const char* name) {
  const std::string n = name;
  if (n == CV_HOST_VERSION) return gCap.versionFunction ? reinterpret_cast<void*>(&FakeVersion) : nullptr;
  if (n == CV_HOST_REGISTER_VERSION)
    return gCap.registerVersion ? reinterpret_cast<void*>(&FakeRegisterVersion) : nullptr;
  if (n == CV_HOST_REGISTER_CLASS) return gCap.registerClass ? reinterpret_cast<void*>(&FakeRegisterClass) : nullptr;
  if (n == CV_HOST_REGISTER_MODULE)
    return gCap.registerModule ? reinterpret_cast<void*>(&FakeRegisterModule) : nullptr;
  return gCap.passThrough ? Plugin::HostResolver()(name) : nullptr;
}

// A private copy of the plug-in library, loaded on its own.
class FreshPlugin {
public:
  explicit FreshPlugin(const std::string& tag) {
    path_ = fs::temp_directory_path() / ("qrv-" + std::to_string(getpid()) + "-" + tag + ".so");
    fs::copy_file(CALVENOR_PLUGIN_FILE, path_, fs::copy_options::overwrite_existing);
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) entry = reinterpret_cast<CvPluginEntry>(dlsym(handle_, CV_PLUGIN_ENTRY));
  }
  // The copy stays loaded: OpenCL's loader may keep references into it.
  ~FreshPlugin() {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  CvPluginEntry entry = nullptr;

private:
  fs::path path_;
  void* handle_ = nullptr;
};

void Reset() { gCap = Capture{}; }

}  // namespace

TEST(PluginMain, ClassDefinitionVersionFromTheHostVersion) {
  Reset();
  FreshPlugin plugin("versions");
  ASSERT_NE(plugin.entry, nullptr);
  const std::pair<double, std::uint32_t> table[] = {
      {2019.02, 13}, {2013.04, 13}, {2013.035, 12}, {2013.03, 12}, {2013.02, 11},
      {2013.0, 11},  {2012.5, 10},  {2012.0, 10},   {2011.9, 9}};
  for (const auto& [host, want] : table) {
    SCOPED_TRACE(host);
    gCap.hostVersion = host;
    gCap.acceptedVersions.clear();
    gCap.classes.clear();
    gCap.modules.clear();
    plugin.entry(&CaptureResolver);
    ASSERT_EQ(gCap.acceptedVersions.size(), 1u);
    EXPECT_EQ(gCap.acceptedVersions[0], want);
    ASSERT_EQ(gCap.classes.size(), 10u);
    for (auto* c : gCap.classes) EXPECT_EQ(c->version, want) << c->name;
    ASSERT_EQ(gCap.modules.size(), 1u);
    EXPECT_EQ(gCap.modules[0]->version, want);
  }
  // Registration order and rounded instance-data sizes.
  const char* order[] = {"CLImageFormatQRV", "CLPlatformQRV", "CLDeviceQRV",  "CLSamplerQRV", "CLMemQRV",
                         "CLKernelQRV",      "CLEventQRV",    "CLProgramQRV", "CLContextQRV", "CLCommandQueueQRV"};
  for (int i = 0; i < 10; ++i) {
    EXPECT_STREQ(gCap.classes[i]->name, order[i]);
    EXPECT_EQ(gCap.classes[i]->dataSize, std::string(order[i]) == "CLMemQRV" || std::string(order[i]) == "CLKernelQRV" ? 32u : 16u);
  }
  const CvModuleDefinition* m = gCap.modules[0];
  EXPECT_STREQ(m->name, "OpenCLQRV");
  for (std::uint32_t i = 0; i < m->methodCount; ++i) EXPECT_EQ(m->methods[i].flags, 0x44u);
  for (std::uint32_t i = 0; i < m->propertyCount; ++i) EXPECT_EQ(m->properties[i].flags, 0x46u);
  EXPECT_EQ(m->constantCount, 46u);
}

TEST(PluginMain, NoVersionFunctionGivesNine) {
  Reset();
  gCap.versionFunction = false;
  FreshPlugin plugin("noversion");
  ASSERT_NE(plugin.entry, nullptr);
  plugin.entry(&CaptureResolver);
  ASSERT_EQ(gCap.acceptedVersions.size(), 1u);
  EXPECT_EQ(gCap.acceptedVersions[0], 9u);
}

TEST(PluginMain, MissingHostFunctionsRegisterNothingAndDoNotCrash) {
  Reset();
  FreshPlugin plugin("missing");
  ASSERT_NE(plugin.entry, nullptr);
  plugin.entry(nullptr);  // no resolver: nothing at all
  EXPECT_TRUE(gCap.acceptedVersions.empty());
  EXPECT_TRUE(gCap.classes.empty());
  EXPECT_TRUE(gCap.modules.empty());

  // No "RegisterPluginVersion" and no "PluginRegisterClass": no class, the module still.
  gCap.registerVersion = false;
  gCap.registerClass = false;
  gCap.passThrough = false;  // nor any other host function
  plugin.entry(&CaptureResolver);
  EXPECT_TRUE(gCap.classes.empty());
  ASSERT_EQ(gCap.modules.size(), 1u);

  // The lookup of the class registration is not repeated.
  gCap.registerClass = true;
  plugin.entry(&CaptureResolver);
  EXPECT_TRUE(gCap.classes.empty());

  // Members whose host functions are missing do nothing instead of calling them.
  const CvModuleDefinition* m = gCap.modules[0];
  auto platforms = reinterpret_cast<CvObject* (*)()>(m->methods[2].function);
  auto allDevices = reinterpret_cast<CvObject* (*)(std::int64_t)>(m->methods[5].function);
  auto pictureFormat = reinterpret_cast<CvObject* (*)(CvObject*, std::int64_t*)>(m->methods[8].function);
  auto message = reinterpret_cast<CvString* (*)()>(m->properties[1].getter);
  auto extension = reinterpret_cast<void* (*)(CvString*)>(m->methods[0].function);
  EXPECT_EQ(platforms(), nullptr);
  EXPECT_EQ(allDevices(2), nullptr);
  std::int64_t rowPitch = 7;
  EXPECT_EQ(pictureFormat(nullptr, &rowPitch), nullptr);  // cannot raise without the host: nothing
  EXPECT_EQ(rowPitch, 0);
  EXPECT_EQ(message(), nullptr);
  Plugin::String name = Plugin::String::FromUtf8("clIcdGetPlatformIDsKHR");
  EXPECT_EQ(extension(name.get()), nullptr);
}
