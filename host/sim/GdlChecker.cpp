#include "sim/GdlChecker.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <string_view>

#include "sim/Host.hpp"

namespace sim {
namespace {

// One statement: its keyword (lower case, empty for an assignment), its values split at the
// commas outside brackets and strings, and the line it begins on. The texts are views into the
// script (or into the joined lines of a statement that runs over several).
struct Statement {
  int line = 0;
  std::string keyword;
  std::string_view rest;  // after the keyword
  const std::vector<std::string_view>& values;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  const size_t from = text.find_first_not_of(" \t\r");
  if (from == std::string_view::npos) return {};
  return text.substr(from, text.find_last_not_of(" \t\r") - from + 1);
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsQuote(char c) { return c == '"' || c == '`' || c == '\''; }

// Each part of the text between the `separator`s outside strings and brackets, in order.
template <class Each>
void ForEachTopLevel(std::string_view text, char separator, Each each) {
  int depth = 0;
  char quote = 0;
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (IsQuote(c)) {
      quote = c;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      --depth;
    } else if (c == separator && depth == 0) {
      each(text.substr(from, i - from));
      from = i + 1;
    }
  }
  each(text.substr(from));
}

class Checker {
public:
  std::vector<GdlProblem> problems;
  std::vector<GdlTriangle> triangles;

  explicit Checker(bool collectTriangles) : collectTriangles(collectTriangles) {}

  void Run(std::string_view script) {
    // A statement over several lines is joined here; one on its own line stays a view.
    std::string joined;
    int pendingLine = 0, lineNumber = 0;
    size_t start = 0;
    while (start <= script.size()) {
      size_t end = script.find('\n', start);
      if (end == std::string_view::npos) end = script.size();
      ++lineNumber;
      const std::string_view code = Trimmed(WithoutComment(script.substr(start, end - start), lineNumber));
      start = end + 1;
      if (joined.empty()) pendingLine = lineNumber;
      // A statement whose last value is followed by a comma goes on in the next line.
      const bool goesOn = !code.empty() && code.back() == ',' && start <= script.size();
      std::string_view statement = code;
      if (goesOn || !joined.empty()) {
        joined += code;
        if (goesOn) {
          joined += ' ';
          continue;
        }
        statement = joined;
      }
      ForEachTopLevel(statement, ':', [&](std::string_view part) {
        if (!Trimmed(part).empty()) Check(pendingLine, Trimmed(part));
      });
      joined.clear();
    }
    for (const Block& block : blocks) Problem(block.line, block.kind + " without its end");
  }

private:
  struct Block {
    std::string kind;
    int line;
  };
  struct Edge {
    long from, to;
  };

  void Problem(int line, const std::string& message) { problems.push_back({line, message}); }

  // The line without its comment; a string left open is a problem.
  std::string_view WithoutComment(std::string_view line, int number) {
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (quote != 0) {
        if (line[i] == quote) quote = 0;
      } else if (IsQuote(line[i])) {
        quote = line[i];
      } else if (line[i] == '!') {
        return line.substr(0, i);
      }
    }
    if (quote != 0) Problem(number, std::string("a string opened with ") + quote + " is not closed");
    return line;
  }

  // Numbers are digits, a point and digits, and an exponent; nothing else may follow them.
  void CheckNumbers(int line, std::string_view text) {
    char quote = 0;
    for (size_t i = 0; i < text.size();) {
      const char c = text[i];
      if (quote != 0) {
        if (c == quote) quote = 0;
        ++i;
      } else if (IsQuote(c)) {
        quote = c;
        ++i;
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        size_t end = i;
        while (end < text.size() && IsWordChar(text[end])) ++end;
        const std::string_view word = text.substr(i, end - i);
        if (word.size() == 3 || word.size() == 8) {
          const std::string lower = Lower(word);
          if (lower == "nan" || lower == "inf" || lower == "infinity") Problem(line, "not a number: " + lower);
        }
        i = end;
      } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                 (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
        size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end < text.size() && text[end] == '.') {
          ++end;
          while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        }
        if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
          size_t exponent = end + 1;
          if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
          if (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent]))) {
            end = exponent;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
          }
        }
        if (end < text.size() && (IsWordChar(text[end]) || text[end] == '.'))
          Problem(line, "a number is not well formed: " + std::string(text.substr(i, std::min<size_t>(end - i + 1, 40))));
        while (end < text.size() && (IsWordChar(text[end]) || text[end] == '.')) ++end;
        i = end;
      } else {
        ++i;
      }
    }
  }

  static std::optional<double> Number(std::string_view value) {
    std::string_view text = Trimmed(value);
    // A leading plus, which from_chars leaves to its caller.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double number = 0;
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failed != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
  }

  void Check(int line, std::string_view text) {
    CheckNumbers(line, text);
    size_t end = 0;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    const std::string_view word = text.substr(0, end);
    std::string_view after = text.substr(end);
    // PROJECT2{3}: the version in braces belongs to the keyword.
    if (!after.empty() && after[0] == '{') {
      const size_t close = after.find('}');
      after = close == std::string_view::npos ? after : after.substr(close + 1);
    }
    const std::string_view trimmedAfter = Trimmed(after);
    if (word.empty()) {
      Problem(line, "not a statement: " + std::string(text.substr(0, 60)));
      return;
    }
    if (!trimmedAfter.empty() && (trimmedAfter[0] == '=' || trimmedAfter[0] == '[')) return;  // an assignment
    // A statement after "then" is checked inside this one's check: each depth has a list of its own.
    if (valueLists.size() <= depth) valueLists.resize(depth + 1);
    std::vector<std::string_view>& values = valueLists[depth];
    values.clear();
    if (!trimmedAfter.empty()) ForEachTopLevel(trimmedAfter, ',', [&](std::string_view v) { values.push_back(Trimmed(v)); });
    ++depth;
    Statement_(Statement{line, Lower(word), trimmedAfter, values});
    --depth;
  }

  void Counted(const Statement& s, size_t least, size_t most) {
    if (s.values.size() < least || s.values.size() > most)
      Problem(s.line, s.keyword + " takes " + (least == most ? std::to_string(least)
                                                             : std::to_string(least) + " to " + std::to_string(most)) +
                          " values, not " + std::to_string(s.values.size()));
  }

  // A vertex number of a body: from 1 up, or counted back from the last one.
  bool VertexInRange(long number) const {
    return (number >= 1 && number <= long(vertices.size())) || (number < 0 && -number <= long(vertices.size()));
  }

  void Statement_(const Statement& s) {
    static const std::map<std::string, std::pair<size_t, size_t>> counts = {
        {"pen", {1, 1}},         {"shadow", {1, 2}},       {"hotspot", {3, 7}},      {"hotspot2", {2, 5}},
        {"dim", {1, 32}},        {"material", {1, 1}},     {"vect", {3, 3}},         {"body", {1, 1}},
        {"base", {0, 0}},        {"coor", {5, 5}},         {"add2", {2, 2}},         {"add", {3, 3}},
        {"rot2", {1, 1}},        {"rotz", {1, 1}},         {"text2", {3, 3}},        {"del", {0, 1}},
        {"style", {1, 1}},       {"fill", {1, 1}},         {"project2", {3, 6}},     {"lock", {1, 1000}},
        {"hideparameter", {1, 1000}}, {"parameters", {1, 1000}}, {"values", {1, 100000}}, {"end", {0, 1000}},
        {"put", {1, 100000}},    {"next", {1, 1}},
    };
    const std::string& k = s.keyword;
    if (k == "if") return If(s);
    if (k == "else" || k == "endif") {
      if (blocks.empty() || blocks.back().kind != "if") {
        Problem(s.line, k + " without its if");
        return;
      }
      if (k == "endif") blocks.pop_back();
      return;
    }
    if (k == "for") {
      blocks.push_back({"for", s.line});
      return;
    }
    if (k == "next") {
      if (blocks.empty() || blocks.back().kind != "for") Problem(s.line, "next without its for");
      else blocks.pop_back();
    }
    if (k == "define") return Define(s);
    if (k == "teve" || k == "vert") return Vertex(s, k == "teve" ? 5 : 3);
    if (k == "edge") return EdgeStatement(s);
    if (k == "pgon") return Polygon(s);
    if (k == "slab_") return Slab(s);
    auto known = counts.find(k);
    if (known == counts.end()) {
      Problem(s.line, "unknown statement: " + k);
      return;
    }
    Counted(s, known->second.first, known->second.second);
    if (k == "material") material = s.values.empty() ? "" : s.values[0];
    if (k == "vect") ++vects;
    if (k == "base" || k == "body") {
      vertices.clear();
      edges.clear();
      vects = 0;
    }
    if (k == "coor") {
      for (size_t i = 1; i < s.values.size(); ++i) {
        const std::optional<double> v = Number(s.values[i]);
        if (v && !VertexInRange(long(*v))) Problem(s.line, "coor names a vertex the body does not have");
      }
    }
  }

  void If(const Statement& s) {
    // "if condition then" opens a block; with a statement after "then" it is the whole if.
    const std::string lower = Lower(s.rest);
    size_t at = std::string::npos;
    for (size_t i = lower.find("then"); i != std::string::npos; i = lower.find("then", i + 1)) {
      const bool before = i == 0 || !IsWordChar(lower[i - 1]);
      const bool after = i + 4 >= lower.size() || !IsWordChar(lower[i + 4]);
      if (before && after) at = i;
    }
    if (at == std::string::npos) {
      Problem(s.line, "if without then");
      return;
    }
    const std::string_view statement = Trimmed(s.rest.substr(at + 4));
    if (statement.empty()) {
      blocks.push_back({"if", s.line});
      return;
    }
    Check(s.line, statement);
  }

  void Define(const Statement& s) {
    const std::string kind = Lower(s.rest.substr(0, s.rest.find_first_of(" \t")));
    if (kind != "material" && kind != "texture" && kind != "style") {
      Problem(s.line, "unknown definition: " + kind);
      return;
    }
    // The name and the first value share the first item.
    if (s.values.empty()) return Problem(s.line, "define without its values");
    if (kind == "texture") return Counted(s, 5, 5);
    if (kind == "style") return Counted(s, 4, 5);
    std::string_view last;
    ForEachTopLevel(s.values[0], ' ', [&](std::string_view part) { last = part; });
    const std::optional<double> type = Number(last);
    if (type && *type == 20) Counted(s, 20, 20);
  }

  void Vertex(const Statement& s, size_t count) {
    Counted(s, count, count);
    std::array<double, 3> p = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < s.values.size(); ++i) p[i] = Number(s.values[i]).value_or(0);
    vertices.push_back(p);
  }

  void EdgeStatement(const Statement& s) {
    Counted(s, 5, 5);
    if (s.values.size() < 2) return;
    const std::optional<double> a = Number(s.values[0]), b = Number(s.values[1]);
    if (!a || !b) return;
    if (!VertexInRange(long(*a)) || !VertexInRange(long(*b)))
      Problem(s.line, "edge names a vertex the body does not have");
    auto absolute = [&](long n) { return n < 0 ? long(vertices.size()) + 1 + n : n; };
    edges.push_back({absolute(long(*a)), absolute(long(*b))});
  }

  void Polygon(const Statement& s) {
    const std::optional<double> n = s.values.empty() ? std::nullopt : Number(s.values[0]);
    if (!n || *n < 1) {
      Problem(s.line, "pgon needs its number of edges");
      return;
    }
    Counted(s, 3 + size_t(*n), 3 + size_t(*n));
    if (s.values.size() != 3 + size_t(*n)) return;
    if (const std::optional<double> normal = Number(s.values[1]); normal && std::fabs(*normal) > double(vects))
      Problem(s.line, "pgon names a vect the body does not have");
    std::vector<long> loop;  // the start of each edge as the polygon runs along it
    long previousEnd = 0, firstStart = 0;
    bool closed = true, inRange = true;
    for (size_t i = 3; i < s.values.size(); ++i) {
      const std::optional<double> r = Number(s.values[i]);
      if (!r || *r == 0 || std::fabs(*r) > double(edges.size())) {
        inRange = false;
        continue;
      }
      const Edge& e = edges[size_t(std::fabs(*r)) - 1];
      const long from = *r > 0 ? e.from : e.to, to = *r > 0 ? e.to : e.from;
      if (i == 3) firstStart = from;
      else if (from != previousEnd) closed = false;
      previousEnd = to;
      loop.push_back(from);
    }
    if (!inRange) {
      Problem(s.line, "pgon names an edge the body does not have");
      return;
    }
    if (!closed || previousEnd != firstStart) Problem(s.line, "pgon's edges do not make one closed loop");
    for (size_t i = 1; collectTriangles && i + 1 < loop.size(); ++i) {
      GdlTriangle t{material, {}};
      const long corners[] = {loop[0], loop[i], loop[i + 1]};
      bool known = true;
      for (int c = 0; c < 3; ++c) {
        known = known && corners[c] >= 1 && corners[c] <= long(vertices.size());
        if (known) t.corners[size_t(c)] = vertices[size_t(corners[c] - 1)];
      }
      if (known) triangles.push_back(t);
    }
  }

  void Slab(const Statement& s) {
    const std::optional<double> n = s.values.empty() ? std::nullopt : Number(s.values[0]);
    if (!n || *n < 3) {
      Problem(s.line, "slab_ needs its number of points");
      return;
    }
    Counted(s, 2 + 4 * size_t(*n), 2 + 4 * size_t(*n));
    if (s.values.size() != 2 + 4 * size_t(*n)) return;
    std::vector<std::array<double, 3>> points;
    for (size_t p = 0; p < size_t(*n); ++p) {
      std::array<double, 3> point;
      for (size_t c = 0; c < 3; ++c) point[c] = Number(s.values[2 + 4 * p + c]).value_or(0);
      points.push_back(point);
    }
    for (size_t i = 1; collectTriangles && i + 1 < points.size(); ++i) triangles.push_back({material, {points[0], points[i], points[i + 1]}});
  }

  std::vector<Block> blocks;
  std::deque<std::vector<std::string_view>> valueLists;  // by depth; a deque keeps each list in place
  size_t depth = 0;
  std::vector<std::array<double, 3>> vertices;
  std::vector<Edge> edges;
  long vects = 0;
  std::string material;
  bool collectTriangles;
};

}  // namespace

std::vector<GdlProblem> CheckGdlScript(const std::string& script) {
  Checker checker(false);
  checker.Run(script);
  return checker.problems;
}

std::vector<GdlTriangle> ReadGdlTriangles(const std::string& script) {
  Checker checker(true);
  checker.Run(script);
  return checker.triangles;
}

std::vector<GdlTriangle> ReadCheckedGdlTriangles(const std::string& script) {
  Checker checker(true);
  checker.Run(script);
  return checker.problems.empty() ? std::move(checker.triangles) : std::vector<GdlTriangle>{};
}

std::vector<GdlError>& TheGdlErrors() {
  static std::vector<GdlError> errors;
  return errors;
}

std::vector<GdlError> TakeGdlErrors() {
  std::vector<GdlError> taken;
  taken.swap(TheGdlErrors());
  return taken;
}

void CheckPartScript(const std::string& part, const std::string& section, const std::string& script) {
  for (const GdlProblem& problem : CheckGdlScript(script)) {
    TheGdlErrors().push_back({part, section, problem.line, problem.message});
    TheOutput().report.push_back("GDL error in " + part + " " + section + " line " + std::to_string(problem.line) +
                                 ": " + problem.message);
  }
}

namespace {

nlohmann::json GdlErrorsJson() {
  nlohmann::json errors = nlohmann::json::array();
  for (const GdlError& e : TheGdlErrors())
    errors.push_back({{"part", e.part}, {"section", e.section}, {"line", e.line}, {"message", e.message}});
  return errors;
}

}  // namespace

static ResetHook clearGdlErrors([] { TheGdlErrors().clear(); });
static ProjectSection gdlErrorsSection("gdl_errors", GdlErrorsJson);

}  // namespace sim
