// The entities and blocks of a DXF drawing as the reader keeps them.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

class Entity {
public:
  explicit Entity(int kind) : kind(kind) {}
  virtual ~Entity() = default;
  // Sets flat2d and has3d from the entity's own data.
  virtual void Classify() = 0;

  bool flat2d = false;
  bool has3d = false;
  const Layer* layer = nullptr;
  int kind;
  std::string layerName;
  int color = 0;
};

using EntityList = std::vector<std::unique_ptr<Entity>>;

class Vertex : public Entity {
public:
  Vertex() : Entity(KindVertex) {}
  void Classify() override;

  double x = 0, y = 0, z = 0;
  int flags = 0;
  std::optional<int> faceIndex71, faceIndex72, faceIndex73;
};

class Polyline : public Entity {
public:
  Polyline() : Entity(KindPolyline) {}
  void Classify() override;

  int flags = 0;
  double x = 0, y = 0, z = 0;
  int mVertexCount = 0, nVertexCount = 0;
  // Present when the POLYLINE stated 71 or 72.
  std::optional<std::vector<Vertex>> mVertices, nVertices;
  std::vector<Vertex> vertices;
  int polylineType = 0;  // 1 POLYLINE, 2 LWPOLYLINE
};

class Insert : public Entity {
public:
  Insert() : Entity(KindInsert) {}
  void Classify() override;

  const Block* block = nullptr;
  std::string blockName;
  double x = 0, y = 0, z = 0;
  double scaleX = 1, scaleY = 1, scaleZ = 1;
  double rotation = 0;  // degrees
  bool all2d = true, all3d = true;
};

class Line : public Entity {
public:
  Line() : Entity(KindLine) {}
  void Classify() override;

  std::string name;
  double x1 = 0, y1 = 0, z1 = 0;
  double x2 = 0, y2 = 0, z2 = 0;
  double extrusionX = 0, extrusionY = 0, extrusionZ = 0;
};

class Circle : public Entity {
public:
  Circle() : Entity(KindCircle) {}
  void Classify() override;

  std::string name;
  double x = 0, y = 0, z = 0;
  double extrusionX = 0, extrusionY = 0, extrusionZ = 0;
  double radius = 0;
  double thickness = 0;
};

class Arc : public Entity {
public:
  Arc() : Entity(KindArc) {}
  void Classify() override;

  std::string name;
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

  std::string name;
  double x = 0, y = 0, z = 0;
  double extrusionX = 0, extrusionY = 0, extrusionZ = 0;
  double thickness = 0;
};

class Text : public Entity {
public:
  Text() : Entity(KindText) {}
  void Classify() override {}

  std::string name;
  double x = 0, y = 0, z = 0;
  std::string text;
};

class Block {
public:
  std::string layerName;
  std::string name;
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
