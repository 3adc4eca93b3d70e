#pragma once
// A throw-away bundle folder for tests: Calvenor.app/Contents/{MacOS,Resources} in a temporary folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QTemporaryDir>

#include "framework/Bundle.h"

class TestBundle {
public:
  TestBundle() {
    contents_ = std::filesystem::path(dir_.path().toStdString()) / "Calvenor.app" / "Contents";
    std::filesystem::create_directories(contents_ / "MacOS");
    std::filesystem::create_directories(contents_ / "Resources");
  }
  std::filesystem::path Contents() const { return contents_; }
  std::filesystem::path Resources() const { return contents_ / "Resources"; }
  std::string Executable() const { return (contents_ / "MacOS" / "Calvenor").string(); }
  // Makes the framework look for the bundle here.
  void Use() const { Bundle::SetExecutablePathForTesting(Executable()); }

  // The Resources folder of the bundle the build produced.
  static std::filesystem::path BuiltResources() {
    const char* b = std::getenv("CALVENOR_BUNDLE");
    return std::filesystem::path(b ? b : "") / "Resources";
  }
  static void UseBuilt() {
    const char* b = std::getenv("CALVENOR_BUNDLE");
    Bundle::SetExecutablePathForTesting(std::string(b ? b : "") + "/MacOS/Calvenor");
  }

private:
  QTemporaryDir dir_;
  std::filesystem::path contents_;
};
