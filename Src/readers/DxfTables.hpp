// The header values and symbol tables of a DXF drawing.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace SimpleDxf {

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

class Header {
public:
  std::string acadVer;
  Point3 insBase;
  Point3 extMin;
  Point3 extMax;
  // $DWGCODEPAGE, the code page of the drawing's strings before AC1021.
  std::string codePage;
};

class Layer {
public:
  std::string name;
  int flags = 0;
  int color = 0;
  std::string lineType;
};

class LineType {
public:
  std::string name;
  int flags = 0;
  std::string description;
  int alignment = 0;
  int elementCount = 0;
  double totalLength = 0;
  std::vector<double> elementLengths;
};

class TextStyle {
public:
  std::string name;
  int flags = 0;
  double height = 0;
  double widthFactor = 0;
  double obliqueAngle = 0;
  int generationFlags = 0;
  double lastHeight = 0;
  std::string fontFile;
  std::string bigFontFile;
};

class AppId {
public:
  std::string name;
  int flags = 0;
};

// Each count is the table's own 70 value, not the number of records.
class Tables {
public:
  int lineTypeCount = 0;
  std::map<std::string, LineType> lineTypes;
  int layerCount = 0;
  std::map<std::string, Layer> layers;
  int textStyleCount = 0;
  std::map<std::string, TextStyle> textStyles;
  int appIdCount = 0;
  std::map<std::string, AppId> appIds;
};

}  // namespace SimpleDxf
