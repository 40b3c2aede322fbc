#include "sim/GdlChecker.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "sim/Host.hpp"

namespace sim {
namespace {

// Every character of a script is looked at, so its classes are one table lookup rather than a
// call into <cctype> each (the "C" locale's classes: ASCII only).
enum : unsigned char {
  kDigit = 1,
  kWordStart = 2,  // a letter or '_'
  kWord = 4,       // a letter, a digit or '_'
  kBlank = 8,      // what is trimmed from a line or a value
};

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    const bool digit = c >= '0' && c <= '9';
    const bool wordStart = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    classes[size_t(c)] = static_cast<unsigned char>((digit ? kDigit : 0) | (wordStart ? kWordStart : 0) |
                                                    (digit || wordStart ? kWord : 0) |
                                                    (c == ' ' || c == '\t' || c == '\r' ? kBlank : 0));
  }
  return classes;
}
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

inline bool Is(char c, unsigned char classes) { return (kClasses[static_cast<unsigned char>(c)] & classes) != 0; }
inline char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerChar(c);
  return lower;
}

inline std::string_view Trimmed(std::string_view text) {
  const char* from = text.data();
  const char* to = from + text.size();
  while (from < to && Is(*from, kBlank)) ++from;
  while (to > from && Is(to[-1], kBlank)) --to;
  return {from, size_t(to - from)};
}

// The decimals the add-on and the stand-in write are read by hand: while the digits make a whole
// number of at most 2^53 and the decimals are at most 22, both it and the power of ten are exact
// doubles, so the one division rounds as from_chars does.
std::optional<double> PlainDecimal(std::string_view text) {
  static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr uint64_t kExactDigits = uint64_t(1) << 53;
  constexpr size_t kMostDigits = 19;  // more could overflow the sum
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  uint64_t digits = 0;
  const char* const whole = p;
  const auto readDigits = [&] {
    for (; p < end; ++p) {
      const unsigned digit = unsigned(*p) - '0';
      if (digit > 9) return;
      digits = digits * 10 + digit;
    }
  };
  readDigits();
  if (p == whole) return std::nullopt;
  size_t fraction = 0;
  if (p < end && *p == '.') {
    const char* const first = ++p;
    readDigits();
    fraction = size_t(p - first);
    if (fraction == 0) return std::nullopt;
  }
  const size_t count = size_t(end - whole) - (fraction > 0 ? 1 : 0);
  if (p != end || count > kMostDigits || digits > kExactDigits || fraction >= std::size(kTens)) return std::nullopt;
  const double number = double(digits) / kTens[fraction];
  return negative ? -number : number;
}

std::optional<double> Number(std::string_view value) {
  std::string_view text = Trimmed(value);
  // A leading plus, which from_chars leaves to its caller.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if (const std::optional<double> plain = PlainDecimal(text)) return plain;
  double number = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (failed != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

// A number that counts or names by position, as the host takes it: its whole part, held at the
// largest long far past any body rather than overflowing.
long Whole(double number) {
  constexpr long kFarthest = std::numeric_limits<long>::max();
  if (std::fabs(number) >= double(kFarthest)) return number > 0 ? kFarthest : -kFarthest;
  return long(number);
}

// "keyword takes N values, not M" when `count` is outside least..most; empty when it is not.
std::string CountProblem(std::string_view keyword, size_t least, size_t most, size_t count) {
  if (count >= least && count <= most) return {};
  return std::string(keyword) + " takes " +
         (least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most)) +
         " values, not " + std::to_string(count);
}

// The topology of one body from the numbers of its statements, and the triangles of its
// polygons: a script's statements come here once read, a building's array rows straight away.
// Each problem goes to `problems` with the line given.
class BodyStage {
public:
  // No triangles are kept when `triangles` is null.
  BodyStage(std::vector<GdlProblem>& problems, std::vector<GdlTriangle>* triangles)
      : problems(problems), triangles(triangles) {}

  void Vertex(const std::array<double, 3>& p) { vertices.push_back(p); }
  void Vect() { ++vects; }
  void Base() {
    vertices.clear();
    edges.clear();
    vects = 0;
  }

  // A vertex number of a body: from 1 up, or counted back from the last one.
  bool VertexInRange(long number) const {
    return (number >= 1 && number <= long(vertices.size())) || (number < 0 && -number <= long(vertices.size()));
  }

  // The edge between the vertices `a` and `b`; one that is not numbered is passed over.
  void Edge(int line, std::optional<double> a, std::optional<double> b) {
    if (!a || !b) return;
    if (!VertexInRange(Whole(*a)) || !VertexInRange(Whole(*b)))
      problems.push_back({line, "edge names a vertex the body does not have"});
    auto absolute = [&](long n) { return n < 0 ? long(vertices.size()) + 1 + n : n; };
    edges.push_back({absolute(Whole(*a)), absolute(Whole(*b))});
  }

  // A polygon of its `count` values: its number of edges, its normal, its status and its edges.
  void Polygon(int line, const std::optional<double>* values, size_t count, const std::string& material) {
    const std::optional<double> n = count == 0 ? std::nullopt : values[0];
    if (!n || *n < 1) return problems.push_back({line, "pgon needs its number of edges"});
    const size_t expected = 3 + size_t(Whole(*n));
    if (std::string problem = CountProblem("pgon", expected, expected, count); !problem.empty())
      return problems.push_back({line, std::move(problem)});
    if (const std::optional<double> normal = values[1]; normal && std::fabs(*normal) > double(vects))
      problems.push_back({line, "pgon names a vect the body does not have"});
    loop.clear();  // the start of each edge as the polygon runs along it
    long previousEnd = 0, firstStart = 0;
    bool closed = true, inRange = true;
    for (size_t i = 3; i < count; ++i) {
      const std::optional<double> r = values[i];
      // Edge numbers go by their whole part, and there is no edge 0.
      if (!r || std::fabs(*r) < 1 || std::fabs(*r) > double(edges.size())) {
        inRange = false;
        continue;
      }
      const EdgeEnds& e = edges[size_t(std::fabs(*r)) - 1];
      const long from = *r > 0 ? e.from : e.to, to = *r > 0 ? e.to : e.from;
      if (i == 3) firstStart = from;
      else if (from != previousEnd) closed = false;
      previousEnd = to;
      loop.push_back(from);
    }
    if (!inRange) return problems.push_back({line, "pgon names an edge the body does not have"});
    if (!closed || previousEnd != firstStart) problems.push_back({line, "pgon's edges do not make one closed loop"});
    for (size_t i = 1; triangles != nullptr && i + 1 < loop.size(); ++i) {
      GdlTriangle t{material, {}};
      const long corners[] = {loop[0], loop[i], loop[i + 1]};
      bool known = true;
      for (int c = 0; c < 3; ++c) {
        known = known && corners[c] >= 1 && corners[c] <= long(vertices.size());
        if (known) t.corners[size_t(c)] = vertices[size_t(corners[c] - 1)];
      }
      if (known) triangles->push_back(std::move(t));
    }
  }

private:
  struct EdgeEnds {
    long from, to;
  };
  std::vector<GdlProblem>& problems;
  std::vector<GdlTriangle>* triangles;
  std::vector<std::array<double, 3>> vertices;
  std::vector<EdgeEnds> edges;
  std::vector<long> loop;  // of the polygon being read
  long vects = 0;
};

// What the statements the host knows are, by their keyword in lower case, the most frequent first.
enum class Kind { Counted, If, Else, Endif, For, Next, Define, Teve, Vert, Edge, Pgon, Slab, Material, Vect, Base, Coor };
struct Rule {
  std::string_view keyword;
  Kind kind;
  size_t least = 0, most = 0;  // its count of values
};
constexpr Rule kRules[] = {
    {"slab_", Kind::Slab},           {"vert", Kind::Vert},
    {"edge", Kind::Edge},            {"pgon", Kind::Pgon},
    {"vect", Kind::Vect, 3, 3},      {"teve", Kind::Teve},
    {"coor", Kind::Coor, 5, 5},      {"material", Kind::Material, 1, 1},
    {"hotspot", Kind::Counted, 3, 7}, {"if", Kind::If},
    {"else", Kind::Else},            {"endif", Kind::Endif},
    {"for", Kind::For},              {"next", Kind::Next, 1, 1},
    {"define", Kind::Define},        {"body", Kind::Base, 1, 1},
    {"base", Kind::Base, 0, 0},      {"pen", Kind::Counted, 1, 1},
    {"shadow", Kind::Counted, 1, 2}, {"hotspot2", Kind::Counted, 2, 5},
    {"dim", Kind::Counted, 1, 32},   {"add2", Kind::Counted, 2, 2},
    {"add", Kind::Counted, 3, 3},    {"rot2", Kind::Counted, 1, 1},
    {"rotz", Kind::Counted, 1, 1},   {"text2", Kind::Counted, 3, 3},
    {"del", Kind::Counted, 0, 1},    {"style", Kind::Counted, 1, 1},
    {"fill", Kind::Counted, 1, 1},   {"project2", Kind::Counted, 3, 6},
    {"lock", Kind::Counted, 1, 1000}, {"hideparameter", Kind::Counted, 1, 1000},
    {"parameters", Kind::Counted, 1, 1000}, {"values", Kind::Counted, 1, 100000},
    {"end", Kind::Counted, 0, 1000}, {"put", Kind::Counted, 1, 100000},
};

const Rule* RuleOf(std::string_view keyword) {
  for (const Rule& rule : kRules)
    if (rule.keyword[0] == keyword[0] && rule.keyword == keyword) return &rule;
  return nullptr;
}

// One statement: its keyword (lower case), its values split at the commas outside brackets and
// strings, and the line it begins on. The texts are views into the script (or into the joined
// lines of a statement that runs over several).
struct Statement {
  int line = 0;
  const std::string& keyword;
  std::string_view rest;  // after the keyword
  const std::vector<std::string_view>& values;
};

class Checker {
public:
  std::vector<GdlProblem> problems;
  std::vector<GdlTriangle> triangles;

  explicit Checker(bool collectTriangles)
      : body(problems, collectTriangles ? &triangles : nullptr), collectTriangles(collectTriangles) {}

  void Run(std::string_view script) {
    // A statement over several lines is joined here; one on its own line stays a view.
    std::string joined;
    int pendingLine = 0, lineNumber = 0;
    size_t start = 0;
    while (start <= script.size()) {
      ++lineNumber;
      size_t end = 0;
      const std::string_view code = Trimmed(CodeOfLine(script, start, lineNumber, &end));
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
      Walk(pendingLine, statement, Walking::Statements);
      joined.clear();
    }
    for (const Block& block : blocks) Problem(block.line, std::string(block.kind) + " without its end");
  }

private:
  struct Block {
    std::string_view kind;
    int line;
  };
  // What a statement keeps while it is checked, reused from one to the next: a statement after
  // "then" is checked inside its if's check, one level down.
  struct Level {
    std::vector<const char*> separators;  // those at the top level of the text walked
    std::vector<std::string_view> values;
    std::string keyword;
  };
  enum class Walking {
    Statements,    // the statements of a line, between its ':'
    OneStatement,  // the statement after "then", ':' and all
    Separators,    // only where the separators are
  };

  void Problem(int line, const std::string& message) { problems.push_back({line, message}); }

  Level& LevelAt(size_t at) {
    while (levels.size() <= at) levels.push_back(std::make_unique<Level>());
    return *levels[at];
  }
  Level& ThisLevel() { return depth < levels.size() ? *levels[depth] : LevelAt(depth); }

  // The code of the line from `start`, without its comment; sets `lineEnd` to where its '\n' is.
  // A string left open is a problem.
  std::string_view CodeOfLine(std::string_view script, size_t start, int number, size_t* lineEnd) {
    *lineEnd = std::min(script.find('\n', start), script.size());
    const std::string_view line = script.substr(start, *lineEnd - start);
    // From one string or comment to the next: most lines hold none, and each search is a memchr.
    for (size_t from = 0;;) {
      size_t mark = line.find('!', from);
      for (const char quote : {'"', '`', '\''}) mark = std::min(mark, line.substr(0, mark).find(quote, from));
      if (mark == std::string_view::npos) return line;
      if (line[mark] == '!') return line.substr(0, mark);
      from = line.find(line[mark], mark + 1);
      if (from == std::string_view::npos) {
        Problem(number, std::string("a string opened with ") + line[mark] + " is not closed");
        return line;
      }
      ++from;
    }
  }

  // One pass over the text: its strings and brackets, the separators outside them (',' between
  // values, ':' between statements) and the form of its numbers. Each statement is checked as it
  // ends, after the problems of its numbers.
  void Walk(int line, std::string_view text, Walking walking, char separator = ',') {
    Level& level = ThisLevel();
    std::vector<const char*>& separators = level.separators;
    separators.clear();
    const bool checking = walking != Walking::Separators;
    const char* const end = text.data() + text.size();
    const char* from = text.data();
    int nesting = 0;
    for (const char* p = text.data(); p < end;) {
      const char c = *p;
      if (Is(c, kWordStart)) {
        const char* const word = p;
        while (p < end && Is(*p, kWord)) ++p;
        if (checking) NotANumber(line, std::string_view(word, size_t(p - word)));
        continue;
      }
      if (Is(c, kDigit) || (c == '.' && p + 1 < end && Is(p[1], kDigit))) {
        p = NumberEnd(line, p, end, checking);
        continue;
      }
      switch (c) {
        case '"':
        case '`':
        case '\'': {
          // A string runs to its closing quote; one left open takes the rest of the text.
          const void* close = std::memchr(p + 1, c, size_t(end - p - 1));
          p = close == nullptr ? end - 1 : static_cast<const char*>(close);
          break;
        }
        case '(':
        case '[':
        case '{': ++nesting; break;
        case ')':
        case ']':
        case '}': --nesting; break;
        default:
          if (nesting == 0 && c == separator) {
            separators.push_back(p);
          } else if (nesting == 0 && c == ':' && walking == Walking::Statements) {
            Part(line, std::string_view(from, size_t(p - from)), level);
            separators.clear();
            from = p + 1;
          }
      }
      ++p;
    }
    if (checking) Part(line, std::string_view(from, size_t(end - from)), level);
  }

  // Numbers are digits, a point and digits, and an exponent; nothing else may follow them.
  // Returns the end of the number and of what follows it.
  const char* NumberEnd(int line, const char* number, const char* end, bool checking) {
    const char* p = number;
    while (p < end && Is(*p, kDigit)) ++p;
    if (p < end && *p == '.') {
      ++p;
      while (p < end && Is(*p, kDigit)) ++p;
    }
    if (p == end || (!Is(*p, kWord) && *p != '.')) return p;  // as most numbers end
    if (*p == 'e' || *p == 'E') {
      const char* exponent = p + 1;
      if (exponent < end && (*exponent == '+' || *exponent == '-')) ++exponent;
      if (exponent < end && Is(*exponent, kDigit)) {
        p = exponent;
        while (p < end && Is(*p, kDigit)) ++p;
      }
    }
    const auto follows = [&] { return p < end && (Is(*p, kWord) || *p == '.'); };
    if (checking && follows())
      Problem(line, "a number is not well formed: " + std::string(number, std::min<size_t>(size_t(p - number) + 1, 40)));
    while (follows()) ++p;
    return p;
  }

  void NotANumber(int line, std::string_view word) {
    if (word.size() != 3 && word.size() != 8) return;
    const std::string lower = Lower(word);
    if (lower == "nan" || lower == "inf" || lower == "infinity") Problem(line, "not a number: " + lower);
  }

  // One statement between the ':' of a line, or after "then", once its text has been walked.
  void Part(int line, std::string_view part, Level& level) {
    const std::string_view text = Trimmed(part);
    if (text.empty()) return;
    size_t end = 0;
    while (end < text.size() && Is(text[end], kWord)) ++end;
    const std::string_view word = text.substr(0, end);
    std::string_view after = text.substr(end);
    // PROJECT2{3}: the version in braces belongs to the keyword. The walk took the braces as a
    // bracket; with brackets or strings inside them its values are found again after them.
    bool walkValues = false;
    if (!after.empty() && after[0] == '{') {
      const size_t close = after.find('}');
      if (close != std::string_view::npos) {
        const std::string_view version = after.substr(1, close - 1);
        walkValues = version.find_first_of("\"`'()[]{") != std::string_view::npos;
        after = after.substr(close + 1);
      }
    }
    const std::string_view values = Trimmed(after);
    if (word.empty()) {
      Problem(line, "not a statement: " + std::string(text.substr(0, 60)));
      return;
    }
    if (!values.empty() && (values[0] == '=' || values[0] == '[')) return;  // an assignment
    if (walkValues) Walk(line, values, Walking::Separators);
    Split(values, level.separators, &level.values);
    level.keyword.assign(word);
    for (char& c : level.keyword) c = LowerChar(c);
    ++depth;
    Statement_(Statement{line, level.keyword, values, level.values});
    --depth;
  }

  // The text cut at those of the separators that lie in it, each part trimmed; none of an empty text.
  static void Split(std::string_view text, const std::vector<const char*>& separators, std::vector<std::string_view>* parts) {
    parts->clear();
    if (text.empty()) return;
    const char* from = text.data();
    const char* const end = from + text.size();
    for (const char* at : separators) {
      if (at < from || at >= end) continue;
      parts->push_back(Trimmed(std::string_view(from, size_t(at - from))));
      from = at + 1;
    }
    parts->push_back(Trimmed(std::string_view(from, size_t(end - from))));
  }

  void Counted(const Statement& s, size_t least, size_t most) {
    if (std::string problem = CountProblem(s.keyword, least, most, s.values.size()); !problem.empty())
      Problem(s.line, problem);
  }

  void Statement_(const Statement& s) {
    const Rule* rule = RuleOf(s.keyword);
    if (rule == nullptr) return Problem(s.line, "unknown statement: " + s.keyword);
    switch (rule->kind) {
      case Kind::If: return If(s);
      case Kind::Else:
      case Kind::Endif:
        if (blocks.empty() || blocks.back().kind != "if") return Problem(s.line, s.keyword + " without its if");
        if (rule->kind == Kind::Endif) blocks.pop_back();
        return;
      case Kind::For: return blocks.push_back({"for", s.line});
      case Kind::Next:
        if (blocks.empty() || blocks.back().kind != "for") Problem(s.line, "next without its for");
        else blocks.pop_back();
        break;
      case Kind::Define: return Define(s);
      case Kind::Teve: return Vertex(s, 5);
      case Kind::Vert: return Vertex(s, 3);
      case Kind::Edge: return EdgeStatement(s);
      case Kind::Pgon: return Polygon(s);
      case Kind::Slab: return Slab(s);
      default: break;
    }
    Counted(s, rule->least, rule->most);
    if (rule->kind == Kind::Material) material = s.values.empty() ? std::string_view() : s.values[0];
    if (rule->kind == Kind::Vect) body.Vect();
    if (rule->kind == Kind::Base) body.Base();
    if (rule->kind == Kind::Coor) {
      for (size_t i = 1; i < s.values.size(); ++i) {
        const std::optional<double> v = Number(s.values[i]);
        if (v && !body.VertexInRange(Whole(*v))) Problem(s.line, "coor names a vertex the body does not have");
      }
    }
  }

  void If(const Statement& s) {
    // "if condition then" opens a block; with a statement after "then" it is the whole if.
    const std::string lower = Lower(s.rest);
    size_t at = std::string::npos;
    for (size_t i = lower.find("then"); i != std::string::npos; i = lower.find("then", i + 1)) {
      const bool before = i == 0 || !Is(lower[i - 1], kWord);
      const bool after = i + 4 >= lower.size() || !Is(lower[i + 4], kWord);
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
    Walk(s.line, statement, Walking::OneStatement);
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
    Walk(s.line, s.values[0], Walking::Separators, ' ');
    const std::vector<const char*>& spaces = ThisLevel().separators;
    const std::string_view first = s.values[0];
    const std::string_view last = spaces.empty() ? first : first.substr(size_t(spaces.back() + 1 - first.data()));
    const std::optional<double> type = Number(last);
    if (type && *type == 20) Counted(s, 20, 20);
  }

  void Vertex(const Statement& s, size_t count) {
    Counted(s, count, count);
    std::array<double, 3> p = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < s.values.size(); ++i) p[i] = Number(s.values[i]).value_or(0);
    body.Vertex(p);
  }

  void EdgeStatement(const Statement& s) {
    Counted(s, 5, 5);
    if (s.values.size() < 2) return;
    body.Edge(s.line, Number(s.values[0]), Number(s.values[1]));
  }

  void Polygon(const Statement& s) {
    numbers.clear();
    for (const std::string_view value : s.values) numbers.push_back(Number(value));
    body.Polygon(s.line, numbers.data(), numbers.size(), material);
  }

  void Slab(const Statement& s) {
    const std::optional<double> n = s.values.empty() ? std::nullopt : Number(s.values[0]);
    if (!n || *n < 3) {
      Problem(s.line, "slab_ needs its number of points");
      return;
    }
    const size_t count = 2 + 4 * size_t(Whole(*n));
    Counted(s, count, count);
    if (s.values.size() != count) return;
    points.clear();
    for (size_t p = 0; p < size_t(Whole(*n)); ++p) {
      std::array<double, 3> point;
      for (size_t c = 0; c < 3; ++c) point[c] = Number(s.values[2 + 4 * p + c]).value_or(0);
      points.push_back(point);
    }
    for (size_t i = 1; collectTriangles && i + 1 < points.size(); ++i) triangles.push_back({material, {points[0], points[i], points[i + 1]}});
  }

  std::vector<Block> blocks;
  std::vector<std::unique_ptr<Level>> levels;  // by depth, each kept in place
  size_t depth = 0;
  BodyStage body;
  std::vector<std::optional<double>> numbers;  // of the polygon being read
  std::vector<std::array<double, 3>> points;   // of the slab being read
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

namespace {

template <size_t N>
bool AllFinite(const std::vector<std::array<double, N>>& rows) {
  for (const std::array<double, N>& row : rows)
    for (const double value : row)
      if (!std::isfinite(value)) return false;
  return true;
}

}  // namespace

std::vector<GdlTriangle> ReadCheckedGdlBody(const GdlBodyRows& rows) {
  // A script cannot hold a number that is not finite: its writer refuses it, the check its word.
  if (!AllFinite(rows.vert) || !AllFinite(rows.vect) || !AllFinite(rows.edge) || !AllFinite(rows.pgon)) return {};
  std::vector<GdlProblem> problems;
  std::vector<GdlTriangle> triangles;
  BodyStage body(problems, &triangles);
  for (const std::array<double, 3>& vertex : rows.vert) body.Vertex(vertex);
  for (size_t i = 0; i < rows.vect.size(); ++i) body.Vect();
  int line = int(rows.vert.size() + rows.vect.size());
  for (const std::array<double, 5>& edge : rows.edge) body.Edge(++line, edge[0], edge[1]);
  const std::string material;  // the script names none
  for (const std::array<double, 6>& polygon : rows.pgon) {
    std::optional<double> values[6];
    std::copy(polygon.begin(), polygon.end(), values);
    body.Polygon(++line, values, 6, material);
  }
  // "BODY 1" ends the body and holds nothing more to check.
  return problems.empty() ? std::move(triangles) : std::vector<GdlTriangle>{};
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
