// Any bytes: the reader must end, without a crash, leak or undefined behaviour.
#include <cstddef>
#include <cstdint>

#include "readers/DxfReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SimpleDxf::Reader reader;
  const char* bytes = reinterpret_cast<const char*>(data);
  if (reader.Read(FileBytes(bytes, bytes + size))) {
    for (const auto& [name, layer] : reader.tables.layers) reader.ToText(name);
  }
  return 0;
}
