#include "view/SolidScript.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "view/ElementShapes.hpp"

namespace view {
namespace {

constexpr double Pi = 3.141592653589793;
// Coarse on purpose: a picture of a site shows thousands of trees.
constexpr int kSegments = 8;  // around the axis
constexpr int kBands = 4;     // from a half ellipsoid's base to its top
constexpr size_t kMostArguments = 5;  // a cone's

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

struct Statement {
  const char* keyword;
  size_t arguments;
};
const Statement kStatements[] = {{"PEN", 1},    {"ADDX", 1}, {"ADDY", 1},   {"ADDZ", 1},  {"ADD", 3},
                                 {"DEL", 1},    {"CYLIND", 2}, {"CONE", 5}, {"ELLIPS", 2}, {"SPHERE", 1}};

std::optional<size_t> ArgumentCount(const std::string& keyword) {
  for (const Statement& s : kStatements)
    if (keyword == s.keyword) return s.arguments;
  return std::nullopt;
}

// The rows of the profile the statement's solid is turned from; 0 for a statement that makes none.
size_t ProfileRows(const std::string& keyword) {
  if (keyword == "CYLIND" || keyword == "CONE") return 2;
  if (keyword == "ELLIPS") return kBands + 1;
  if (keyword == "SPHERE") return 2 * kBands + 1;
  return 0;
}

// The script's lines as tokens, a line that ends in a comma joined with the next; false for what
// this reading does not take (a string, a character outside names, numbers and arithmetic).
bool Tokenize(const std::string& script, std::vector<std::vector<SolidToken>>* lines) {
  std::vector<SolidToken> line;
  auto endLine = [&] {
    if (!line.empty() && !(line.back().kind == SolidToken::Operator && line.back().text == ",")) {
      lines->push_back(std::move(line));
      line.clear();
    }
  };
  for (size_t i = 0; i < script.size();) {
    const char c = script[i];
    if (c == '\n') {
      endLine();
      ++i;
    } else if (c == '!') {
      while (i < script.size() && script[i] != '\n') ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      char* end = nullptr;
      const double value = std::strtod(script.c_str() + i, &end);
      if (end == script.c_str() + i) return false;
      line.push_back({SolidToken::Number, script.substr(i, size_t(end - script.c_str()) - i), value});
      i = size_t(end - script.c_str());
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const size_t start = i;
      while (i < script.size() && (std::isalnum(static_cast<unsigned char>(script[i])) || script[i] == '_')) ++i;
      line.push_back({SolidToken::Name, Upper(script.substr(start, i - start)), 0});
    } else if (std::string_view("+-*/^(),=").find(c) != std::string_view::npos) {
      line.push_back({SolidToken::Operator, std::string(1, c), 0});
      ++i;
    } else {
      return false;
    }
  }
  endLine();
  return line.empty();
}

bool IsOperator(const SolidToken& t, char c) { return t.kind == SolidToken::Operator && t.text[0] == c; }

// The arguments split at the commas outside parentheses; false for an empty one.
bool SplitArguments(std::vector<SolidToken>::const_iterator begin, std::vector<SolidToken>::const_iterator end,
                    std::vector<std::vector<SolidToken>>* arguments) {
  int depth = 0;
  std::vector<SolidToken> argument;
  for (auto it = begin; it != end; ++it) {
    if (IsOperator(*it, '(')) ++depth;
    if (IsOperator(*it, ')')) --depth;
    if (depth == 0 && IsOperator(*it, ',')) {
      if (argument.empty()) return false;
      arguments->push_back(std::move(argument));
      argument.clear();
    } else {
      argument.push_back(*it);
    }
  }
  if (argument.empty()) return false;
  arguments->push_back(std::move(argument));
  return true;
}

// One run of a script for one object: its variables, its moves and the solids it adds.
class Run {
public:
  Run(const sim::StoredElement& object, Shape* shape) : object(object), shape(shape) {}

  bool Statement(const SolidStatement& s) {
    // No statement takes more values than a cone: none is had from the allocator, which the
    // threads making the scene's shapes share.
    std::array<double, kMostArguments> v{};
    size_t count = 0;
    for (const std::vector<SolidToken>& argument : s.arguments) {
      size_t at = 0;
      std::optional<double> value = Sum(argument, &at);
      if (count == v.size() || !value || at != argument.size() || !std::isfinite(*value)) return false;
      v[count++] = *value;
    }
    if (s.keyword.empty()) {
      SetVariable(s.target, v[0]);
    } else if (s.keyword == "PEN") {
      // The colour is the picture's, not the pen's.
    } else if (s.keyword == "ADDX" || s.keyword == "ADDY" || s.keyword == "ADDZ" || s.keyword == "ADD") {
      Point3 move;
      if (s.keyword == "ADD") move = {v[0], v[1], v[2]};
      else (s.keyword == "ADDX" ? move.x : s.keyword == "ADDY" ? move.y : move.z) = v[0];
      moves.push_back(move);
    } else if (s.keyword == "DEL") {
      if (v[0] < 1 || v[0] > double(moves.size()) || v[0] != std::floor(v[0])) return false;
      moves.resize(moves.size() - size_t(v[0]));
    } else if (s.keyword == "CYLIND") {
      return Revolution({{{v[1], 0}, {v[1], v[0]}}}, ProfileRows(s.keyword));
    } else if (s.keyword == "CONE") {
      // Only ends square to the axis: a slanted end is not a cone this picture can draw.
      if (v[3] != 90 || v[4] != 90) return false;
      return Revolution({{{v[1], 0}, {v[2], v[0]}}}, ProfileRows(s.keyword));
    } else if (s.keyword == "ELLIPS") {
      Profile profile;
      for (int k = 0; k <= kBands; ++k) {
        const double a = Pi / 2 * k / kBands;
        profile[size_t(k)] = {k == kBands ? 0 : v[1] * std::cos(a), v[0] * std::sin(a)};
      }
      return Revolution(profile, ProfileRows(s.keyword));
    } else if (s.keyword == "SPHERE") {
      Profile profile;
      for (int k = 0; k <= 2 * kBands; ++k) {
        const double a = -Pi / 2 + Pi * k / (2 * kBands);
        profile[size_t(k)] = {k == 0 || k == 2 * kBands ? 0 : v[0] * std::cos(a), v[0] * std::sin(a)};
      }
      return Revolution(profile, ProfileRows(s.keyword));
    }
    return true;
  }

  bool madeSomething = false;

private:
  // A surface of revolution about the z axis from its profile's first `rows` (radius, height)
  // rows, bottom up, closed at each end: a row of radius 0 is one point on the axis, a wider end
  // gets its disc.
  using Profile = std::array<std::array<double, 2>, 2 * kBands + 1>;
  bool Revolution(const Profile& profile, size_t rows) {
    for (size_t k = 0; k < rows; ++k)
      if (profile[k][0] < 0) return false;
    Point3 at;
    for (const Point3& m : moves) at = {at.x + m.x, at.y + m.y, at.z + m.z};
    // Each row's ring of corners: its first vertex and how many, one where its radius is 0.
    const auto ringSize = [&](size_t k) { return profile[k][0] == 0 ? 1 : kSegments; };
    const auto corner = [](UInt32 first, int size, int i) { return first + UInt32(i % size); };
    const UInt32 bottom = UInt32(shape->vertices.size());
    UInt32 below = bottom;
    for (size_t k = 0; k < rows; ++k) {
      const auto& [r, z] = profile[k];
      const UInt32 first = UInt32(shape->vertices.size());
      for (int i = 0; i < ringSize(k); ++i) {
        const double a = 2 * Pi * i / kSegments;
        shape->vertices.push_back(Placed(object, at.x + r * std::cos(a), at.y + r * std::sin(a), at.z + z));
      }
      if (k > 0)
        for (int i = 0; i < kSegments; ++i) {
          const int under = ringSize(k - 1), over = ringSize(k);
          const UInt32 b0 = corner(below, under, i), b1 = corner(below, under, i + 1);
          const UInt32 t0 = corner(first, over, i), t1 = corner(first, over, i + 1);
          if (b0 != b1) shape->triangles.push_back({b0, b1, t1});
          if (t0 != t1) shape->triangles.push_back({b0, t1, t0});
        }
      below = first;
    }
    const UInt32 top = below;
    for (int i = 1; i + 1 < ringSize(0); ++i) shape->triangles.push_back({bottom, bottom + UInt32(i + 1), bottom + UInt32(i)});
    for (int i = 1; i + 1 < ringSize(rows - 1); ++i) shape->triangles.push_back({top, top + UInt32(i), top + UInt32(i + 1)});
    madeSomething = true;
    return true;
  }

  void SetVariable(const std::string& name, double value) {
    for (auto& [variable, held] : variables)
      if (*variable == name) {
        held = value;
        return;
      }
    variables.push_back({&name, value});
  }

  std::optional<double> Name(const std::string& name) const {
    for (const auto& [variable, value] : variables)
      if (*variable == name) return value;
    // A and B are the object's own sizes.
    if (name == "A") return object.element.object.xRatio;
    if (name == "B") return object.element.object.yRatio;
    const sim::Parameter* p = ObjectParameter(object, name.c_str());
    if (p == nullptr || p->IsArray() || p->IsText()) return std::nullopt;
    return p->real;
  }

  std::optional<double> Sum(const std::vector<SolidToken>& t, size_t* at) const {
    std::optional<double> value = Product(t, at);
    while (value && *at < t.size() && (IsOperator(t[*at], '+') || IsOperator(t[*at], '-'))) {
      const bool plus = IsOperator(t[(*at)++], '+');
      const std::optional<double> next = Product(t, at);
      if (!next) return std::nullopt;
      *value += plus ? *next : -*next;
    }
    return value;
  }

  std::optional<double> Product(const std::vector<SolidToken>& t, size_t* at) const {
    std::optional<double> value = Power(t, at);
    while (value && *at < t.size() && (IsOperator(t[*at], '*') || IsOperator(t[*at], '/'))) {
      const bool times = IsOperator(t[(*at)++], '*');
      const std::optional<double> next = Power(t, at);
      if (!next || (!times && *next == 0)) return std::nullopt;
      *value = times ? *value * *next : *value / *next;
    }
    return value;
  }

  std::optional<double> Power(const std::vector<SolidToken>& t, size_t* at) const {
    std::optional<double> value = Unary(t, at);
    if (value && *at < t.size() && IsOperator(t[*at], '^')) {
      ++*at;
      const std::optional<double> exponent = Unary(t, at);
      if (!exponent) return std::nullopt;
      *value = std::pow(*value, *exponent);
    }
    return value;
  }

  std::optional<double> Unary(const std::vector<SolidToken>& t, size_t* at) const {
    if (*at >= t.size()) return std::nullopt;
    const SolidToken& token = t[(*at)++];
    if (IsOperator(token, '-') || IsOperator(token, '+')) {
      const std::optional<double> value = Unary(t, at);
      if (!value) return std::nullopt;
      return IsOperator(token, '-') ? -*value : *value;
    }
    if (IsOperator(token, '(')) {
      const std::optional<double> value = Sum(t, at);
      if (!value || *at >= t.size() || !IsOperator(t[*at], ')')) return std::nullopt;
      ++*at;
      return value;
    }
    if (token.kind == SolidToken::Number) return token.value;
    if (token.kind == SolidToken::Name) return Name(token.text);
    return std::nullopt;
  }

  const sim::StoredElement& object;
  Shape* shape;
  // The script's variables by the names its statements give them, which outlive the run.
  std::vector<std::pair<const std::string*, double>> variables;
  std::vector<Point3> moves;  // the transformations in force, in order
};

}  // namespace

SolidScript ReadSolidScript(const std::string& script) {
  SolidScript read;
  std::vector<std::vector<SolidToken>> lines;
  if (!Tokenize(script, &lines)) return read;
  for (const std::vector<SolidToken>& line : lines) {
    if (line[0].kind != SolidToken::Name) return read;
    SolidStatement s;
    if (line.size() > 1 && IsOperator(line[1], '=')) {
      s.target = line[0].text;
      if (!SplitArguments(line.begin() + 2, line.end(), &s.arguments) || s.arguments.size() != 1) return read;
    } else {
      s.keyword = line[0].text;
      const std::optional<size_t> count = ArgumentCount(s.keyword);
      if (!count || !SplitArguments(line.begin() + 1, line.end(), &s.arguments) || s.arguments.size() != *count)
        return read;
    }
    const size_t rows = ProfileRows(s.keyword);
    read.mostVertices += rows * kSegments;
    if (rows > 0) read.mostTriangles += (rows - 1) * 2 * kSegments + 2 * (kSegments - 2);
    read.statements.push_back(std::move(s));
  }
  read.readable = !read.statements.empty();
  return read;
}

bool AddSolids(const SolidScript& script, const sim::StoredElement& object, Shape* shape) {
  if (!script.readable) return false;
  // Made straight into the shape, with room for the most the solids can make; cut back to what
  // it held where the script fails.
  const size_t vertices = shape->vertices.size(), triangles = shape->triangles.size();
  shape->vertices.reserve(vertices + script.mostVertices);
  shape->triangles.reserve(triangles + script.mostTriangles);
  Run run(object, shape);
  bool ran = true;
  for (const SolidStatement& s : script.statements)
    if (!(ran = run.Statement(s))) break;
  if (ran && run.madeSomething) return true;
  shape->vertices.resize(vertices);
  shape->triangles.resize(triangles);
  return false;
}

}  // namespace view
