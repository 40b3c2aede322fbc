#include "import/PlacementPreparation.hpp"

#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "import/Importer.hpp"
#include "import/MapVertex.hpp"
#include "readers/FileBuffer.hpp"
#include "readers/Load3ds.hpp"
#include "readers/MapValue.hpp"
#include "shell/Report.hpp"

PlacementOriginRecord PlacementOrigin;

namespace {

constexpr double Largest = std::numeric_limits<double>::max();

// Comparisons false for a NaN, so a coordinate that is not a number changes nothing.
void Widen(double value, double& low, double& high) {
  if (value < low) low = value;
  if (value > high) high = value;
}

void ZeroWhenUnreached(double& low, double& high) {
  if (!(low <= high)) low = high = 0;
}

bool IsMeasured(Int32 type) { return type >= TerrainCategory && type <= VegetationCategory; }

}  // namespace

UInt64 TruncatedExtent(double size) {
  if (!(size >= 0)) return 0;
  if (size >= 18446744073709551616.0) return std::numeric_limits<UInt64>::max();
  return static_cast<UInt64>(size);
}

int ComputeObjectsBoundingBox(std::span<const import_object> objects, BoundingBox3D& box) {
  box = BoundingBox3D{Largest, Largest, Largest, -Largest, -Largest, -Largest};
  // One buffer for every model: its memory is had once, not mapped afresh for each file.
  FileBytes bytes;
  for (const import_object& object : objects) {
    // The base map and the surroundings hold no 3DS vertices.
    if (!IsMeasured(object.type)) continue;
    IO::Location file = ModelFileToRead(object.file);
    bytes.clear();
    if (int err = ReadFileToBuffer(bytes, file); err != 0) {
      ReportMessage("Error: 3DS File (%s) not found!", ReportPath(file).c_str());
      return err;
    }
    Model3ds model;
    Load3dsVertices(model, bytes);
    for (const Mesh3ds& mesh : model.meshes) {
      for (const Vec3f& vertex : mesh.vertices) {
        // A vertex no map can hold would stretch every part's box to it; the mesh steps report it.
        if (!IsMapVertex(vertex)) continue;
        Widen(vertex.x, box.minX, box.maxX);
        Widen(vertex.y, box.minY, box.maxY);
        Widen(vertex.z, box.minZ, box.maxZ);
      }
    }
  }
  ZeroWhenUnreached(box.minX, box.maxX);
  ZeroWhenUnreached(box.minY, box.maxY);
  ZeroWhenUnreached(box.minZ, box.maxZ);
  return 0;
}

namespace {

enum class AreaFile { Absent, Unread, Polygon, NotAPolygon, NotAMapPoint };

// The polygon of the area file, and whether the file was read and held one. A point that no map
// can hold refuses the whole ring, its number (from 1) in `badPoint`.
AreaFile ReadArea(const Importer& importer, GS::Array<API_Coord>& polygon, UIndex* badPoint = nullptr) {
  if (importer.areaFile.IsEmpty()) return AreaFile::Absent;
  FileBytes bytes;
  if (ReadFileToBuffer(bytes, importer.areaFile) != 0) return AreaFile::Unread;
  if (bytes.empty()) return AreaFile::NotAPolygon;
  // The text ends at its first 0 byte.
  const char* text = bytes.data();
  const size_t length = strnlen(text, bytes.size());
  nlohmann::json root = nlohmann::json::parse(text, text + length, nullptr, false);
  if (!root.is_object()) return AreaFile::NotAPolygon;
  auto coordinates = root.find("coordinates");
  if (coordinates == root.end() || !coordinates->is_array() || coordinates->empty()) return AreaFile::NotAPolygon;
  const nlohmann::json& ring = (*coordinates)[0];
  if (!ring.is_array()) return AreaFile::NotAPolygon;
  for (const nlohmann::json& point : ring) {
    if (!point.is_array() || point.size() < 2 || !point[0].is_number() || !point[1].is_number()) {
      polygon.Clear();
      return AreaFile::NotAPolygon;
    }
    const API_Coord coord{point[0].get<double>(), point[1].get<double>()};
    if (!IsMapValue(coord.x) || !IsMapValue(coord.y)) {
      if (badPoint != nullptr) *badPoint = polygon.GetSize() + 1;
      polygon.Clear();
      return AreaFile::NotAMapPoint;
    }
    polygon.Push(coord);
  }
  return polygon.IsEmpty() ? AreaFile::NotAPolygon : AreaFile::Polygon;
}

}  // namespace

GS::Array<API_Coord> ReadAreaCoordinates(const Importer& importer) {
  GS::Array<API_Coord> polygon;
  ReadArea(importer, polygon);
  return polygon;
}

int ComputeCoordsBoundingBox(const GS::Array<API_Coord>& polygon, BoundingBox3D& box) {
  // Without a polygon the models' own horizontal range stays.
  if (polygon.IsEmpty()) return 0;
  box.minX = box.minY = Largest;
  box.maxX = box.maxY = -Largest;
  for (UIndex i = 0; i < polygon.GetSize(); ++i) {
    Widen(polygon[i].x, box.minX, box.maxX);
    Widen(polygon[i].y, box.minY, box.maxY);
  }
  return 0;
}

void TransformImportObjects(std::span<import_object> objects, const BoundingBox3D& box, double originX,
                            double originY, double originZ, double angle) {
  const double s = std::sin(angle), c = std::cos(angle);
  for (import_object& object : objects) {
    object.min_x = box.minX;
    object.min_y = box.minY;
    object.min_z = box.minZ;
    object.extent_x = TruncatedExtent(box.maxX - box.minX);
    object.extent_y = TruncatedExtent(box.maxY - box.minY);
    object.extent_z = TruncatedExtent(box.maxZ - box.minZ);
    const double dx = object.min_x - box.minX, dy = object.min_y - box.minY;
    object.pos_x = dx * c - dy * s + originX;
    object.pos_y = dx * s + dy * c + originY;
    object.pos_z = object.min_z - box.minZ + originZ;
    object.angle = angle;
  }
}

int PrepareObjectPlacement(const Importer& importer, std::span<import_object> objects) {
  BoundingBox3D box;
  if (int err = ComputeObjectsBoundingBox(objects, box); err != 0) return err;
  GS::Array<API_Coord> area;
  // The reading reports an open or read failure, but not a length it could not have.
  UIndex badPoint = 0;
  const AreaFile read = ReadArea(importer, area, &badPoint);
  const std::string path = ReportPath(importer.areaFile);
  if (read == AreaFile::NotAMapPoint)
    ReportMessage("Warning: the area file (%s) holds a point that no map can hold (point %u of the ring): the models' "
                  "extent is used.",
                  path.c_str(), badPoint);
  else if (read == AreaFile::NotAPolygon)
    ReportMessage("Warning: the area file (%s) holds no polygon: the models' extent is used.", path.c_str());
  else if (read == AreaFile::Unread)
    ReportMessage("Warning: the area file (%s) cannot be read: the models' extent is used.", path.c_str());
  ComputeCoordsBoundingBox(area, box);
  PlacementOrigin = PlacementOriginRecord{};
  TransformImportObjects(objects, box, PlacementOrigin.x, PlacementOrigin.y, PlacementOrigin.z, PlacementOrigin.angle);
  return 0;
}
