// system_profiler: prints reports on this machine's hardware in indented "Key: Value" lines.
//   system_profiler [--root DIR] SPBluetoothDataType | SPStorageDataType | SPDisplaysDataType ...
// --root reads /proc and /sys below DIR (a fixture tree) and leaves the system bus alone.
#include <QtCore/QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "helpers/system_profiler/Bluez.h"
#include "helpers/system_profiler/Reports.h"

namespace {
int Usage(const std::string& problem) {
  std::fprintf(stderr, "system_profiler: %s\n", problem.c_str());
  std::fprintf(stderr,
               "usage: system_profiler [--root DIR] SPBluetoothDataType|SPStorageDataType|SPDisplaysDataType ...\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string root = "/";
  bool liveSystem = true;
  std::vector<std::string> types;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--root" || arg.rfind("--root=", 0) == 0) {
      if (arg == "--root") {
        if (++i >= argc) return Usage("--root needs a folder");
        root = argv[i];
      } else {
        root = arg.substr(7);
      }
      std::error_code ec;
      if (root.empty() || !std::filesystem::is_directory(root, ec)) return Usage("no such folder: " + root);
      liveSystem = false;
    } else if (arg == "SPBluetoothDataType" || arg == "SPStorageDataType" || arg == "SPDisplaysDataType") {
      types.push_back(arg);
    } else {
      return Usage("unknown data type: " + arg);
    }
  }
  if (types.empty()) return Usage("no data type given");

  std::string out;
  for (const std::string& type : types) {
    if (type == "SPBluetoothDataType") {
      std::vector<Profiler::BluetoothController> controllers = Profiler::ReadBluetoothControllers(root);
      if (liveSystem) {
        QCoreApplication app(argc, argv);  // the system bus wants an application object
        Profiler::AddBluezAdapters(controllers);
      }
      out += Profiler::BluetoothReport(controllers);
    } else if (type == "SPStorageDataType") {
      out += Profiler::StorageReport(root);
    } else {
      out += Profiler::DisplaysReport(root);
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
