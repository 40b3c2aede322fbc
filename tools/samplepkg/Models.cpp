/*
 * Turns the site's terrain, roads, river, fences and footprints into triangle meshes for
 * writer3ds. A builder fills a MeshSpec with vertices, adds triangles through Face and hands the
 * mesh to Finish, which moves it into the model. Terrain, strips and fences take their ground
 * heights from the same Site::Height. Vertex and face indices are 16 bits wide, which is why the
 * terrain is cut into tiles and a long strip into several meshes.
 */
#include "Models.hpp"

#include <cmath>
#include <map>

namespace samplepkg {
namespace {

using writer3ds::GroupSpec;
using writer3ds::MeshSpec;
using writer3ds::ModelSpec;

constexpr double Cell = 2.0;
// A full tile has 14641 vertices and 28800 faces, both within 16 bits.
constexpr int TileCells = 120;  // 121 x 121 vertices a tile at most

// Narrows without a check, so the builders must keep a mesh below 65536 vertices and faces.
uint16_t U16(size_t index) { return static_cast<uint16_t>(index); }

void Face(MeshSpec& mesh, GroupSpec& group, size_t a, size_t b, size_t c) {
  // The group records the index the face is about to get, so this line has to come before the face
  // is added.
  group.faces.push_back(U16(mesh.faces.size()));
  mesh.faces.push_back({U16(a), U16(b), U16(c), 7});
}

// Drops a mesh without faces and any group without faces. The mesh is moved from, so a caller that
// goes on using the variable must give it a new value, as Strip does.
void Finish(MeshSpec& mesh, std::vector<GroupSpec> groups, ModelSpec& model) {
  if (mesh.faces.empty()) return;
  for (GroupSpec& group : groups) {
    if (!group.faces.empty()) mesh.groups.push_back(std::move(group));
  }
  model.meshes.push_back(std::move(mesh));
}

// A box standing on its base: four walls in the first group, the top in the second.
void Box(ModelSpec& model, const std::string& name, const Footprint& f, const std::string& wall,
         const std::string& roof) {
  MeshSpec mesh;
  mesh.name = name;
  const double xs[2] = {f.x, f.x + f.width}, ys[2] = {f.y, f.y + f.depth};
  const double zs[2] = {f.base, f.base + f.height};
  // Vertices 0 to 3 go counter-clockwise round the base and 4 to 7 round the top, so i + 4 lies
  // straight above i.
  for (int k = 0; k < 2; ++k) {
    mesh.vertices.push_back({float(xs[0]), float(ys[0]), float(zs[k])});
    mesh.vertices.push_back({float(xs[1]), float(ys[0]), float(zs[k])});
    mesh.vertices.push_back({float(xs[1]), float(ys[1]), float(zs[k])});
    mesh.vertices.push_back({float(xs[0]), float(ys[1]), float(zs[k])});
  }
  // Along a wall either x or y is constant, so x + y grows by one for each metre on all four
  // walls.
  for (const auto& v : mesh.vertices) mesh.texCoords.push_back({v[0] + v[1], v[2]});
  GroupSpec walls{wall, {}}, top{roof, {}};
  for (size_t i = 0; i < 4; ++i) {
    // Wraps from corner 3 to corner 0 for the last wall.
    const size_t j = (i + 1) % 4;
    Face(mesh, walls, i, j, j + 4);
    Face(mesh, walls, i, j + 4, i + 4);
  }
  Face(mesh, top, 4, 5, 6);
  Face(mesh, top, 4, 6, 7);
  Finish(mesh, {walls, top}, model);
}

// The cell (i, j) of the terrain grid has its centre or a corner inside the area.
bool CellTouchesArea(const Site& site, int i, int j) {
  for (const auto& [u, v] : {std::pair{0.5, 0.5}, {0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
    if (site.Inside((i + u) * Cell, (j + v) * Cell)) return true;
  }
  return false;
}

// A strip `width` wide along the line, `lift` above the terrain, over the whole site: it
// crosses the area's boundary as a provider's road and river models do.
void Strip(ModelSpec& model, const Site& site, const std::vector<Point2>& line, double width, double lift,
           const std::string& name, const std::string& material) {
  MeshSpec mesh;
  GroupSpec group{material, {}};
  auto flush = [&]() {
    // The number in a mesh name is the count of meshes already in the model, so numbering runs on
    // from one road to the next. The name is set after Finish, which may have added a mesh.
    Finish(mesh, {group}, model);
    mesh = MeshSpec{};
    mesh.name = name + std::to_string(model.meshes.size());
    group.faces.clear();
  };
  mesh.name = name + std::to_string(model.meshes.size());
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Point2& p = line[i];
    const Point2& q = line[i + 1];
    // Starts a new mesh before the vertex count could pass 65535, where U16 would wrap round.
    if (mesh.vertices.size() + 4 > 0xFFFF) {
      flush();
      continue;
    }
    const double dx = q[0] - p[0], dy = q[1] - p[1], length = std::hypot(dx, dy);
    // Half the width along the left-hand normal of this segment, whose two points must differ.
    const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    const size_t first = mesh.vertices.size();
    for (double side : {1.0, -1.0}) {
      const double x = p[0] + side * nx, y = p[1] + side * ny;
      // The two sides take the terrain height at their own position, so the strip tilts with a
      // cross slope.
      mesh.vertices.push_back({float(x), float(y), float(site.Height(x, y) + lift)});
      mesh.texCoords.push_back({float(x / width), float(y / width)});
    }
    // The two triangles to the previous pair.
    if (first >= 2) {
      Face(mesh, group, first - 2, first - 1, first);
      Face(mesh, group, first - 1, first + 1, first);
    }
  }
  flush();
}

// The first material goes on the walls and the last on the top, so the list must not be empty;
// with a single material both get the same.
ModelSpec Boxes(const std::vector<Footprint>& footprints, const std::string& name,
                std::vector<writer3ds::MaterialSpec> materials) {
  ModelSpec model;
  model.materials = materials;
  for (size_t i = 0; i < footprints.size(); ++i)
    Box(model, name + std::to_string(i), footprints[i], materials[0].name, materials.back().name);
  return model;
}

// A strip along the area's boundary: its vertices on the edges, each with one a metre inward.
ModelSpec TerrainEdgeModel(const Site& site) {
  ModelSpec model;
  model.materials.push_back({"Terreng", {110, 140, 80}, ""});
  MeshSpec mesh;
  mesh.name = "Terrengkant";
  GroupSpec group{"Terreng", {}};
  for (size_t e = 0; e < site.area.size(); ++e) {
    const Point2& a = site.area[e];
    const Point2& b = site.area[(e + 1) % site.area.size()];
    const double dx = b[0] - a[0], dy = b[1] - a[1], length = std::hypot(dx, dy);
    // Whole steps of about Cell metres: an edge of 25 gives 12 steps of 2.08. The loop runs from 1
    // to steps - 1, so its vertices lie between the corners and not on them.
    const int steps = std::max(1, int(length / Cell));
    // The ring is counter-clockwise: inward is to the left.
    for (int k = 1; k < steps; ++k) {
      if (mesh.vertices.size() + 4 > 0xFFFF) break;
      const double t = double(k) / steps, x = a[0] + t * dx, y = a[1] + t * dy;
      // The left-hand unit normal, (-dy, dx) / length, moves the point one metre inward.
      const double ix = x - dy / length, iy = y + dx / length;
      const size_t first = mesh.vertices.size();
      mesh.vertices.push_back({float(x), float(y), float(site.Height(x, y))});
      mesh.vertices.push_back({float(ix), float(iy), float(site.Height(ix, iy))});
      mesh.texCoords.push_back({float(x / site.side), float(y / site.side)});
      mesh.texCoords.push_back({float(ix / site.side), float(iy / site.side)});
      // Tests k and not the vertex count, so the first pair on an edge is not joined to the last
      // pair of the edge before.
      if (k > 1) {
        Face(mesh, group, first - 2, first, first + 1);
        Face(mesh, group, first - 2, first + 1, first - 1);
      }
    }
  }
  Finish(mesh, {group}, model);
  return model;
}

}  // namespace

ModelSpec TerrainModel(const Site& site) {
  // Starting from the edge strip also brings in the material "Terreng", which the tiles below
  // refer to by name.
  ModelSpec model = TerrainEdgeModel(site);
  const int cells = int(site.side / Cell);
  for (int tj = 0; tj < cells; tj += TileCells) {
    for (int ti = 0; ti < cells; ti += TileCells) {
      MeshSpec mesh;
      mesh.name = "Terreng" + std::to_string(model.meshes.size());
      GroupSpec group{"Terreng", {}};
      // Lets the cells of a tile share vertices. It is new for each tile, so a vertex on a border
      // between tiles exists in both, with equal coordinates because they come from the same i and
      // j.
      std::map<std::pair<int, int>, size_t> vertex;
      auto at = [&](int i, int j) {
        // The size before the push is the index the new vertex will get; for a known node the
        // stored index stays.
        auto [it, added] = vertex.try_emplace({i, j}, mesh.vertices.size());
        if (added) {
          const double x = i * Cell, y = j * Cell;
          mesh.vertices.push_back({float(x), float(y), float(site.Height(x, y))});
          mesh.texCoords.push_back({float(x / site.side), float(y / site.side)});
        }
        return it->second;
      };
      // The last tile is cut short: 250 cells give tiles of 120, 120 and 10.
      for (int j = tj; j < std::min(tj + TileCells, cells); ++j) {
        for (int i = ti; i < std::min(ti + TileCells, cells); ++i) {
          if (!CellTouchesArea(site, i, j)) continue;
          const size_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
          Face(mesh, group, a, b, c);
          Face(mesh, group, a, c, d);
        }
      }
      // A tile wholly outside the area has no faces and is dropped here, so it uses up no number
      // in the names.
      Finish(mesh, {group}, model);
    }
  }
  return model;
}

ModelSpec BuildingModel(const Site& site) {
  return Boxes(site.buildings, "Bygning", {{"Vegg", {210, 190, 160}, ""}, {"Tak", {120, 40, 30}, ""}});
}

ModelSpec RoadModel(const Site& site) {
  ModelSpec model;
  model.materials.push_back({"Asfalt", {70, 70, 75}, ""});
  // Width 6 matches the road edges of the base map, as 12 does for the river. The lift of 0.1
  // against the river's 0.05 keeps a road above the water where they cross.
  for (const auto& road : site.roads) Strip(model, site, road, 6, 0.1, "Veg", "Asfalt");
  return model;
}

ModelSpec WaterModel(const Site& site) {
  ModelSpec model;
  model.materials.push_back({"Vann", {40, 90, 160}, ""});
  Strip(model, site, site.river, 12, 0.05, "Elv", "Vann");
  return model;
}

ModelSpec FenceModel(const Site& site) {
  ModelSpec model;
  model.materials.push_back({"Gjerde", {150, 110, 70}, ""});
  // The name follows the fence's index, not the mesh count, so a fence with fewer than two points
  // leaves a gap in the numbers.
  for (size_t f = 0; f < site.fences.size(); ++f) {
    MeshSpec mesh;
    mesh.name = "Gjerde" + std::to_string(f);
    GroupSpec group{"Gjerde", {}};
    for (const Point2& p : site.fences[f]) {
      const double ground = site.Height(p[0], p[1]);
      const size_t first = mesh.vertices.size();
      mesh.vertices.push_back({float(p[0]), float(p[1]), float(ground)});
      // Two vertices for each point, on the ground and 1.2 above it, so the top edge follows the
      // terrain.
      mesh.vertices.push_back({float(p[0]), float(p[1]), float(ground + 1.2)});
      if (first >= 2) {
        Face(mesh, group, first - 2, first, first + 1);
        Face(mesh, group, first - 2, first + 1, first - 1);
      }
    }
    Finish(mesh, {group}, model);
  }
  return model;
}

ModelSpec ObjectModel(const Site& site) {
  return Boxes(site.objects, "Objekt", {{"Betong", {180, 180, 175}, ""}});
}

ModelSpec HedgeModel(const Site& site) {
  return Boxes(site.hedges, "Hekk", {{"Hekk", {50, 110, 40}, ""}});
}

}  // namespace samplepkg
