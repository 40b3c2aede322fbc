// The generated part's 3D script: hotspots, the Material Manager with the model's textures and
// materials, and one body or a set of slab triangles per mesh and material.
#include <algorithm>

#include "import/gdl/GdlObjectGenerator.hpp"
#include "import/gdl/ScriptLines.hpp"

namespace {

// The last line opens an if that WriteMaterials carries on: its else follows the model's own
// materials, and the endif is the first line of GeometryHeading.
const char* const OpeningLines[] = {
    RuleLine,
    "! General Settings",
    RuleLine,
    "if not(bShow3D) then end",
    "unID = 1",
    "pen pen3D",
    "if not(gs_shadow) then shadow off",
    "",
    "",
    RuleLine,
    "! Hotspots",
    RuleLine,
    "hotspot\t0,\t0, 0,\tunID\t: unID = unID + 1",
    "hotspot\tA,\t0, 0,\tunID\t: unID = unID + 1",
    "hotspot\tA,\tB, 0,\tunID\t: unID = unID + 1",
    "hotspot\t0,\tB, 0,\tunID\t: unID = unID + 1",
    "",
    "hotspot\t0,\t0, ZZYZX,\tunID\t: unID = unID + 1",
    "hotspot\tA,\t0, ZZYZX,\tunID\t: unID = unID + 1",
    "hotspot\tA,\tB, ZZYZX,\tunID\t: unID = unID + 1",
    "hotspot\t0,\tB, ZZYZX,\tunID\t: unID = unID + 1",
    "",
    "",
    RuleLine,
    "! Material Manager",
    RuleLine,
    "dim uMat[]",
    "if bUseInternalMaterial then",
};

const char* const GeometryHeading[] = {"endif", "", "", RuleLine, "! 3D Datas", RuleLine};

const char* const CoordinateLines[] = {"TEVE 0,0,0,0,0!#1", "TEVE 1,0,0,0,0!#2", "TEVE 0,1,0,0,0!#3",
                                       "TEVE 0,0,1,0,0!#4", "COOR 1024,-1,-2,-3,-4"};

double Clamped(float value) { return std::clamp(value, 0.0f, 1.0f); }
// The mean is taken before clamping, so one overbright channel can lift it: 2, 0.4 and 0 give 0.8,
// not 0.47.
double Mean(const Vec3f& c) { return Clamped((c.x + c.y + c.z) / 3.0f); }

// The file name without its extension and dot; a name of fewer than four characters is kept whole.
std::string TextureName(const std::string& fileName) {
  return fileName.size() < 4 ? fileName : fileName.substr(0, fileName.size() - 4);
}

}  // namespace

// The materials go out before the entries, whose material lines read the uMat array filled there.
// When the section cannot be opened, materialCount keeps its old value.
int GdlObjectGenerator::Write3DScript(int& materialCount) {
  if (int err = OpenSection("3DSC"); err != 0) return err;
  for (const char* line : OpeningLines) section.Line(line);
  const Model3ds& model = converter->GetModel();
  WriteMaterials(model);
  for (const GS::Array<kimro::GdlMeshMaterialData>& mesh : converter->GetResult()) {
    for (const kimro::GdlMeshMaterialData& entry : mesh) WriteEntry(entry);
  }
  section.Text("!! there were ").Int(converter->GetInvalidFaceCount()).Text(" invalid faces").EndLine();
  materialCount = int(model.materials.size());
  return CloseSection("3DSC");
}

void GdlObjectGenerator::WriteMaterials(const Model3ds& model) {
  const int n = int(model.materials.size());
  int textures = 0;
  for (int i = 0; i < n; ++i) {
    const TextureMap3ds& map = model.materials[size_t(i)].textureMap;
    if (map.fileName.empty()) continue;
    // The material's number ends the name, so materials sharing an image get different names. The
    // second number counts only materials with a map: maps on materials 0 and 2 give names ending
    // in 0 and 2, counted 1 and 2.
    section.Text("\tDEFINE TEXTURE \"").Name(TextureName(map.fileName)).Int(i).Text("\" ").Int(++textures);
    section.Text(", ").Fixed(map.uScale).Text(", ").Fixed(map.vScale).Text(", 0, ").Fixed(map.angle).EndLine();
  }
  section.Line("");
  for (int i = 0; i < n; ++i) {
    const Material3ds& m = model.materials[size_t(i)];
    // GDL reads DEFINE MATERIAL's values by position, so these lines keep their order; a trailing
    // comma carries the statement on.
    section.Text("\tDEFINE MATERIAL \"").Name(m.name).Int(i).Text("\" 20,").EndLine();
    section.Text("\t\t").Fixed(Clamped(m.ambient.x)).Text(", ").Fixed(Clamped(m.ambient.y)).Text(", ");
    section.Fixed(Clamped(m.ambient.z)).Text(",").EndLine();
    section.Text("\t\t").Fixed(Mean(m.ambient)).Text(", ").Fixed(Mean(m.diffuse)).Text(", ").Fixed(Mean(m.specular));
    section.Text(", ").Fixed(std::max(m.transparency, 0.0f)).Text(",").EndLine();
    const float falloff = m.transparency > 0 ? m.transparencyFalloff * -4.0f : 0.0f;
    section.Text("\t\t").Fixed(m.shininessStrength * 100.0f).Text(", ").Fixed(falloff).Text(",").EndLine();
    section.Text("\t\t").Fixed(Clamped(m.specular.x)).Text(", ").Fixed(Clamped(m.specular.y)).Text(", ");
    section.Fixed(Clamped(m.specular.z)).Text(",").EndLine();
    const double glow = m.selfIllum ? 0.7 : 0;
    section.Text("\t\t").Fixed(glow).Text(", ").Fixed(glow).Text(", ").Fixed(glow).Text(",").EndLine();
    section.Text("\t\t").Fixed(m.selfIllum ? 30 : 0).Text(",").EndLine();
    section.Line("\t\t0, 1,");
    // The texture is looked up by name, so the name here is built exactly as in its DEFINE TEXTURE
    // line.
    if (m.textureMap.fileName.empty())
      section.Line("\t\t0");
    else
      section.Text("\t\tIND(TEXTURE, \"").Name(TextureName(m.textureMap.fileName)).Int(i).Text("\")").EndLine();
    section.Line("");
  }
  // Counting down makes the first assignment the highest index, which sizes the dynamic array at
  // once. Slots start at 1 and material numbers at 0: uMat[3] looks up the name ending in 2.
  for (int j = n; j >= 1; --j) {
    section.Text("\tuMat[").Int(j).Text("] = ind(MATERIAL, \"").Name(model.materials[size_t(j - 1)].name);
    section.Int(j - 1).Text("\")").EndLine();
  }
  section.Line("else");
  // Both branches fill the same slots, so the geometry can name uMat[j] whichever is taken.
  for (int j = n; j >= 1; --j) section.Text("\tuMat[").Int(j).Text("] = mat_").Int(j).EndLine();
  for (const char* line : GeometryHeading) section.Line(line);
}

void GdlObjectGenerator::WriteEntry(const kimro::GdlMeshMaterialData& entry) {
  // Faces of no material of the model take the category's surface.
  if (entry.material >= 0)
    section.Text("material uMat[").Int(entry.material + 1).Text("]").EndLine();
  else if (entry.faces.IsEmpty())
    section.Line("material M_");
  else
    section.Text("material ").Int(material).EndLine();
  for (const char* line : CoordinateLines) section.Line(line);
  // Fewer than four triangles cannot enclose a volume, and an edge without two faces is a rim. A
  // cube of 12 triangles is closed; take one away and three edges lose a face, so it is open.
  bool open = entry.faces.GetSize() < 4;
  for (const kimro::GdlEdge& edge : entry.edges) open = open || !edge.HasTwoFaces();
  if (slab && open)
    WriteSlab(entry);
  else
    WriteBody(entry);
}

// EDGE and PGON refer to earlier records by their one-based place, so the arrays are written whole
// and in their own order.
void GdlObjectGenerator::WriteBody(const kimro::GdlMeshMaterialData& entry) {
  // base restarts the numbering; without it the four points of CoordinateLines would push the
  // first vertex to number 5.
  section.Line("base");
  for (const kimro::Coord3DUV& v : entry.vertices) {
    section.Text(v.hasUV ? "TEVE " : "VERT ").Fixed(v.x).Text(",").Fixed(v.y).Text(",").Fixed(v.z);
    if (v.hasUV) section.Text(",").Fixed(v.u).Text(",").Fixed(v.v);
    section.EndLine();
  }
  for (const Geometry::Vector3<double>& n : entry.normals)
    section.Text("VECT ").Fixed(n.x).Text(",").Fixed(n.y).Text(",").Fixed(n.z).EndLine();
  for (const kimro::GdlEdge& e : entry.edges) {
    section.Text("EDGE ").Int(e.vertex1).Text(",").Int(e.vertex2).Text(",").Int(e.face1).Text(",").Int(e.face2);
    section.Text(",").Int(e.status).EndLine();
  }
  for (const kimro::GdlFace& face : entry.faces) {
    section.Text("PGON 3,").Int(face.normal).Text(",0");
    for (int reference : face.edges) section.Text(",").Int(reference);
    section.EndLine();
  }
  section.Line("BODY -1");
  section.Line("");
}

// SLAB_ takes coordinates instead of record numbers, so each triangle is traced back through its
// edges to its corners and stands alone.
void GdlObjectGenerator::WriteSlab(const kimro::GdlMeshMaterialData& entry) {
  section.Line("");
  // A reference is an edge's one-based number, negative when the face runs along it from vertex2
  // to vertex1; 0 is no reference.
  auto edge = [&](int reference) -> const kimro::GdlEdge& { return entry.edges[UIndex(std::abs(reference) - 1)]; };
  auto corner = [&](Int32 number) {
    const kimro::Coord3DUV& v = entry.vertices[UIndex(number - 1)];
    section.Fixed(v.x).Text(", ").Fixed(v.y).Text(", ").Fixed(v.z).Text(", ");
  };
  auto side = [](const kimro::GdlEdge& e) { return e.status == 0 ? 15 : 10; };
  for (const kimro::GdlFace& face : entry.faces) {
    if (face.edges.GetSize() == 2) continue;
    for (UIndex k = 0; k + 2 < face.edges.GetSize(); ++k) {
      const int r0 = face.edges[k], r1 = face.edges[k + 1], r2 = face.edges[k + 2];
      const kimro::GdlEdge &e0 = edge(r0), &e1 = edge(r1), &e2 = edge(r2);
      section.Text("SLAB_ 3, ").Fixed(slabThickness).Text(", ");
      // The corners are the first edge's start and end, then the second edge's end. With edges
      // 1-2, 2-3 and 1-3 and references 1, 2, -3 they are vertices 1, 2 and 3; the third edge only
      // adds its side code.
      corner(r0 > 0 ? e0.vertex1 : e0.vertex2);
      section.Int(side(e0)).Text(", ");
      corner(r0 > 0 ? e0.vertex2 : e0.vertex1);
      section.Int(side(e1)).Text(", ");
      corner(r1 > 0 ? e1.vertex2 : e1.vertex1);
      section.Int(side(e2)).EndLine();
    }
  }
  section.Line("");
}
