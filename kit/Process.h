#pragma once
// Process services of the kit.

namespace UtilGlobalsQRV {
// Ends the process at once with that exit code.
[[noreturn]] void ExitQRV(int code);
}  // namespace UtilGlobalsQRV
