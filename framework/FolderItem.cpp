/*
 * Wraps a path string and answers file questions through std::filesystem with error codes, so
 * failures give false, zero or nil instead of exceptions. Child, Parent and Item build items from
 * the stored text alone; listings are re-read and sorted on every Count or Item call, so indexes
 * can shift if the folder changes between calls.
 */
#include "framework/FolderItem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::shared_ptr<FolderItem> FolderItem::FromPath(const std::string& path) {
  if (path.empty()) return nullptr;
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return std::shared_ptr<FolderItem>(new FolderItem(p));
}

std::string FolderItem::Name() const {
  if (path_ == "/") return "/";
  return fs::path(path_).filename().string();
}

bool FolderItem::Exists() const {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling symbolic link still counts as existing.
  return fs::exists(fs::symlink_status(path_, ec));
}

bool FolderItem::Directory() const {
  std::error_code ec;
  return fs::is_directory(path_, ec);
}

bool FolderItem::IsSymlink() const {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(path_, ec));
}

bool FolderItem::Visible() const {
  auto n = Name();
  return n.empty() || n[0] != '.';
}

std::int64_t FolderItem::Length() const {
  std::error_code ec;
  auto s = fs::file_size(path_, ec);
  // A missing file, a directory or any other error reports length 0.
  return ec ? 0 : static_cast<std::int64_t>(s);
}

std::shared_ptr<FolderItem> FolderItem::Parent() const {
  // A bare name such as "notes.txt" has no parent here; "/a" gives "/".
  if (path_ == "/" || path_.find('/') == std::string::npos) return nullptr;
  auto parent = fs::path(path_).parent_path().string();
  if (parent.empty()) return nullptr;
  return FromPath(parent);
}

std::shared_ptr<FolderItem> FolderItem::Child(const std::string& name) const {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return nullptr;
  // Avoids a double slash at the root: "/" and "etc" give "/etc".
  return FromPath(path_ == "/" ? "/" + name : path_ + "/" + name);
}

namespace {
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  // A read error ends the listing early with the names seen so far; sorting gives Item a stable
  // numbering.
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

int FolderItem::Count() const { return static_cast<int>(Entries(path_).size()); }

std::shared_ptr<FolderItem> FolderItem::Item(int index) const {
  auto names = Entries(path_);
  // With entries "a" and "b", Item(1) is "a" while Item(0) and Item(3) are nil.
  if (index < 1 || index > static_cast<int>(names.size())) return nullptr;
  return Child(names[index - 1]);
}

std::shared_ptr<TextInputStream> FolderItem::OpenAsTextFile() const {
  if (Directory()) return nullptr;
  std::FILE* f = std::fopen(path_.c_str(), "rb");
  if (!f) return nullptr;
  return std::make_shared<TextInputStream>(f);
}

std::shared_ptr<TextOutputStream> FolderItem::CreateTextFile() const {
  std::FILE* f = std::fopen(path_.c_str(), "wb");
  if (!f) return nullptr;
  return std::make_shared<TextOutputStream>(f);
}

bool FolderItem::Delete() const {
  std::error_code ec;
  return fs::remove(path_, ec) && !ec;
}

std::shared_ptr<FolderItem> Volume(int index) { return index == 0 ? FolderItem::FromPath("/") : nullptr; }

std::string TextInputStream::ReadAll(std::size_t maxBytes) {
  std::string out;
  if (!f_) return out;
  char buf[65536];
  while (out.size() < maxBytes) {
    std::size_t want = std::min(sizeof buf, maxBytes - out.size());
    std::size_t n = std::fread(buf, 1, want, f_);
    if (n == 0) break;
    out.append(buf, n);
  }
  return out;
}

std::string TextInputStream::ReadLine() {
  std::string line;
  if (!f_) return line;
  int c;
  while ((c = std::fgetc(f_)) != EOF) {
    if (c == '\n') break;
    // CR LF counts as one line end; after a lone CR the next character is pushed back for the
    // following read.
    if (c == '\r') {
      int d = std::fgetc(f_);
      if (d != '\n' && d != EOF) std::ungetc(d, f_);
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  return line;
}

bool TextInputStream::IsEOF() const {
  if (!f_) return true;
  // Peeks one character and pushes it back, so the test consumes no input.
  int c = std::fgetc(f_);
  if (c == EOF) return true;
  std::ungetc(c, f_);
  return false;
}

void TextInputStream::Close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

void TextOutputStream::Write(const std::string& text) {
  if (!f_) return;
  // A short write sets a failure flag that stays set until Close reports it.
  if (std::fwrite(text.data(), 1, text.size(), f_) != text.size()) failed_ = true;
}

bool TextOutputStream::Close() {
  if (!f_) return !failed_;
  if (std::fclose(f_) != 0) failed_ = true;
  f_ = nullptr;
  return !failed_;
}
