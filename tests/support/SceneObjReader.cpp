/*
 * Reads the file in one pass. A "g" line sets the group for the elements after it, a "# Mesh" or
 * "# Object" line opens an element, and vertices and faces go to the element opened last. Trouble
 * is reported as a test failure with path and line number.
 */
#include "support/SceneObjReader.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::vector<ObjElement> ReadSceneObj(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << "no " << path;
  std::vector<ObjElement> elements;
  std::vector<ObjPoint> vertices;  // of the whole file, as faces count them
  std::string group, line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "g") {
      fields >> group;
    } else if (key == "#" && (line.rfind("# Mesh ", 0) == 0 || line.rfind("# Object ", 0) == 0)) {
      ObjElement element;
      element.group = group;
      fields >> element.kind >> element.guid;
      // Takes the rest of the line, so a part's name may hold blanks. With nothing left `fields`
      // fails, which the check at the end of the loop allows for "#" lines.
      std::getline(fields >> std::ws, element.part);
      elements.push_back(element);
    } else if (key == "v") {
      ObjPoint p;
      fields >> p.x >> p.y >> p.z;
      vertices.push_back(p);
      if (!elements.empty()) elements.back().vertices.push_back(p);
    } else if (key == "f") {
      std::array<ObjPoint, 3> triangle;
      for (ObjPoint& corner : triangle) {
        size_t index = 0;
        fields >> index;
        // Faces count vertices from 1, so index 1 is vertices[0]. A number that cannot be read
        // leaves 0 and is caught here too.
        if (index == 0 || index > vertices.size()) {
          ADD_FAILURE() << path << ":" << number << ": a face names no vertex: " << line;
          return elements;
        }
        corner = vertices[index - 1];
      }
      if (elements.empty()) ADD_FAILURE() << path << ":" << number << ": a face before any element";
      else elements.back().triangles.push_back(triangle);
    } else if (key != "#" && !key.empty()) {
      ADD_FAILURE() << path << ":" << number << ": not an OBJ line of ours: " << line;
    }
    // Catches known lines with too few or unreadable values, such as a "v" with two numbers.
    if (fields.fail() && key != "#" && !key.empty()) ADD_FAILURE() << path << ":" << number << ": " << line;
  }
  return elements;
}
