/*
 * Draws a whole test terrain from one seed: an area ring, terrain vertices, road and water strips
 * and, in about a quarter of the cases, a contour drawing. One Maker holds the random engine, the
 * extent and the area that the steps share. The extent has to be set before MakeArea, and the area
 * made before the terrain and the strips, which place points on its edges. Every draw moves the
 * same engine on, so adding, removing or reordering one changes what the seed gives from there on.
 */
#include "SeededTerrain.hpp"

#include <cmath>
#include <random>

#include "dxfwriter/DxfWriter.hpp"

namespace {

constexpr double Pi = 3.14159265358979323846;

class Maker {
public:
  Maker(uint64_t seed, int side) : random(seed), side(side) {}

  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
  int Below(int n) { return int(random() % uint64_t(n)); }

  // Smooth ground between 87 and 113, shared by terrain and strips so that their heights agree
  // closely where they meet.
  double Height(double x, double y) const { return 100 + 8 * std::sin(x / 37) + 5 * std::cos(y / 23 + x / 91); }

  // A point on area edge e at parameter t, moved off it by `off`.
  Vec3f OnEdge(size_t e, double t, double off) const {
    const API_Coord& a = area[e];
    const API_Coord& b = area[(e + 1) % area.size()];
    // The offset runs along the left-hand normal: on an edge from (0, 0) to (10, 0), t = 0.5 and
    // off = 0.02 give (5, 0.02). An edge without length has no normal, so off does nothing there.
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    const double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 0;
    const double x = a.x + t * dx + off * nx, y = a.y + t * dy + off * ny;
    return {float(x), float(y), float(Height(x, y))};
  }

  void MakeArea() {
    const int points = 5 + Below(30);
    const double centre = extent / 2;
    std::vector<double> angles;
    for (int i = 0; i < points; ++i) angles.push_back(Uniform(0, 2 * Pi));
    // Sorted angles make the ring run counter-clockwise around the centre. Radii of at most 0.48
    // of the extent keep it within the terrain's square.
    std::sort(angles.begin(), angles.end());
    for (double angle : angles) {
      const double radius = extent * Uniform(0.3, 0.48);
      area.push_back({centre + radius * std::cos(angle), centre + radius * std::sin(angle)});
      if (Below(12) == 0) area.push_back(area.back());  // an edge without length
    }
  }

  void Add(Mesh3ds& mesh, Model3ds& model, Vec3f v) {
    // Keeps vertex numbers within the 16 bits a face has for them. The full mesh moves to the
    // model and a new one starts; the last, partly filled mesh is left for the caller to push.
    if (mesh.vertices.size() == 0xFFFF) {
      model.meshes.push_back(std::move(mesh));
      mesh = Mesh3ds();
    }
    mesh.vertices.push_back(v);
  }

  void MakeTerrain(Model3ds& model) {
    Mesh3ds mesh;
    const double spacing = extent / side;
    double lowest = 1e9;
    for (int j = 0; j <= side; ++j) {
      for (int i = 0; i <= side; ++i) {
        const double x = i * spacing, y = j * spacing;
        const float z = float(Height(x, y) + Uniform(-0.3, 0.3));
        lowest = std::min(lowest, double(z));
        Add(mesh, model, {float(x), float(y), z});
      }
    }
    for (int k = 0; k < side * side / 4; ++k) {
      const double x = Uniform(0, extent), y = Uniform(0, extent);
      Add(mesh, model, {float(x), float(y), float(Height(x, y))});
    }
    // Vertices on the boundary, near it and near its corners; some at the lowest height.
    for (size_t e = 0; e < area.size(); ++e) {
      const int count = 2 + Below(side / 2 + 1);
      for (int k = 0; k < count; ++k) {
        // Kind 0 crowds the edge's start, kind 1 strays up to 0.02 so that some points miss the
        // reference's 0.01 edge tolerance, and kind 2 aims at the edge itself. The rest stay
        // within 0.006 and count as on it.
        const int kind = Below(6);
        const double t = kind == 0 ? Uniform(0, 0.01) : Uniform(0, 1);
        const double off = kind == 1 ? Uniform(-0.02, 0.02) : kind == 2 ? 0 : Uniform(-0.006, 0.006);
        Vec3f v = OnEdge(e, t, off);
        // On the boundary such a vertex can equal minZ and so read as unset in the height walk.
        if (Below(8) == 0) v.z = float(lowest);
        Add(mesh, model, v);
      }
    }
    model.meshes.push_back(std::move(mesh));
  }

  // Strips between two points on the boundary, cut into quads whose corners are each their own
  // vertex, moved by less than the road's snap so that neighbours snap together.
  void MakeStrips(Model3ds& model, int strips, double width, double jitter) {
    for (int s = 0; s < strips; ++s) {
      Mesh3ds mesh;
      const Vec3f from = OnEdge(size_t(Below(int(area.size()))), Uniform(0, 1), 0);
      const Vec3f to = OnEdge(size_t(Below(int(area.size()))), Uniform(0, 1), 0);
      const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
      if (length < 1) continue;
      const int segments = 3 + Below(side / 2 + 3);
      const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
      // sideOf 0 is the line between the two boundary points and 1 the line half a width to its
      // left. Each call draws fresh jitter, so corners that meet differ slightly.
      auto at = [&](int k, double sideOf) {
        const double t = double(k) / segments;
        const double x = from.x + t * dx + sideOf * nx, y = from.y + t * dy + sideOf * ny;
        return Vec3f{float(x + Uniform(-jitter, jitter)), float(y + Uniform(-jitter, jitter)),
                     float(Height(x, y) + 0.1)};
      };
      for (int k = 0; k < segments && mesh.vertices.size() + 6 < 0xFFFF; ++k) {
        const UInt16 first = UInt16(mesh.vertices.size());
        // The strip's two ends are used unmoved, so they stay on the boundary whatever the jitter.
        mesh.vertices.push_back(k == 0 ? from : at(k, 0));
        mesh.vertices.push_back(at(k, 1));
        mesh.vertices.push_back(at(k + 1, 1));
        mesh.vertices.push_back(k + 1 == segments ? to : at(k + 1, 0));
        mesh.faces.push_back({first, UInt16(first + 1), UInt16(first + 2), 0, 0});
        mesh.faces.push_back({first, UInt16(first + 2), UInt16(first + 3), 0, 0});
      }
      model.meshes.push_back(std::move(mesh));
    }
  }

  std::string MakeContours() {
    dxfwriter::DxfWriter writer;
    writer.Section("HEADER").Pair(9, "$ACADVER").Pair(1, "AC1021").EndSection().Section("ENTITIES");
    // A flat drawing has all its lines at height 0, which makes the reference drop them and use
    // the models instead.
    const bool flat = Below(3) == 0;
    for (int line = 0; line < 4 + side / 4; ++line) {
      // A single point is possible, too few for the reference to take as a line.
      const int points = 1 + Below(8);
      writer.Pair(0, "LWPOLYLINE").Pair(8, Below(2) ? "Høydekurve" : "HØYDEKURVE").Int(90, points).Int(70, 0);
      writer.Real(38, flat ? 0 : Uniform(90, 110));
      for (int k = 0; k < points; ++k) writer.Real(10, Uniform(0, extent)).Real(20, Uniform(0, extent));
    }
    return writer.EndSection().Eof().Take();
  }

  std::mt19937_64 random;
  int side;
  double extent = 0;
  GS::Array<API_Coord> ring;
  std::vector<API_Coord> area;
};

}  // namespace

SeededTerrain MakeSeededTerrain(uint64_t seed, int side) {
  Maker maker(seed, side);
  SeededTerrain t;
  maker.extent = side * maker.Uniform(1, 2.5);
  maker.MakeArea();
  for (const API_Coord& c : maker.area) t.params.areaPolygon.Push(c);
  // About a quarter of the rings are left open, so that MakeBoundary has to close them.
  if (maker.Below(4) != 0) t.params.areaPolygon.Push(maker.area.front());
  if (maker.Below(2) == 0) {
    t.params.originX = maker.Uniform(-1000, 1000);
    t.params.originY = maker.Uniform(-1000, 1000);
    t.params.angle = maker.Uniform(-Pi, Pi);
  }
  maker.MakeTerrain(t.terrain);
  maker.MakeStrips(t.road, 1 + maker.Below(4), maker.Uniform(3, 8), 0.0008);
  maker.MakeStrips(t.water, 1 + maker.Below(2), maker.Uniform(2, 12), 0.3);
  t.params.useDxf = maker.Below(4) == 0;
  if (t.params.useDxf) t.contourDxf = maker.MakeContours();
  return t;
}
