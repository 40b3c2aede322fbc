// The base map: a DXF drawing placed into the project as 2D elements.
#pragma once
#include <map>
#include <string>

#include "ACAPI/Elements.hpp"
#include "InputOutput/Location.hpp"
#include "import/BlockTransform.hpp"
#include "readers/DxfReader.hpp"
#include "readers/KeptDrawing.hpp"

// Entities handled, block contents counted once per reference, before the rest of a drawing is
// passed over: nested references can multiply a small file into more than any project holds.
constexpr long MaxBaseMapEntities = 1L << 22;
// Every coordinate and radius is divided by this.
constexpr double BaseMapScale = 1.0;

// Reads the drawing and places its entities in one undoable step "Placing TUNDREL elements",
// each on the layer named after its DXF layer (made when missing), `layer` when it names none.
// An unreadable file places nothing; what a failed read kept is placed. Nothing is thrown. The
// file is read all the same when `keptDrawing` holds its parse: that parse stands in for parsing
// the same bytes again, and is gone when the call returns.
void Place2DElements(const IO::Location& file, API_AttributeIndex layer, KeptDrawing* keptDrawing = nullptr);

// One drawing's placement: the reader, the caller's layer, and what is found on the way.
class BaseMap2D {
public:
  BaseMap2D(const SimpleDxf::Reader& reader, API_AttributeIndex layer) : reader(reader), layer(layer) {}

  // The body of the undoable step: every top-level entity, then one report line for each kind
  // of entity passed over. Always 0.
  int Place2DEntities();
  // The number of entities handled, or -1 for a kind this placement does not know.
  int PlaceDxfEntity(const SimpleDxf::Entity& entity, API_AttributeIndex entityLayer, const BlockTransform& transform,
                     double scale);
  // The project's layer of that DXF layer name, made when missing; a name found or made once is
  // kept for the rest of the drawing.
  API_AttributeIndex GetDxfLayerIndex(const std::string& name);

  const SimpleDxf::Reader& reader;
  API_AttributeIndex layer;
  std::map<std::string, API_AttributeIndex> layers;
  int unboundReferences = 0;
  int meshPolylines = 0;
  int unevenReferences = 0;
  // Entities a block reference would take off the map, left out.
  long offMap = 0;
  long handled = 0;

private:
  void Count(bool onMap) { offMap += onMap ? 0 : 1; }
  int PlaceReference(const SimpleDxf::Insert& insert, API_AttributeIndex entityLayer, const BlockTransform& transform,
                     double scale);
  int PlacePolylineEntity(const SimpleDxf::Polyline& polyline, API_AttributeIndex entityLayer,
                          const BlockTransform& transform, double scale);
};
