// Test entry: the framework's Qt application must exist before any test runs.
#include <gtest/gtest.h>

#include "common/Plugins.h"
#include "framework/Runtime.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  Runtime::Init(argc, argv);
  LoadBundlePlugins();
  return RUN_ALL_TESTS();
}
