// A device getter called through its binding record against the direct OpenCL call.
#include <benchmark/benchmark.h>

#include <CL/cl.h>

#include <cstdlib>
#include <string>

#include "check/OpenCLBindings.h"
#include "framework/PluginHost.h"
#include "framework/Runtime.h"

namespace {

// The array is built from the plug-in's CPU devices on the first call only and shared by every
// benchmark; ObjectAt(0) assumes at least one CPU device.
Plugin::Object Device() {
  static Plugin::Array devices = OpenCLQRV::AllDevices(CL_DEVICE_TYPE_CPU);
  return devices.ObjectAt(0);
}

void BindingRecordMaxComputeUnits(benchmark::State& state) {
  Plugin::Object device = Device();
  // The binding is resolved from its record string once, before the timed loop, so each iteration
  // measures only the call through it.
  Plugin::Binding<std::uint32_t(Plugin::Object)> units("CLDeviceQRV.MaxComputeUnits as UInt32");
  for (auto _ : state) benchmark::DoNotOptimize(units(device));
}
BENCHMARK(BindingRecordMaxComputeUnits);

void DirectMaxComputeUnits(benchmark::State& state) {
  cl_device_id d = nullptr;
  // Passes a null platform and takes the first CPU device; the status is not checked.
  clGetDeviceIDs(nullptr, CL_DEVICE_TYPE_CPU, 1, &d, nullptr);
  for (auto _ : state) {
    cl_uint v = 0;
    // Both the status and the value pass through DoNotOptimize so the compiler cannot drop the
    // query.
    benchmark::DoNotOptimize(clGetDeviceInfo(d, CL_DEVICE_MAX_COMPUTE_UNITS, sizeof v, &v, nullptr));
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(DirectMaxComputeUnits);

void BindingRecordName(benchmark::State& state) {
  Plugin::Object device = Device();
  Plugin::Binding<Plugin::String(Plugin::Object)> name("CLDeviceQRV.Name as String");
  for (auto _ : state) benchmark::DoNotOptimize(name(device));
}
BENCHMARK(BindingRecordName);

void DirectName(benchmark::State& state) {
  cl_device_id d = nullptr;
  clGetDeviceIDs(nullptr, CL_DEVICE_TYPE_CPU, 1, &d, nullptr);
  for (auto _ : state) {
    std::size_t size = 0;
    // The first call asks only for the size, the second fills a string of that size, so each
    // iteration also pays for an allocation, like the binding that returns a Plugin::String.
    clGetDeviceInfo(d, CL_DEVICE_NAME, 0, nullptr, &size);
    std::string s(size, '\0');
    clGetDeviceInfo(d, CL_DEVICE_NAME, size, s.data(), nullptr);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(DirectName);

}  // namespace

int main(int argc, char** argv) {
  Runtime::Init(argc, argv);
  const char* bundle = std::getenv("CALVENOR_BUNDLE");
  // Plug-ins must be loaded before any benchmark runs, since Device and the bindings resolve
  // through them; without CALVENOR_BUNDLE a relative path is used, so where the binary runs from
  // matters.
  PluginHost::LoadPlugins(bundle ? std::string(bundle) + "/Frameworks/Plugins" : std::string("Calvenor.app/Contents/Frameworks/Plugins"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
