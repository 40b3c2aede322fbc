// The entities and blocks of a DXF drawing as the reader keeps them.
#pragma once
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "readers/DxfStorage.hpp"
#include "readers/DxfTables.hpp"

namespace SimpleDxf {

class Block;

enum EntityKind : int {
  KindVertex = 0,
  KindPolyline = 1,
  KindInsert = 2,
  KindLine = 3,
  KindCircle = 4,
  KindArc = 5,
  KindPoint = 6,
  KindText = 7
};

// Fields ordered so that an entity's own fields begin right after its few bytes of base.
class Entity {
public:
  explicit Entity(int kind) : kind(kind) {}
  virtual ~Entity() = default;
  // Sets flat2d and has3d from the entity's own data.
  virtual void Classify() = 0;

  const Layer* layer = nullptr;
  String layerName;
  int kind;
  int color = 0;
  bool flat2d = false;
  bool has3d = false;
};

// An entity in a list; the reader's pools own it.
class EntityPointer {
public:
  EntityPointer(Entity* entity) : entity(entity) {}
  Entity* get() const { return entity; }
  Entity& operator*() const { return *entity; }
  Entity* operator->() const { return entity; }

private:
  Entity* entity;
};

// Entities in file order.
using EntityList = std::vector<EntityPointer>;

class Vertex : public Entity {
public:
  Vertex() : Entity(KindVertex) {}
  void Classify() override;

  double x = 0, y = 0, z = 0;
  int flags = 0;
  std::optional<int> faceIndex71, faceIndex72, faceIndex73;
};

// A point of a LWPOLYLINE: its z is the polyline's elevation.
struct PlainPoint {
  double x, y;
};

// A VERTEX record of a POLYLINE as the polyline keeps it.
struct VertexRecord {
  double x, y, z;
  String layerName;
  int flags;
  int color;
  int faceIndex[3];
  uint8_t faceIndexStated;  // bit k: faceIndex[k] (codes 71, 72, 73) occurred
  bool flat2d, has3d;

  static VertexRecord Of(const Vertex& vertex);
  Vertex ToVertex() const;
};

// A polyline keeps no more vertices than this; a drawing within the file size limit has fewer.
constexpr size_t MaxPolylineVertices = UINT32_MAX;

// The vertices of a polyline, held by the reader: plain points for a LWPOLYLINE, records for
// the VERTEX records of a POLYLINE. Each reads as a Vertex, made when it is asked for.
class VertexList {
public:
  class Iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Vertex;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Vertex;

    Iterator(const VertexList* list, size_t at) : list(list), at(at) {}
    Vertex operator*() const { return (*list)[at]; }
    Iterator& operator++() {
      ++at;
      return *this;
    }
    bool operator==(const Iterator& other) const { return at == other.at; }

  private:
    const VertexList* list;
    size_t at;
  };

  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  // Exactly as many as were read: a count stated in the file reserves nothing.
  size_t capacity() const { return count; }
  Vertex operator[](size_t at) const;
  Vertex front() const { return (*this)[0]; }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, count); }
  operator std::vector<Vertex>() const { return std::vector<Vertex>(begin(), end()); }

  // Whether `holds` is true of every x, y and z (a light polyline's elevation included).
  bool EveryCoordinate(bool (*holds)(double)) const;

  void SetPoints(PlainPoint* from, size_t n, double z);
  void SetRecords(VertexRecord* from, size_t n);
  // Each vertex classified as Vertex::Classify does.
  void Classify();

private:
  // Plain points (elevation their z) or records, as `plain` says.
  void* held = nullptr;
  double elevation = 0;
  uint32_t count = 0;
  bool plain = false;
  bool classified = false;
};

// An optional array of vertices behind one pointer: few polylines are meshes.
class OptionalVertices {
public:
  bool has_value() const { return part != nullptr; }
  explicit operator bool() const { return has_value(); }
  std::vector<Vertex>& operator*() { return *part; }
  const std::vector<Vertex>& operator*() const { return *part; }
  std::vector<Vertex>* operator->() { return part.get(); }
  const std::vector<Vertex>* operator->() const { return part.get(); }
  std::vector<Vertex>& emplace() {
    part = std::make_unique<std::vector<Vertex>>();
    return *part;
  }

private:
  std::unique_ptr<std::vector<Vertex>> part;
};

class Polyline : public Entity {
public:
  Polyline() : Entity(KindPolyline) {}
  void Classify() override;

  int flags = 0;
  double x = 0, y = 0, z = 0;
  int mVertexCount = 0, nVertexCount = 0;
  // Present when the POLYLINE stated 71 or 72.
  OptionalVertices mVertices, nVertices;
  VertexList vertices;
  int polylineType = 0;  // 1 POLYLINE, 2 LWPOLYLINE
};

class Insert : public Entity {
public:
  Insert() : Entity(KindInsert) {}
  void Classify() override;

  const Block* block = nullptr;
  String blockName;
  double x = 0, y = 0, z = 0;
  double scaleX = 1, scaleY = 1, scaleZ = 1;
  double rotation = 0;  // degrees
  bool all2d = true, all3d = true;
};

class Line : public Entity {
public:
  Line() : Entity(KindLine) {}
  void Classify() override;

  String name;
  double x1 = 0, y1 = 0, z1 = 0;
  double x2 = 0, y2 = 0, z2 = 0;
  double extrusionX = 0, extrusionY = 0, extrusionZ = 0;
};

class Circle : public Entity {
public:
  Circle() : Entity(KindCircle) {}
  void Classify() override;

  String name;
  double x = 0, y = 0, z = 0;
  double extrusionX = 0, extrusionY = 0, extrusionZ = 0;
  double radius = 0;
  double thickness = 0;
};

class Arc : public Entity {
public:
  Arc() : Entity(KindArc) {}
  void Classify() override;

  String name;
  double x = 0, y = 0, z = 0;
  double extrusionX = 0, extrusionY = 0, extrusionZ = 0;
  double radius = 0;
  double thickness = 0;
  double startAngle = 0, endAngle = 0;  // degrees, as the file gives them
};

class Point : public Entity {
public:
  Point() : Entity(KindPoint) {}
  void Classify() override;

  String name;
  double x = 0, y = 0, z = 0;
  double extrusionX = 0, extrusionY = 0, extrusionZ = 0;
  double thickness = 0;
};

class Text : public Entity {
public:
  Text() : Entity(KindText) {}
  void Classify() override {}

  String name;
  double x = 0, y = 0, z = 0;
  String text;
};

class Block {
public:
  String layerName;
  String name;
  int flags = 0;
  double baseX = 0, baseY = 0, baseZ = 0;
  EntityList entities;

  // Filled once by the resolution: 0 new, 1 being resolved, 2 resolved.
  int resolveState = 0;
  // Levels of blocks below and including this one, through its bound inserts.
  int depth = 1;
  // The classification of the entities, folded: any flat2d, any has3d, all flat2d, all has3d.
  bool anyFlat2d = false, anyHas3d = false, allFlat2d = true, allHas3d = true;
};

}  // namespace SimpleDxf
