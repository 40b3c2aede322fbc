#include "view/SceneObj.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "sim/Checker.hpp"

namespace view {
namespace {

// Lines are gathered in a buffer and written in blocks.
class ObjWriter {
public:
  explicit ObjWriter(std::ofstream& out) : out(out) {}
  ~ObjWriter() { Flush(); }

  void Text(const std::string& text) { buffer += text; }
  void Number(double value) {
    char digits[64];
    auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6).ptr;
    buffer.append(digits, end);
  }
  void Index(UInt64 value) {
    char digits[24];
    buffer.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  }
  void EndLine() {
    buffer += '\n';
    if (buffer.size() > (1 << 16)) Flush();
  }

private:
  void Flush() {
    out.write(buffer.data(), std::streamsize(buffer.size()));
    buffer.clear();
  }
  std::ofstream& out;
  std::string buffer;
};

void WriteShape(const Shape& shape, UInt64* written, ObjWriter& obj) {
  obj.Text(shape.name.empty() ? "# Mesh " + sim::GuidText(shape.guid)
                              : "# Object " + sim::GuidText(shape.guid) + " " + shape.name);
  obj.EndLine();
  for (const Point3& p : shape.vertices) {
    obj.Text("v ");
    obj.Number(p.x);
    obj.Text(" ");
    obj.Number(p.y);
    obj.Text(" ");
    obj.Number(p.z);
    obj.EndLine();
  }
  for (const auto& t : shape.triangles) {
    obj.Text("f");
    for (UInt32 corner : t) {
      obj.Text(" ");
      obj.Index(*written + corner + 1);
    }
    obj.EndLine();
  }
  *written += shape.vertices.size();
}

}  // namespace

bool WriteSceneObj(const std::string& path, const std::vector<Shape>& shapes, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  {
    ObjWriter obj(out);
    obj.Text("# What the project holds in 3D: metres, z up, one group per category");
    obj.EndLine();
    // Categories in the order their first element was made.
    std::vector<std::string> categories;
    for (const Shape& shape : shapes)
      if (std::find(categories.begin(), categories.end(), shape.category) == categories.end())
        categories.push_back(shape.category);
    UInt64 written = 0;
    for (const std::string& category : categories) {
      obj.Text("g " + category);
      obj.EndLine();
      for (const Shape& shape : shapes)
        if (shape.category == category) WriteShape(shape, &written, obj);
    }
  }
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace view
