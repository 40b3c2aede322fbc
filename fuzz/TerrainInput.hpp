// One input of the terrain target, as bytes (little-endian): the placement's angle and origin
// (three doubles), a byte of flags (1 contour lines, 2 road, 4 water), the area ring (a 16-bit
// count, then x and y doubles), the terrain, road and water models (each a 32-bit length and its
// 3DS bytes), and the contour drawing (the rest). What the bytes cut short stays empty.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

struct TerrainInput {
  double angle = 0, originX = 0, originY = 0;
  bool contours = false, road = false, water = false;
  std::vector<std::pair<double, double>> ring;
  std::string terrain3ds, road3ds, water3ds, dxf;
};

class TerrainInputReader {
public:
  TerrainInputReader(const uint8_t* data, size_t size) : at(data), end(data + size) {}

  TerrainInput Read() {
    TerrainInput in;
    in.angle = Number<double>(), in.originX = Number<double>(), in.originY = Number<double>();
    const uint8_t flags = Number<uint8_t>();
    in.contours = flags & 1, in.road = flags & 2, in.water = flags & 4;
    for (uint16_t n = Number<uint16_t>(); n > 0 && at < end; --n) {
      const double x = Number<double>();
      in.ring.emplace_back(x, Number<double>());
    }
    in.terrain3ds = Bytes(Number<uint32_t>());
    in.road3ds = Bytes(Number<uint32_t>());
    in.water3ds = Bytes(Number<uint32_t>());
    in.dxf = Bytes(size_t(end - at));
    return in;
  }

private:
  template <class T>
  T Number() {
    T value{};
    if (size_t(end - at) >= sizeof(T)) {
      std::memcpy(&value, at, sizeof(T));
      at += sizeof(T);
    } else {
      at = end;
    }
    return value;
  }
  std::string Bytes(size_t length) {
    length = std::min(length, size_t(end - at));
    std::string bytes(reinterpret_cast<const char*>(at), length);
    at += length;
    return bytes;
  }

  const uint8_t* at;
  const uint8_t* end;
};

inline std::string WriteTerrainInput(const TerrainInput& in) {
  std::string out;
  auto number = [&](auto value) { out.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
  number(in.angle), number(in.originX), number(in.originY);
  number(uint8_t((in.contours ? 1 : 0) | (in.road ? 2 : 0) | (in.water ? 4 : 0)));
  number(uint16_t(in.ring.size()));
  for (const auto& [x, y] : in.ring) number(x), number(y);
  for (const std::string* model : {&in.terrain3ds, &in.road3ds, &in.water3ds}) {
    number(uint32_t(model->size()));
    out += *model;
  }
  return out + in.dxf;
}
