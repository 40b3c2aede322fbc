// The whole import through hostsim on generated packages. By default, the import against unzip
// plus reading of the same package, per package; with --stages, the import taken apart.
#include <cstring>

#include "Ratios.hpp"
#include "Stages.hpp"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--stages") == 0) return RunStages(argc - 1, argv + 1);
  return RunRatios(argc, argv);
}
