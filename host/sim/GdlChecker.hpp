// The host's check of a GDL script before use, as it compiles one: strings closed, blocks
// balanced, numbers well formed, statements it knows with their counts of values, and the
// topology of each body. Also the reading of a script's bodies and slabs back into triangles.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace sim {

struct GdlProblem {
  int line = 0;  // where the statement begins, from 1
  std::string message;
};
std::vector<GdlProblem> CheckGdlScript(const std::string& script);

struct GdlTriangle {
  std::string material;  // the argument of the last "material" statement, as written
  std::array<std::array<double, 3>, 3> corners;
};
// The triangles of every polygon (fanned from its first corner, in its loop's order) and every
// slab of the script, in script order; what cannot be read is passed over.
std::vector<GdlTriangle> ReadGdlTriangles(const std::string& script);
// The same of a script the check passes, in one pass; none when the check finds a problem.
std::vector<GdlTriangle> ReadCheckedGdlTriangles(const std::string& script);

// The numbers of a body's statements, row by row: each row of `vert` is one "VERT" statement,
// and so on, in the order VERT, VECT, EDGE, PGON, then "BODY 1".
struct GdlBodyRows {
  std::vector<std::array<double, 3>> vert, vect;
  std::vector<std::array<double, 5>> edge;
  std::vector<std::array<double, 6>> pgon;
};
// What ReadCheckedGdlTriangles gives of the script of those statements, without writing it:
// none when a number is not finite or the check finds a problem.
std::vector<GdlTriangle> ReadCheckedGdlBody(const GdlBodyRows& rows);

// A script of a saved part that the check refused; tests fail while one is left here.
struct GdlError {
  std::string part;
  std::string section;
  int line = 0;
  std::string message;
};
std::vector<GdlError>& TheGdlErrors();
std::vector<GdlError> TakeGdlErrors();
// Checks the section of the part; each problem is a GDL error and a line of the report window.
void CheckPartScript(const std::string& part, const std::string& section, const std::string& script);

}  // namespace sim
