#include "framework/System.h"

namespace {
std::string gRoot = "/";
}

namespace System {
bool Gestalt(const std::string&, std::int64_t&) { return false; }
void SetGestaltRootForTesting(const std::string& root) { gRoot = root.empty() ? "/" : root; }
}  // namespace System
