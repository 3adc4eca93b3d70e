/*
 * Holds bytes in a zero-filled vector and decodes fixed-width integers from them; every accessor
 * goes through Check, so an offset or length past the end throws OutOfBoundsException instead of
 * touching memory. Multi-byte values are assembled byte by byte in the order the LittleEndian flag
 * names, not the host's own layout, and the flag may change between calls.
 */
#pragma once
// A block of bytes that knows its size; reads and writes are bounds-checked.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/Exceptions.h"

class MemoryBlock {
public:
  explicit MemoryBlock(std::size_t size = 0) : bytes_(size, 0) {}
  MemoryBlock(const void* data, std::size_t size)
      : bytes_(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size) {}

  std::size_t Size() const { return bytes_.size(); }
  // Growing pads with zero bytes; shrinking drops the tail.
  void SetSize(std::size_t size) { bytes_.resize(size, 0); }
  std::uint8_t* Data() { return bytes_.data(); }
  const std::uint8_t* Data() const { return bytes_.data(); }

  // Byte order of the multi-byte accessors; the host's (little-endian) by default.
  bool LittleEndian = true;

  std::int32_t Int32Value(std::size_t offset) const { return static_cast<std::int32_t>(Read(offset, 4)); }
  // Signed 32-bit, as Int32Value.
  std::int32_t Long(std::size_t offset) const { return Int32Value(offset); }
  std::uint32_t UInt32Value(std::size_t offset) const { return static_cast<std::uint32_t>(Read(offset, 4)); }
  std::int64_t Int64Value(std::size_t offset) const { return static_cast<std::int64_t>(Read(offset, 8)); }
  std::uint64_t UInt64Value(std::size_t offset) const { return Read(offset, 8); }
  std::uint8_t Byte(std::size_t offset) const { return static_cast<std::uint8_t>(Read(offset, 1)); }
  void SetInt32Value(std::size_t offset, std::int32_t v) { Write(offset, 4, static_cast<std::uint32_t>(v)); }
  void SetUInt64Value(std::size_t offset, std::uint64_t v) { Write(offset, 8, v); }
  std::string StringValue(std::size_t offset, std::size_t length) const {
    Check(offset, length);
    return std::string(reinterpret_cast<const char*>(bytes_.data() + offset), length);
  }

private:
  void Check(std::size_t offset, std::size_t n) const {
    // Checks offset first and then n against the room left, so offset plus n is never computed and
    // cannot overflow; a zero-length access at offset Size() passes.
    if (offset > bytes_.size() || n > bytes_.size() - offset)
      throw OutOfBoundsException("memory block access out of bounds");
  }
  std::uint64_t Read(std::size_t offset, std::size_t n) const {
    Check(offset, n);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
      std::uint64_t b = bytes_[offset + i];
      // For bytes 01 02 03 04, little-endian gives 0x04030201 and big-endian 0x01020304.
      v |= LittleEndian ? (b << (8 * i)) : (b << (8 * (n - 1 - i)));
    }
    return v;
  }
  void Write(std::size_t offset, std::size_t n, std::uint64_t v) {
    Check(offset, n);
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t shift = LittleEndian ? 8 * i : 8 * (n - 1 - i);
      // Only the low n bytes of v are stored; SetInt32Value(0, -1) writes FF FF FF FF.
      bytes_[offset + i] = static_cast<std::uint8_t>(v >> shift);
    }
  }
  std::vector<std::uint8_t> bytes_;
};
