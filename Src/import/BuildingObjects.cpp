/*
 * Turns a building model file into object records for one library part. CollectBuildingObjects
 * bundles the caller's settings and guards the work; CollectBuildings finds the part, converts the
 * model and appends a record for every entry that has a shape. BuildingRecord flattens the entry's
 * vertices, normals, edges and faces into tables of numbers, the form in which the part takes them
 * as array parameters.
 */
#include "import/BuildingObjects.hpp"

#include "ACAPI/APIErrors.hpp"
#include "import/FindLibPart.hpp"
#include "import/gdl/GdlMeshConverter.hpp"
#include "shell/Guard.hpp"

namespace {

constexpr int KindBuilding = 1;

using Rows = GS::Array<GS::Array<double>>;

struct BuildingAttributes {
  short layer;
  double z;
  short pen, fillPen, backPen, fillType, surface, surface2;
};

// Three columns: the texture coordinates are left out. The order is kept, since edges refer to
// vertices by number.
Rows VertexRows(const kimro::GdlMeshMaterialData& entry) {
  Rows rows;
  rows.SetCapacity(entry.vertices.GetSize());
  for (const kimro::Coord3DUV& v : entry.vertices) rows.Push({v.x, v.y, v.z});
  return rows;
}

Rows NormalRows(const kimro::GdlMeshMaterialData& entry) {
  Rows rows;
  rows.SetCapacity(entry.normals.GetSize());
  for (const Geometry::Vector3<double>& n : entry.normals) rows.Push({n.x, n.y, n.z});
  return rows;
}

// Five columns in a fixed order. The whole numbers travel as doubles, because Rows is the one
// table type for the four arrays.
Rows EdgeRows(const kimro::GdlMeshMaterialData& entry) {
  Rows rows;
  rows.SetCapacity(entry.edges.GetSize());
  for (const kimro::GdlEdge& e : entry.edges)
    rows.Push({double(e.vertex1), double(e.vertex2), double(e.face1), double(e.face2), double(e.status)});
  return rows;
}

// The count of the face's edge numbers, its normal, a status 0, then the signed edge numbers.
Rows FaceRows(const kimro::GdlMeshMaterialData& entry) {
  Rows rows;
  rows.SetCapacity(entry.faces.GetSize());
  for (const kimro::GdlFace& f : entry.faces) {
    GS::Array<double> row;
    // Three fixed values come before the edges. A face with normal 4 and edges 1, 2, -3 gives the
    // row 3, 4, 0, 1, 2, -3, so rows differ in length and the leading count tells where one ends.
    row.SetCapacity(3 + f.edges.GetSize());
    row.Push(double(f.edges.GetSize()));
    row.Push(double(f.normal));
    row.Push(0);
    for (int edge : f.edges) row.Push(double(edge));
    rows.Push(std::move(row));
  }
  return rows;
}

ObjectGenerationInfo BuildingRecord(const API_LibPart& part, const kimro::GdlMeshMaterialData& entry,
                                    const BuildingAttributes& a) {
  ObjectGenerationInfo record(part, KindBuilding, a.layer, a.z);
  record.AddParameter(ObjectParameter(APIParT_Length, "vertArray", VertexRows(entry)));
  record.AddParameter(ObjectParameter(APIParT_Length, "vectArray", NormalRows(entry)));
  record.AddParameter(ObjectParameter(APIParT_Integer, "edgeArray", EdgeRows(entry)));
  record.AddParameter(ObjectParameter(APIParT_Integer, "pgonArray", FaceRows(entry)));
  // The fill type comes second here, unlike the order in BuildingAttributes; the values are all
  // shorts, so a swap would compile unnoticed.
  AddPenAndFillParameters(record, a.pen, a.fillType, a.fillPen, a.backPen);
  record.AddParameter(ObjectParameter(APIParT_Mater, "matWall", a.surface));
  record.AddParameter(ObjectParameter(APIParT_Mater, "matRoof", a.surface2));
  return record;
}

int CollectBuildings(const IO::Location& model, GS::Array<ObjectGenerationInfo>& objects, const BuildingAttributes& a) {
  API_LibPart part;
  // Looked up before the conversion, so that a missing part costs no reading of the model. Both
  // early returns leave `objects` as it was.
  if (const int err = FindLibPartByName(part, u"Tundrel_Building"); err != NoError) return err;
  GdlMeshConverter converter(model);
  if (const int err = converter.Convert(); err != 0) return err;
  USize entries = 0;
  for (const GS::Array<kimro::GdlMeshMaterialData>& mesh : converter.GetResult()) entries += mesh.GetSize();
  // Room for the records already there and an upper bound of the new ones: entries skipped below
  // are counted as well.
  objects.SetCapacity(objects.GetSize() + entries);
  // The entry of faces that name no material is a building like the others.
  for (const GS::Array<kimro::GdlMeshMaterialData>& mesh : converter.GetResult()) {
    for (const kimro::GdlMeshMaterialData& entry : mesh) {
      // Fewer than three vertices make no face, and an entry without faces has nothing to show.
      if (entry.vertices.GetSize() < 3 || entry.faces.IsEmpty()) continue;
      objects.Push(BuildingRecord(part, entry, a));
    }
  }
  return NoError;
}

}  // namespace

int CollectBuildingObjects(const import_object& object, GS::Array<ObjectGenerationInfo>& objects, short layer, double z,
                           short pen, short fillPen, short backPen, short fillType, short surface, short surface2) {
  // Filled by position, so this order has to follow the declaration of BuildingAttributes.
  const BuildingAttributes attributes{layer, z, pen, fillPen, backPen, fillType, surface, surface2};
  // Records appended before an exception stay in `objects`; nothing here takes them out again.
  return GuardHostCallback("CollectBuildingObjects", int(APIERR_GENERAL),
                           [&] { return CollectBuildings(object.file, objects, attributes); });
}
