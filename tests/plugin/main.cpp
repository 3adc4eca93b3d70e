/*
 * Starts the framework runtime before gtest reads its flags, then runs the tests.
 */
#include <gtest/gtest.h>

#include "framework/Runtime.h"

int main(int argc, char** argv) {
  Runtime::Init(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
