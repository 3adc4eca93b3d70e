#pragma once
// A temporary folder standing in for the file system root: /proc, /sys and /etc files in tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <QTemporaryDir>

// Files of a tree: path relative to the root, content.
using FixtureFiles = std::map<std::string, std::string>;

class FixtureTree {
public:
  FixtureTree() { EXPECT_TRUE(dir_.isValid()); }
  // A tree holding these files (relative path, content).
  explicit FixtureTree(const FixtureFiles& files) : FixtureTree() {
    for (const auto& [path, content] : files) File(path, content);
  }
  std::string Root() const { return dir_.path().toStdString(); }
  std::string Path(const std::string& rel) const { return Root() + "/" + rel; }

  // Writes a file, making its folders.
  FixtureTree& File(const std::string& rel, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(Path(rel)).parent_path());
    std::ofstream(Path(rel), std::ios::binary) << content;
    return *this;
  }
  FixtureTree& Folder(const std::string& rel) {
    std::filesystem::create_directories(Path(rel));
    return *this;
  }
  // A symbolic link at rel pointing to target as given (relative, as sysfs links are).
  FixtureTree& Link(const std::string& rel, const std::string& target) {
    std::filesystem::create_directories(std::filesystem::path(Path(rel)).parent_path());
    std::filesystem::create_symlink(target, Path(rel));
    return *this;
  }

  // A symbolic link at rel to the fixture path targetRel, written relative as sysfs links are.
  FixtureTree& LinkTo(const std::string& rel, const std::string& targetRel) {
    std::filesystem::path at(Path(rel));
    return Link(rel, std::filesystem::relative(Path(targetRel), at.parent_path()).string());
  }

private:
  QTemporaryDir dir_;
};
