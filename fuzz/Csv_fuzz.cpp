// Any bytes as a tree list: ReadCsv must end without a crash, leak, throw or undefined behaviour.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "readers/CsvReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // ReadCsv reads through the host's file layer, so the input goes through a file.
  static const std::string path = "/tmp/fuzz_csv_" + std::to_string(::getpid()) + ".csv";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  static const GS::Array<GS::UniString> wanted = {GS::UniString("species"), GS::UniString("x"),
                                                  GS::UniString("y"), GS::UniString("height")};
  CsvRows rows;
  ReadCsv(IO::Location(GS::UniString(path.c_str())), wanted, rows);
  // Made again for every input, so that no run leaves it behind.
  std::remove(path.c_str());
  return 0;
}
