#include "view/SolidScript.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "view/ElementShapes.hpp"

namespace view {
namespace {

constexpr double Pi = 3.141592653589793;
// Coarse on purpose: a picture of a site shows thousands of trees.
constexpr int kSegments = 8;  // around the axis
constexpr int kBands = 4;     // from a half ellipsoid's base to its top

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
    std::vector<double> v;
    for (const std::vector<SolidToken>& argument : s.arguments) {
      size_t at = 0;
      std::optional<double> value = Sum(argument, &at);
      if (!value || at != argument.size() || !std::isfinite(*value)) return false;
      v.push_back(*value);
    }
    if (s.keyword.empty()) {
      variables[s.target] = v[0];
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
      return Revolution({{v[1], 0}, {v[1], v[0]}});
    } else if (s.keyword == "CONE") {
      // Only ends square to the axis: a slanted end is not a cone this picture can draw.
      if (v[3] != 90 || v[4] != 90) return false;
      return Revolution({{v[1], 0}, {v[2], v[0]}});
    } else if (s.keyword == "ELLIPS") {
      std::vector<std::array<double, 2>> profile;
      for (int k = 0; k <= kBands; ++k) {
        const double a = Pi / 2 * k / kBands;
        profile.push_back({k == kBands ? 0 : v[1] * std::cos(a), v[0] * std::sin(a)});
      }
      return Revolution(profile);
    } else if (s.keyword == "SPHERE") {
      std::vector<std::array<double, 2>> profile;
      for (int k = 0; k <= 2 * kBands; ++k) {
        const double a = -Pi / 2 + Pi * k / (2 * kBands);
        profile.push_back({k == 0 || k == 2 * kBands ? 0 : v[0] * std::cos(a), v[0] * std::sin(a)});
      }
      return Revolution(profile);
    }
    return true;
  }

  bool madeSomething = false;

private:
  // A surface of revolution about the z axis from its profile's (radius, height) rows, bottom up,
  // closed at each end: a row of radius 0 is one point on the axis, a wider end gets its disc.
  bool Revolution(const std::vector<std::array<double, 2>>& profile) {
    for (const auto& [r, z] : profile)
      if (r < 0) return false;
    Point3 at;
    for (const Point3& m : moves) at = {at.x + m.x, at.y + m.y, at.z + m.z};
    std::vector<std::vector<UInt32>> rings;
    for (const auto& [r, z] : profile) {
      std::vector<UInt32> ring;
      for (int i = 0; i < (r == 0 ? 1 : kSegments); ++i) {
        const double a = 2 * Pi * i / kSegments;
        ring.push_back(UInt32(shape->vertices.size()));
        shape->vertices.push_back(Placed(object, at.x + r * std::cos(a), at.y + r * std::sin(a), at.z + z));
      }
      rings.push_back(std::move(ring));
    }
    auto corner = [](const std::vector<UInt32>& ring, int i) { return ring[size_t(i % int(ring.size()))]; };
    for (size_t k = 0; k + 1 < rings.size(); ++k)
      for (int i = 0; i < kSegments; ++i) {
        const UInt32 b0 = corner(rings[k], i), b1 = corner(rings[k], i + 1);
        const UInt32 t0 = corner(rings[k + 1], i), t1 = corner(rings[k + 1], i + 1);
        if (b0 != b1) shape->triangles.push_back({b0, b1, t1});
        if (t0 != t1) shape->triangles.push_back({b0, t1, t0});
      }
    const std::vector<UInt32>& bottom = rings.front();
    const std::vector<UInt32>& top = rings.back();
    for (size_t i = 1; i + 1 < bottom.size(); ++i) shape->triangles.push_back({bottom[0], bottom[i + 1], bottom[i]});
    for (size_t i = 1; i + 1 < top.size(); ++i) shape->triangles.push_back({top[0], top[i], top[i + 1]});
    madeSomething = true;
    return true;
  }

  std::optional<double> Name(const std::string& name) const {
    if (auto it = variables.find(name); it != variables.end()) return it->second;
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
  std::map<std::string, double> variables;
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
    read.statements.push_back(std::move(s));
  }
  read.readable = !read.statements.empty();
  return read;
}

bool AddSolids(const SolidScript& script, const sim::StoredElement& object, Shape* shape) {
  if (!script.readable) return false;
  Shape made;
  Run run(object, &made);
  for (const SolidStatement& s : script.statements)
    if (!run.Statement(s)) return false;
  if (!run.madeSomething) return false;
  const UInt32 first = UInt32(shape->vertices.size());
  shape->vertices.insert(shape->vertices.end(), made.vertices.begin(), made.vertices.end());
  for (const auto& [a, b, c] : made.triangles) shape->triangles.push_back({first + a, first + b, first + c});
  return true;
}

}  // namespace view
