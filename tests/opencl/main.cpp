#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/PluginHost.h"
#include "framework/Runtime.h"

int main(int argc, char** argv) {
  Runtime::Init(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // The built plug-in, from the bundle's plug-in folder, as the program loads it.
  const char* bundle = std::getenv("CALVENOR_BUNDLE");
  if (bundle) PluginHost::LoadPlugins(std::string(bundle) + "/Frameworks/Plugins");
  return RUN_ALL_TESTS();
}
