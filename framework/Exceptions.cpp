/*
 * Each RuntimeException gets a snapshot of the call chain: CaptureStack takes up to 48 return
 * addresses from backtrace, turns them into symbol lines and demangles the C++ names it finds.
 */
#include "framework/Exceptions.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace {
std::vector<std::string> CaptureStack() {
  void* frames[48];
  int n = backtrace(frames, 48);
  std::vector<std::string> out;
  std::unique_ptr<char*, decltype(&std::free)> syms(backtrace_symbols(frames, n), &std::free);
  if (!syms) return out;
  // Skip this function and the exception's constructor.
  for (int i = 2; i < n; ++i) {
    std::string line = syms.get()[i];
    auto open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
    // A frame like "prog(_ZN3Foo3barEv+0x1c)" yields the text between "(" and "+", which becomes
    // "Foo::bar()"; a line lacking either marker, or with nothing between them, is kept raw.
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      std::string mangled = line.substr(open + 1, plus - open - 1);
      int status = 0;
      std::unique_ptr<char, decltype(&std::free)> dem(
          abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
      if (status == 0 && dem) line = dem.get();
      else line = mangled;
    }
    out.push_back(std::move(line));
  }
  return out;
}
}  // namespace

RuntimeException::RuntimeException(std::string message, int errorNumber)
    : message_(std::move(message)), errorNumber_(errorNumber), stack_(CaptureStack()) {}

RuntimeException::~RuntimeException() = default;
