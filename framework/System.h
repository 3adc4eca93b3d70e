#pragma once
// System services: the system log, the default browser, keyboard state.
#include <cstdint>
#include <functional>
#include <string>

namespace System {
// Writes text as one entry to the system log (ident "Calvenor").
void DebugLog(const std::string& text);
// Test seam: while a sink is set, log lines go to it instead of the system log.
using LogSink = std::function<void(const std::string&)>;
void SetLogSink(LogSink sink);
}  // namespace System

// Opens url in the default browser.
void ShowURL(const std::string& url);
using ShowURLHook = std::function<void(const std::string&)>;
void SetShowURLHookForTesting(ShowURLHook hook);

namespace Keyboard {
// Whether the Option key (Alt here) is held down right now.
bool AsyncOptionKey();
// Test seam: 0 = not held, 1 = held, -1 = ask the system.
void SetOptionKeyForTesting(int state);
}  // namespace Keyboard

namespace System {
// Answers the system-version selectors "sys1", "sys2" and "sys3" (major, minor, bug-fix);
// False, leaving result alone, when the version is unknown or the selector is another.
bool Gestalt(const std::string& selector, std::int64_t& result);
// Test seam: read the version from root/etc/os-release ("" restores "/").
void SetGestaltRootForTesting(const std::string& root);
}  // namespace System
