#include "sim/Elements.hpp"

#include "GSRoot/MemoryManager.hpp"
#include "sim/Attributes.hpp"
#include "sim/Checker.hpp"
#include "sim/Host.hpp"

namespace sim {

StoredElement& ElementStore::Add(StoredElement element) {
  API_Guid& guid = element.element.header.guid;
  guid = API_Guid{};
  guid.time_low = nextGuid++;
  guid.time_mid = 0x7E1D;
  guid.time_hi_and_version = 0x4000;
  guid.clock_seq_hi_and_reserved = 0x80;
  byGuid[guid] = elements.size();
  elements.push_back(std::move(element));
  return elements.back();
}

StoredElement* ElementStore::Find(const API_Guid& guid) {
  auto it = byGuid.find(guid);
  return it == byGuid.end() ? nullptr : &elements[it->second];
}

ElementStore& TheElements() {
  static ElementStore store;
  return store;
}

std::vector<SolidLink>& TheSolidLinks() {
  static std::vector<SolidLink> links;
  return links;
}

const char* ElementTypeName(API_ElemTypeID type) {
  switch (type) {
    case API_ObjectID: return "Object";
    case API_MeshID: return "Mesh";
    case API_TextID: return "Text";
    case API_LineID: return "Line";
    case API_PolyLineID: return "PolyLine";
    case API_ArcID: return "Arc";
    case API_CircleID: return "Circle";
    case API_ZombieElemID: break;
  }
  return nullptr;
}

namespace {

API_Element Record(API_ElemTypeID type) {
  API_Element element;
  BNZeroMemory(&element, sizeof(element));
  element.header.typeID = type;
  element.header.layer = API_AttributeIndex(1);
  return element;
}

template <class Drawing>
void DrawnWithPenOne(Drawing& drawing) {
  drawing.pen = 1;
  drawing.ltypeInd = API_AttributeIndex(1);
}

// What the tools are set to in a fresh project.
std::map<API_ElemTypeID, API_Element> FreshDefaults() {
  std::map<API_ElemTypeID, API_Element> defaults;
  API_Element object = Record(API_ObjectID);
  object.object.xRatio = object.object.yRatio = 1;
  object.object.pen = 1;
  defaults[API_ObjectID] = object;
  API_Element mesh = Record(API_MeshID);
  mesh.mesh.contPen = mesh.mesh.levelPen = mesh.mesh.sectContPen = mesh.mesh.viewPen = 1;
  mesh.mesh.fillPen = 1;
  mesh.mesh.fillBGPen = 0;
  mesh.mesh.fillInd = API_AttributeIndex(1);
  mesh.mesh.skirtLevel = 1;
  defaults[API_MeshID] = mesh;
  API_Element line = Record(API_LineID);
  API_Element polyLine = Record(API_PolyLineID);
  API_Element arc = Record(API_ArcID);
  API_Element circle = Record(API_CircleID);
  DrawnWithPenOne(line.line);
  DrawnWithPenOne(polyLine.polyLine);
  DrawnWithPenOne(arc.arc);
  DrawnWithPenOne(circle.circle);
  for (const API_Element* drawing : {&line, &polyLine, &arc, &circle}) defaults[drawing->header.typeID] = *drawing;
  API_Element text = Record(API_TextID);
  text.text.pen = 1;
  text.text.size = 2.5;
  text.text.font = API_AttributeIndex(1);
  text.text.anchor = 1;
  defaults[API_TextID] = text;
  return defaults;
}

// The object tool's default part in a fresh project: sizes, a pen and a list of values.
std::vector<Parameter> FreshObjectParams() {
  return {ScalarParameter("A", APIParT_Length, 1), ScalarParameter("B", APIParT_Length, 1),
          ScalarParameter("ZZYZX", APIParT_Length, 1), ScalarParameter("gs_cont_pen", APIParT_PenCol, 1),
          NumArrayParameter("gs_list_heights", APIParT_Length, {{0.5, 1}, {1.5, 2}})};
}

nlohmann::json Point(const API_Coord& c) { return {c.x, c.y}; }

// Coordinates 1..n with their heights when there are any.
nlohmann::json PolygonJson(const StoredElement& e) {
  nlohmann::json coords = nlohmann::json::array();
  for (size_t i = 1; i < e.coords.size(); ++i) {
    nlohmann::json point = Point(e.coords[i]);
    if (i < e.polyZ.size()) point.push_back(e.polyZ[i]);
    coords.push_back(point);
  }
  nlohmann::json arcs = nlohmann::json::array();
  for (const API_PolyArc& arc : e.arcs) arcs.push_back({arc.begIndex, arc.endIndex, arc.arcAngle});
  return {{"coords", coords},
          {"ends", e.ends.empty() ? nlohmann::json::array()
                                  : nlohmann::json(std::vector<Int32>(e.ends.begin() + 1, e.ends.end()))},
          {"arcs", arcs}};
}

// Each level line of one coordinate is a level point.
nlohmann::json LevelPointsJson(const StoredElement& e) {
  nlohmann::json points = nlohmann::json::array();
  size_t from = 0;
  for (Int32 end : e.levelEnds) {
    if (size_t(end) == from + 1 && from < e.levelCoords.size()) {
      const API_Coord3D& c = e.levelCoords[from].c;
      points.push_back({c.x, c.y, c.z});
    }
    from = size_t(end);
  }
  return points;
}

nlohmann::json LevelLinesJson(const StoredElement& e) {
  nlohmann::json lines = nlohmann::json::array();
  size_t from = 0;
  for (Int32 end : e.levelEnds) {
    nlohmann::json line = nlohmann::json::array();
    for (size_t i = from; i < size_t(end) && i < e.levelCoords.size(); ++i) {
      const API_Coord3D& c = e.levelCoords[i].c;
      line.push_back({c.x, c.y, c.z});
    }
    lines.push_back(line);
    from = size_t(end);
  }
  return lines;
}

nlohmann::json Material(const API_OverriddenAttribute& m) {
  return m.overridden ? nlohmann::json(m.attributeIndex.ToInt32()) : nlohmann::json(nullptr);
}

nlohmann::json ElementJson(const StoredElement& e) {
  const API_Element& el = e.element;
  auto layer = TheAttributes().layers.find(el.header.layer.ToInt32());
  nlohmann::json json = {{"guid", GuidText(el.header.guid)},
                         {"type", ElementTypeName(el.header.typeID)},
                         {"layer", layer == TheAttributes().layers.end() ? nlohmann::json(nullptr)
                                                                         : nlohmann::json(layer->second)},
                         {"floor", el.header.floorInd}};
  switch (el.header.typeID) {
    case API_ObjectID: {
      const API_ObjectType& o = el.object;
      const LibPart* part = TheLibraryParts().Find(o.libInd);
      nlohmann::json params = nlohmann::json::object();
      for (const Parameter& p : e.params) params[p.record.name] = ParameterValueJson(p);
      json.update({{"library_part", part ? nlohmann::json(part->name.ToUtf8()) : nlohmann::json(nullptr)},
                   {"pos", Point(o.pos)},
                   {"level", o.level},
                   {"angle", o.angle},
                   {"a", o.xRatio},
                   {"b", o.yRatio},
                   {"pen", o.pen},
                   {"use_obj_pens", o.useObjPens},
                   {"use_obj_materials", o.useObjMaterials},
                   {"parameters", params},
                   {"parameter_script_runs", e.parameterScriptRuns}});
      break;
    }
    case API_MeshID: {
      const API_MeshType& m = el.mesh;
      json.update({{"level", m.level},
                   {"polygon", PolygonJson(e)},
                   {"level_lines", LevelLinesJson(e)},
                   {"level_points", LevelPointsJson(e)},
                   {"pens", {m.contPen, m.levelPen, m.sectContPen, m.viewPen}},
                   {"fill", {{"pen", m.fillPen}, {"background", m.fillBGPen}, {"index", m.fillInd.ToInt32()}}},
                   {"materials", {Material(m.topMat), Material(m.sideMat), Material(m.botMat)}},
                   {"show_level_lines", m.showLevelLines},
                   {"show_contour", m.showContour},
                   {"smooth_level_lines", m.smoothLevelLines},
                   {"skirt", {{"type", m.skirtType}, {"level", m.skirtLevel}}}});
      break;
    }
    case API_LineID:
      json.update({{"begin", Point(el.line.begC)}, {"end", Point(el.line.endC)}, {"pen", el.line.pen}});
      break;
    case API_PolyLineID:
      json.update({{"polygon", PolygonJson(e)}, {"pen", el.polyLine.pen}});
      break;
    case API_ArcID:
      json.update({{"origin", Point(el.arc.origC)},
                   {"r", el.arc.r},
                   {"begin_angle", el.arc.begAng},
                   {"end_angle", el.arc.endAng},
                   {"pen", el.arc.pen}});
      break;
    case API_CircleID:
      json.update({{"origin", Point(el.circle.origC)}, {"r", el.circle.r}, {"pen", el.circle.pen}});
      break;
    case API_TextID:
      json.update({{"loc", Point(el.text.loc)},
                   {"content", e.text.ToUtf8()},
                   {"pen", el.text.pen},
                   {"size", el.text.size},
                   {"angle", el.text.angle},
                   {"non_breaking", el.text.nonBreaking},
                   {"anchor", el.text.anchor}});
      break;
    case API_ZombieElemID:
      break;
  }
  return json;
}

nlohmann::json ElementsJson() {
  nlohmann::json elements = nlohmann::json::array();
  for (const StoredElement& e : TheElements().All()) elements.push_back(ElementJson(e));
  return elements;
}

nlohmann::json SolidLinksJson() {
  nlohmann::json links = nlohmann::json::array();
  for (const SolidLink& link : TheSolidLinks()) {
    char operation[5] = {char(link.operation >> 24), char(link.operation >> 16), char(link.operation >> 8),
                         char(link.operation), 0};
    links.push_back({{"target", GuidText(link.target)},
                     {"operator", GuidText(link.operatorElem)},
                     {"operation", operation},
                     {"flags", link.flags}});
  }
  return links;
}

}  // namespace

static ResetHook freshElements([] {
  TheElements() = ElementStore{};
  TheElements().defaults = FreshDefaults();
  TheElements().objectParams = FreshObjectParams();
  TheSolidLinks().clear();
});
static ProjectSection elementsSection("elements", ElementsJson);
static ProjectSection solidLinksSection("solid_links", SolidLinksJson);

}  // namespace sim
