#pragma once
// File items and text streams.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class TextInputStream;
class TextOutputStream;

class FolderItem : public std::enable_shared_from_this<FolderItem> {
public:
  static std::shared_ptr<FolderItem> FromPath(const std::string& path);

  std::string NativePath() const { return path_; }
  std::string POSIXPath() const { return path_; }
  std::string Name() const;
  bool Exists() const;
  bool Directory() const;  // follows a symbolic link
  bool IsSymlink() const;
  // Not hidden: the name does not begin with a full stop.
  bool Visible() const;
  std::int64_t Length() const;

  // The containing folder, nil at the root.
  std::shared_ptr<FolderItem> Parent() const;
  // The item of that name inside this folder (it need not exist); nil for an empty name
  // or one that contains a slash.
  std::shared_ptr<FolderItem> Child(const std::string& name) const;
  // Directory entries, sorted by name; Item and TrueItem count from 1 and give nil outside.
  int Count() const;
  std::shared_ptr<FolderItem> Item(int index) const;
  std::shared_ptr<FolderItem> TrueItem(int index) const { return Item(index); }

  // nil when the file cannot be opened.
  std::shared_ptr<TextInputStream> OpenAsTextFile() const;
  std::shared_ptr<TextOutputStream> CreateTextFile() const;
  bool Delete() const;

private:
  explicit FolderItem(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

// The volume of that index; 0 is the start volume.
std::shared_ptr<FolderItem> Volume(int index);

class TextInputStream {
public:
  explicit TextInputStream(std::FILE* f) : f_(f) {}
  ~TextInputStream() { Close(); }
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;
  // Reads the rest of the file; at most maxBytes (a guard against endless files).
  std::string ReadAll(std::size_t maxBytes = 64u << 20);
  // Reads one line without its line end (LF, CR LF or CR).
  std::string ReadLine();
  bool IsEOF() const;
  void Close();

private:
  std::FILE* f_;
};

class TextOutputStream {
public:
  explicit TextOutputStream(std::FILE* f) : f_(f) {}
  ~TextOutputStream() { Close(); }
  TextOutputStream(const TextOutputStream&) = delete;
  TextOutputStream& operator=(const TextOutputStream&) = delete;
  void Write(const std::string& text);
  void WriteLine(const std::string& text) { Write(text + "\n"); }
  // False when a write failed.
  bool Close();

private:
  std::FILE* f_;
  bool failed_ = false;
};
