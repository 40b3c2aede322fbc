#include "view/ViewPng.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <limits>
#include <map>

#include <GL/osmesa.h>
#include <png.h>

#include "sim/Workers.hpp"
#include "view/PixelCentres.hpp"

namespace view {
namespace {

constexpr size_t RunItems = 1 << 16;  // triangles or edges a worker places at a time
constexpr double EdgeShade = 0.35;    // of the shape's colour, for the lines on it
constexpr double Margin = 0.05;       // of the picture on each side

struct Vec {
  double x, y, z;
};
Vec operator-(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator-(const Vec& a) { return {-a.x, -a.y, -a.z}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Unit(const Vec& v) {
  const double length = std::sqrt(Dot(v, v));
  return {v.x / length, v.y / length, v.z / length};
}

// Looking north-east and down about 32 degrees, the sun from the south-west and high.
const Vec kForward = Unit({1, 1, -0.9});
const Vec kRight = Unit({1, -1, 0});
const Vec kUp = Cross(kRight, kForward);
const Vec kSun = Unit({-0.5, -0.3, 1});

struct Colour {
  double r, g, b;
};
Colour CategoryColour(const std::string& category) {
  static const std::map<std::string, Colour> kColours = {
      {"terrain", {0.58, 0.68, 0.42}},    {"houses", {0.82, 0.48, 0.38}},  {"roads", {0.42, 0.42, 0.45}},
      {"fences", {0.55, 0.40, 0.26}},     {"custom", {0.86, 0.74, 0.30}},  {"water", {0.24, 0.50, 0.86}},
      {"vegetation", {0.20, 0.52, 0.22}}, {"surroundings", {0.74, 0.74, 0.70}}, {"georeference", {0.90, 0.12, 0.12}}};
  auto it = kColours.find(category);
  return it == kColours.end() ? Colour{0.62, 0.62, 0.62} : it->second;
}

// The box of points, from the lowest to the highest of each coordinate.
struct Box {
  static constexpr double inf = std::numeric_limits<double>::infinity();
  double low[3] = {inf, inf, inf}, high[3] = {-inf, -inf, -inf};

  void Add(const Point3& p) {
    low[0] = std::min(low[0], p.x), high[0] = std::max(high[0], p.x);
    low[1] = std::min(low[1], p.y), high[1] = std::max(high[1], p.y);
    low[2] = std::min(low[2], p.z), high[2] = std::max(high[2], p.z);
  }
  void Add(const Box& other) {
    for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], other.low[i]), high[i] = std::max(high[i], other.high[i]);
  }
};

// An orthographic view of the box, fitted into the picture.
class Camera {
public:
  Camera(const Box& box, PictureSize size) : size(size) {
    const double(&low)[3] = box.low, (&high)[3] = box.high;
    if (low[0] > high[0]) return;
    centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    double spanX = 0, spanY = 0, spanDepth = 0;
    for (int i = 0; i < 8; ++i) {
      const Vec d = Point3{i & 1 ? high[0] : low[0], i & 2 ? high[1] : low[1], i & 4 ? high[2] : low[2]} - centre;
      spanX = std::max(spanX, std::abs(Dot(d, kRight)));
      spanY = std::max(spanY, std::abs(Dot(d, kUp)));
      spanDepth = std::max(spanDepth, std::abs(Dot(d, kForward)));
    }
    // Pixels per metre, the box filling the picture but for the margin.
    scale = (1 - 2 * Margin) * std::min(size.width / std::max(2 * spanX, 1e-9), size.height / std::max(2 * spanY, 1e-9));
    depth = std::max(spanDepth, 1e-9);
  }

  // Normalised device coordinates; nearer is smaller in depth.
  void Place(const Point3& p, float* out) const {
    const Vec d = p - centre;
    out[0] = float(2 * Dot(d, kRight) * scale / size.width);
    out[1] = float(2 * Dot(d, kUp) * scale / size.height);
    out[2] = float(0.9 * Dot(d, kForward) / depth);
  }

  // Whether a triangle of these placed corners lights no pixel.
  bool MissesEveryPixel(const float (&at)[3][3]) const {
    const float x[3] = {at[0][0], at[1][0], at[2][0]}, y[3] = {at[0][1], at[1][1], at[2][1]};
    return MissesEveryPixelCentre(x, y, size.width, size.height);
  }

private:
  PictureSize size;
  Point3 centre;
  double scale = 1, depth = 1;
};

// Corners and their colours, in the renderer's terms.
struct Corners {
  std::vector<float> places;
  std::vector<GLubyte> colours;

  void Add(const Camera& camera, const Point3& p, const GLubyte (&rgb)[3]) {
    float at[3];
    camera.Place(p, at);
    Add(at, rgb);
  }
  // A triangle that would light no pixel is left out: the renderer's work is per triangle, and
  // most of a large scene's are smaller than a pixel.
  void AddTriangle(const Camera& camera, const Point3 (&corners)[3], const GLubyte (&rgb)[3]) {
    float at[3][3];
    for (int k = 0; k < 3; ++k) camera.Place(corners[k], at[k]);
    if (camera.MissesEveryPixel(at)) return;
    for (const float(&corner)[3] : at) Add(corner, rgb);
  }
  void Add(const float (&at)[3], const GLubyte (&rgb)[3]) {
    for (int i = 0; i < 3; ++i) places.push_back(at[i]), colours.push_back(rgb[i]);
  }
  void Draw(GLenum mode) const {
    if (places.empty()) return;
    glVertexPointer(3, GL_FLOAT, 0, places.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours.data());
    glDrawArrays(mode, 0, GLsizei(places.size() / 3));
  }
};

// Items (triangles or edges) of the shapes in order, from the item'th of the shape'th, so many.
struct Run {
  size_t shape, item, count;
};

// The shapes' items cut into runs of RunItems, each shape's `count(shape)` items in turn.
template <class Count>
std::vector<Run> Runs(const std::vector<Shape>& shapes, const Count& count) {
  std::vector<Run> runs;
  Run run = {0, 0, 0};
  for (size_t s = 0; s < shapes.size(); ++s)
    for (size_t i = 0, n = count(shapes[s]); i < n;) {
      const size_t take = std::min(n - i, RunItems - run.count);
      run.count += take;
      i += take;
      if (run.count < RunItems) continue;
      runs.push_back(run);
      run = {s, i, 0};
    }
  if (run.count > 0) runs.push_back(run);
  return runs;
}

// each(shape, item) for every item of the run, `count(shape)` of each shape's in turn.
template <class Count, class Each>
void ForEachItem(const std::vector<Shape>& shapes, const Run& run, const Count& count, const Each& each) {
  size_t s = run.shape, i = run.item;
  for (size_t left = run.count; left > 0; ++s, i = 0) {
    const size_t take = std::min(count(shapes[s]) - i, left);
    for (size_t end = i + take; i < end; ++i) each(shapes[s], i);
    left -= take;
  }
}

// The box of the shapes' triangles' corners, a run of triangles to each worker at a time.
Box SceneBox(const std::vector<Shape>& shapes, unsigned workers) {
  const auto count = [](const Shape& shape) { return shape.triangles.size(); };
  const std::vector<Run> runs = Runs(shapes, count);
  std::vector<Box> boxes(runs.size());
  sim::ForEachIndex(runs.size(), [&](size_t k) {
    ForEachItem(shapes, runs[k], count, [&](const Shape& shape, size_t item) {
      for (UInt32 corner : shape.triangles[item]) boxes[k].Add(shape.vertices[corner]);
    });
  }, workers);
  Box box;
  for (const Box& part : boxes) box.Add(part);
  return box;
}

// One pass of the picture: `count(shape)` items of each shape, `add(shape, item, corners)` giving
// an item's corners, drawn as `mode` once `begin` has set the renderer for them.
struct Pass {
  GLenum mode;
  std::function<size_t(const Shape&)> count;
  std::function<void(const Shape&, size_t, Corners&)> add;
  std::function<void()> begin;
};

// Every pass's items: made on the workers a round of runs at a time, handed to the renderer in
// the passes' and the shapes' order, so that the picture is the same whatever the number of
// threads. The corners of one round are made while the renderer takes those of the round before,
// the first round of a pass while the renderer takes the last of the pass before.
void Draw(const std::vector<Shape>& shapes, const std::vector<Pass>& passes, unsigned workers) {
  const size_t perRound = std::max<size_t>(workers, 1);
  struct Round {
    size_t pass, first;  // its pass, and the first of that pass's runs in it
  };
  std::vector<std::vector<Run>> runs;
  std::vector<Round> rounds;
  for (size_t p = 0; p < passes.size(); ++p) {
    runs.push_back(Runs(shapes, passes[p].count));
    for (size_t first = 0; first < runs[p].size(); first += perRound) rounds.push_back({p, first});
  }
  const auto runsIn = [&](const Round& round) { return std::min(perRound, runs[round.pass].size() - round.first); };
  std::vector<Corners> made[2] = {std::vector<Corners>(perRound), std::vector<Corners>(perRound)};
  const auto makeRound = [&](size_t r, std::vector<Corners>* round) {
    const Pass& pass = passes[rounds[r].pass];
    const Run* first = &runs[rounds[r].pass][rounds[r].first];
    sim::ForEachIndex(runsIn(rounds[r]), [&](size_t k) {
      Corners& corners = (*round)[k];
      corners.places.clear();
      corners.colours.clear();
      ForEachItem(shapes, first[k], pass.count, [&](const Shape& shape, size_t item) { pass.add(shape, item, corners); });
    }, workers);
  };
  if (rounds.empty()) return;
  makeRound(0, &made[0]);
  for (size_t r = 0, current = 0; r < rounds.size(); ++r, current = 1 - current) {
    std::future<void> next;
    if (r + 1 < rounds.size()) next = std::async(std::launch::async, makeRound, r + 1, &made[1 - current]);
    // The renderer is current on this thread alone.
    const Pass& pass = passes[rounds[r].pass];
    if (rounds[r].first == 0) pass.begin();
    for (size_t k = 0; k < runsIn(rounds[r]); ++k) made[current][k].Draw(pass.mode);
    if (next.valid()) next.get();
  }
}

GLubyte Channel(double value) { return GLubyte(255 * std::clamp(value, 0.0, 1.0)); }

// Each shape's colour, looked up once.
std::vector<Colour> ShapeColours(const std::vector<Shape>& shapes) {
  std::vector<Colour> colours;
  for (const Shape& shape : shapes) colours.push_back(CategoryColour(shape.category));
  return colours;
}

// The triangles of the shapes with edges, or of those without, lit by the sun on the side the
// camera sees.
Pass TrianglesPass(const std::vector<Shape>& shapes, bool edged, const Camera& camera, const std::vector<Colour>& colours,
                   std::function<void()> begin) {
  const auto count = [edged](const Shape& shape) { return shape.edges.empty() == edged ? 0 : shape.triangles.size(); };
  const auto add = [&shapes, &camera, &colours](const Shape& shape, size_t item, Corners& placed) {
    const auto& t = shape.triangles[item];
    const Point3 corners[3] = {shape.vertices[t[0]], shape.vertices[t[1]], shape.vertices[t[2]]};
    const Point3 &a = corners[0], &b = corners[1], &c = corners[2];
    Vec normal = Cross(b - a, c - a);
    if (!(Dot(normal, normal) > 0)) return;  // no area, nothing to see
    normal = Unit(normal);
    if (Dot(normal, kForward) > 0) normal = -normal;
    const Colour& base = colours[size_t(&shape - shapes.data())];
    const double light = 0.35 + 0.65 * std::max(0.0, Dot(normal, kSun));
    const GLubyte rgb[3] = {Channel(base.r * light), Channel(base.g * light), Channel(base.b * light)};
    placed.AddTriangle(camera, corners, rgb);
  };
  return {GL_TRIANGLES, count, add, std::move(begin)};
}

// The edges as thin lines in a dark shade of their shape's colour, unlit.
Pass EdgesPass(const std::vector<Shape>& shapes, const Camera& camera, const std::vector<Colour>& colours) {
  const auto count = [](const Shape& shape) { return shape.edges.size(); };
  const auto add = [&shapes, &camera, &colours](const Shape& shape, size_t item, Corners& corners) {
    const Colour& base = colours[size_t(&shape - shapes.data())];
    const GLubyte rgb[3] = {Channel(base.r * EdgeShade), Channel(base.g * EdgeShade), Channel(base.b * EdgeShade)};
    corners.Add(camera, shape.vertices[shape.edges[item][0]], rgb);
    corners.Add(camera, shape.vertices[shape.edges[item][1]], rgb);
  };
  return {GL_LINES, count, add, [] {}};
}

// RGBA rows from the bottom up, as the renderer leaves them.
bool Render(const std::vector<Shape>& shapes, PictureSize size, unsigned workers, std::vector<GLubyte>* pixels,
            std::string* error) {
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
  if (context == nullptr) {
    *error = "OSMesa cannot make a context for the 3D picture";
    return false;
  }
  pixels->assign(size_t(size.width) * size_t(size.height) * 4, 0);
  GLint largest[2] = {0, 0};
  const bool current = OSMesaMakeCurrent(context, pixels->data(), GL_UNSIGNED_BYTE, size.width, size.height);
  if (current) glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
  if (!current || size.width > largest[0] || size.height > largest[1]) {
    OSMesaDestroyContext(context);
    *error = "OSMesa cannot render a 3D picture of " + std::to_string(size.width) + " by " +
             std::to_string(size.height) + " pixels";
    return false;
  }
  glViewport(0, 0, size.width, size.height);
  glClearColor(0.86f, 0.91f, 0.96f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // Every triangle and line is of one colour at all its corners: nothing to interpolate.
  glShadeModel(GL_FLAT);
  // The surfaces with lines on them pushed back a little, so that their lines are in front of
  // them but not of what stands on them, as a road laid on the terrain.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
  // The threads that place the corners may fail to start or to get memory: no picture then.
  try {
    const Camera camera(SceneBox(shapes, workers), size);
    const std::vector<Colour> colours = ShapeColours(shapes);
    Draw(shapes,
         {TrianglesPass(shapes, true, camera, colours, [] {}),
          TrianglesPass(shapes, false, camera, colours, [] { glDisable(GL_POLYGON_OFFSET_FILL); }),
          EdgesPass(shapes, camera, colours)},
         workers);
  } catch (const std::exception& e) {
    OSMesaDestroyContext(context);
    *error = std::string("the 3D picture cannot be drawn: ") + e.what();
    return false;
  }
  glFinish();
  const GLenum failure = glGetError();
  OSMesaDestroyContext(context);
  if (failure != GL_NO_ERROR) {
    *error = "OSMesa failed to render the 3D picture (GL error " + std::to_string(failure) + ")";
    return false;
  }
  return true;
}

}  // namespace

bool WriteViewPng(const std::string& path, const std::vector<Shape>& shapes, std::string* error, PictureSize size,
                  unsigned workers) {
  std::vector<GLubyte> pixels;
  if (size.width <= 0 || size.height <= 0) {
    *error = "a 3D picture needs a size";
    return false;
  }
  // No picture of an earlier run stays to be taken for this one's.
  std::remove(path.c_str());
  if (!Render(shapes, size, std::max(workers, 1u), &pixels, error)) return false;
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(size.width);
  image.height = png_uint_32(size.height);
  image.format = PNG_FORMAT_RGBA;
  // Unfiltered and lightly compressed: a few times quicker to write for a file a little larger.
  image.flags = PNG_IMAGE_FLAG_FAST;
  // A negative stride: the rows lie bottom-up.
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), -png_int_32(size.width * 4), nullptr)) {
    *error = "cannot write " + path + ": " + image.message;
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace view

extern "C" bool HostWriteViewPng(const char* path, const std::vector<view::Shape>* shapes, std::string* error) {
  return view::WriteViewPng(path, *shapes, error);
}
