/*
 * Turns a parsed DXF drawing into host elements inside one undoable step. Place2DElements obtains
 * the parse, kept or fresh, and gives it to a BaseMap2D, whose Place2DEntities walks the top-level
 * entities. PlaceDxfEntity and PlaceReference call each other to go down through nested blocks,
 * passing the current layer and the composed transform along. What cannot be drawn is counted in
 * members on the way and reported after the walk, not entity by entity.
 */
#include "import/BaseMap2D.hpp"

#include <cmath>
#include <cstring>
#include <memory>

#include "ACAPI/Attributes.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "import/BaseMapElements.hpp"
#include "import/UndoableStep.hpp"
#include "readers/DxfMapValues.hpp"
#include "shell/Guard.hpp"
#include "shell/Report.hpp"
#include "shell/TextConversion.hpp"

namespace {

constexpr double SamePoint = 1e-5;

// The axes are compared separately: points 0.000009 apart in both x and y coincide, though their
// distance is above the tolerance. The callers pass the drawing's own coordinates, before any
// block scale.
bool Coincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < SamePoint && std::fabs(y1 - y2) < SamePoint;
}

}  // namespace

void Place2DElements(const IO::Location& file, API_AttributeIndex layer, KeptDrawing* keptDrawing) {
  // Stands in when the caller keeps no drawing, so that the steps below need no null test.
  KeptDrawing none;
  KeptDrawing& kept = keptDrawing != nullptr ? *keptDrawing : none;
  GuardHostCallback("Place2DElements", 0, [&] {
    FileBytes bytes;
    // The reader reports a failed open or read itself, not a length it could not have.
    if (ReadFileToBuffer(bytes, file) != 0) {
      kept.Clear();
      ReportMessage("Error: DXF File (%s) not found!", ReportPath(file).c_str());
      return 0;
    }
    std::unique_ptr<SimpleDxf::Reader> parsed = kept.Take(file, bytes);
    if (parsed == nullptr) {
      parsed = std::make_unique<SimpleDxf::Reader>();
      parsed->Read(std::move(bytes));
    }
    // Frees the file's bytes before the placing: they are still held here when a kept parse was
    // used. After the move above, this does no harm.
    FileBytes().swap(bytes);
    const SimpleDxf::Reader& reader = *parsed;
    if (!reader.failure.empty()) {
      ReportMessage("Error point: TUNDREL / Place2DElements() / SimpleDxf::Reader::Read() / %s: what was read is placed",
                    reader.failure.c_str());
    }
    // Holds a reference to the reader, so `parsed` has to outlive it.
    BaseMap2D placement(reader, layer);
    RunUndoableStep("Place2DElements()", "Placing TUNDREL elements",
                    [&] { return GSErrCode(placement.Place2DEntities()); });
    // Comes after the step, because `placement.offMap` is counted during it. The sum joins what
    // the reader left out with what block references took off the map.
    ReportEntitiesOffMap(file, reader.offMapEntities + placement.offMap, "the base map");
    return 0;
  });
}

int BaseMap2D::Place2DEntities() {
  // The identity: top-level entities keep their coordinates.
  const BlockTransform drawing;
  for (const auto& entity : reader.entities) {
    // A guard of its own for each top-level entity, and the result is not looked at: an entity
    // that fails does not keep the following ones from being placed.
    GuardHostCallback("Place2DEntities", -1, [&] { return PlaceDxfEntity(*entity, layer, drawing, BaseMapScale); });
  }
  if (unboundReferences > 0) {
    ReportMessage("Error point: TUNDREL / Place2DElements() / No block in insert command: %d block references passed over",
                  unboundReferences);
  }
  if (meshPolylines > 0) {
    ReportMessage("Error point: TUNDREL / Place2DElements() / MVertices in 2D object. %d polylines passed over",
                  meshPolylines);
  }
  if (unevenReferences > 0) {
    ReportMessage("Error point: TUNDREL / Place2DElements() / %d block references scaled unevenly in x and y: their "
                  "circles and arcs are drawn round",
                  unevenReferences);
  }
  // `handled` goes past the limit only when an entity was refused: a drawing of exactly 4194304
  // entities is placed whole and gives no report.
  if (handled > MaxBaseMapEntities) {
    ReportMessage("Error point: TUNDREL / Place2DElements() / the drawing expands to more than %ld entities: the rest "
                  "is passed over",
                  MaxBaseMapEntities);
  }
  return 0;
}

int BaseMap2D::PlaceDxfEntity(const SimpleDxf::Entity& entity, API_AttributeIndex entityLayer,
                              const BlockTransform& transform, double scale) {
  // Counted before anything else, so references, points and entities that draw nothing use up the
  // limit too.
  if (++handled > MaxBaseMapEntities) return 0;
  // References leave before the layer tests below, so one on layer "DEFAULT" still has its block
  // placed.
  if (entity.kind == SimpleDxf::KindInsert) {
    return PlaceReference(static_cast<const SimpleDxf::Insert&>(entity), entityLayer, transform, scale);
  }

  if (entity.layerName == "DEFAULT") return 0;
  // An entity in a block that names a layer goes there; one that names none keeps the layer handed
  // down, in the end the caller's.
  if (!entity.layerName.empty()) entityLayer = GetDxfLayerIndex(entity.layerName);
  switch (entity.kind) {
    case SimpleDxf::KindPolyline:
      return PlacePolylineEntity(static_cast<const SimpleDxf::Polyline&>(entity), entityLayer, transform, scale);
    case SimpleDxf::KindLine: {
      const auto& line = static_cast<const SimpleDxf::Line&>(entity);
      // A line without length makes no element but still counts as handled, as a point does.
      if (!Coincide(line.x1, line.y1, line.x2, line.y2)) {
        Count(PlaceLine(entityLayer, transform, scale, line.x1, line.y1, line.x2, line.y2));
      }
      return 1;
    }
    case SimpleDxf::KindCircle: {
      const auto& circle = static_cast<const SimpleDxf::Circle&>(entity);
      Count(PlaceCircle(entityLayer, transform, scale, circle.x, circle.y, circle.radius));
      return 1;
    }
    case SimpleDxf::KindArc: {
      const auto& arc = static_cast<const SimpleDxf::Arc&>(entity);
      Count(PlaceArc(entityLayer, transform, scale, arc.x, arc.y, arc.radius, arc.startAngle, arc.endAngle));
      return 1;
    }
    case SimpleDxf::KindPoint:
      return 1;
    case SimpleDxf::KindText: {
      const auto& text = static_cast<const SimpleDxf::Text&>(entity);
      Count(PlaceText(entityLayer, transform, scale, text.x, text.y, reader.ToText(text.text)));
      return 1;
    }
    // The -1 stops the walk of the block that holds the entity and passes up through the
    // references around it; Place2DEntities then goes on with its next entity.
    default:
      ReportMessage("invalid 2D item");
      return -1;
  }
}

// The reference's own layer is not looked at: its entities keep the layer this call was given.
int BaseMap2D::PlaceReference(const SimpleDxf::Insert& insert, API_AttributeIndex entityLayer,
                              const BlockTransform& transform, double scale) {
  if (insert.block == nullptr) {
    ++unboundReferences;
    return 0;
  }
  // Signs are ignored: scales of -2 and 2 are a mirror that keeps circles round, while 2 and 3
  // would make ellipses.
  if (std::fabs(insert.scaleX) != std::fabs(insert.scaleY)) ++unevenReferences;
  const BlockTransform inner = transform.Inserted(insert);
  int sum = 0;
  for (const auto& child : insert.block->entities) {
    // Ends the loop as well as the placing. Ten levels of blocks with ten references each would
    // otherwise mean ten thousand million calls that place nothing.
    if (handled > MaxBaseMapEntities) break;
    const int placed = PlaceDxfEntity(*child, entityLayer, inner, scale);
    if (placed < 0) return -1;
    sum += placed;
  }
  return sum;
}

int BaseMap2D::PlacePolylineEntity(const SimpleDxf::Polyline& polyline, API_AttributeIndex entityLayer,
                                   const BlockTransform& transform, double scale) {
  // A polygon or polyface mesh has no 2D drawing.
  if (polyline.mVertexCount > 0) {
    ++meshPolylines;
    return 0;
  }
  const auto& v = polyline.vertices;
  if (v.empty()) return 0;
  // Two vertices become a plain line, whatever the closed flag says, and none at all when they
  // coincide.
  if (v.size() == 2) {
    if (!Coincide(v[0].x, v[0].y, v[1].x, v[1].y)) {
      Count(PlaceLine(entityLayer, transform, scale, v[0].x, v[0].y, v[1].x, v[1].y));
    }
  } else {
    Count(PlacePolyline(entityLayer, transform, scale, polyline.flags, v));
  }
  return 1;
}

// The map is keyed by the name as the drawing spells it, so the conversion and the host's search
// are left out for a name already settled.
API_AttributeIndex BaseMap2D::GetDxfLayerIndex(const std::string& name) {
  auto known = layers.find(name);
  if (known != layers.end()) return known->second;
  API_Attribute attribute;
  BNZeroMemory(&attribute, sizeof(attribute));
  attribute.header.typeID = API_LayerID;
  // The limit leaves room behind the name, where the zeroed structure supplies the terminator that
  // memcpy does not write.
  const std::string bytes = ToSystemBytes(reader.ToText(name), API_AttrNameLen - 2);
  std::memcpy(attribute.header.name, bytes.data(), bytes.size());
  // Searched before creating, so that a layer the project already has is used.
  if (ACAPI_Attribute_Search(&attribute.header) == NoError) return layers[name] = attribute.header.index;
  // A layer that could not be made is asked for again by the next entity.
  if (ACAPI_Attribute_Create(&attribute, nullptr) == NoError) return layers[name] = attribute.header.index;
  return attribute.header.index;
}
