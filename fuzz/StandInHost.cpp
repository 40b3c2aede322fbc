/*
 * Resets the simulated host and connects the add-on before an input, then compares the host's
 * memory counts after it with those from before. FreshStandInHost must run first, since
 * CheckStandInHost measures against the counts it leaves in memoryBefore.
 */
#include "StandInHost.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ACAPI/Exports.hpp"
#include "sim/AddOn.hpp"
#include "sim/Checker.hpp"
#include "sim/Host.hpp"
#include "sim/Memory.hpp"

namespace {

sim::MemoryCounts memoryBefore;

}  // namespace

void FreshStandInHost() {
  sim::Reset();
  const char* home = std::getenv("TUNDREL_FUZZ_HOME");
  sim::Settings().home = home != nullptr ? home : "/tmp/tundrel-fuzz-" + std::to_string(getpid());
  std::filesystem::create_directories(sim::Settings().home);
  std::string error;
  if (!sim::ConnectAddOn(GetExportedFuncAddrs, SetImportedFuncAddrs, TUNDREL_ADDON_DIR "/Tundrel.so", &error)) {
    std::fprintf(stderr, "the stand-in host did not connect: %s\n", error.c_str());
    std::abort();
  }
  // Taken after connecting, so that what the add-on allocates while it connects is not counted
  // against the input.
  memoryBefore = sim::TheMemory();
}

void CheckStandInHost() {
  const sim::MemoryCounts& memory = sim::TheMemory();
  // Compared for inequality, so an input that frees more than it made traps as well.
  if (memory.liveBlocks != memoryBefore.liveBlocks || memory.livePtrs != memoryBefore.livePtrs ||
      memory.liveHandles != memoryBefore.liveHandles)
    __builtin_trap();
  for (const sim::ContractViolation& v : sim::TakeViolations()) {
    std::fprintf(stderr, "contract violation: %s answered %d: %s\n", v.operation.c_str(), int(v.code), v.detail.c_str());
    __builtin_trap();
  }
}
