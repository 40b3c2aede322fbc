/*
 * Holds the project's elements, the tools' defaults and the solid links, and writes the elements
 * and links out as JSON. Add puts each element's number into its guid, and PlaceOf turns that
 * number back into a place, so a lookup needs no search. WriteElements hands each stored element
 * to WriteElement, which picks the members by type. The writers put members out in key order by
 * hand, so a new member must go in at its alphabetical place.
 */
#include "sim/Elements.hpp"

#include <algorithm>
#include <string_view>

#include "GSRoot/MemoryManager.hpp"
#include "sim/Attributes.hpp"
#include "sim/Checker.hpp"
#include "sim/Host.hpp"

namespace sim {

// Overwrites any guid the caller set. The number is the count so far plus one, so the third
// element gets time_low 3 and sits at place 2. Nothing may be removed from the deque or reordered,
// or guids would stop naming their places.
StoredElement& ElementStore::Add(StoredElement element) {
  API_Guid& guid = element.element.header.guid;
  guid = API_Guid{};
  guid.time_low = UInt32(elements.size() + 1);
  guid.time_mid = 0x7E1D;
  guid.time_hi_and_version = 0x4000;
  guid.clock_seq_hi_and_reserved = 0x80;
  elements.push_back(std::move(element));
  return elements.back();
}

size_t ElementStore::PlaceOf(const API_Guid& guid) const {
  // Zero is turned away first, as taking 1 from it would wrap. With 3 elements, the numbers 1 to 3
  // pass and 4 gives None.
  if (guid.time_low == 0 || guid.time_low > elements.size()) return None;
  // The whole guid is compared, since one from elsewhere may hold a number in range by chance.
  return elements[guid.time_low - 1].element.header.guid == guid ? guid.time_low - 1 : None;
}

StoredElement* ElementStore::Find(const API_Guid& guid) {
  const size_t place = PlaceOf(guid);
  return place == None ? nullptr : &elements[place];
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
  // Zeroed first, so a field that FreshDefaults does not set is 0 rather than leftover memory.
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

void WritePoint(JsonOut& out, std::string_view key, const API_Coord& c) {
  out.Key(key).BeginArray();
  out.Put(c.x);
  out.Put(c.y);
  out.EndArray();
}

void WritePoint3D(JsonOut& out, const API_Coord3D& c) {
  out.BeginArray();
  out.Put(c.x);
  out.Put(c.y);
  out.Put(c.z);
  out.EndArray();
}

// Coordinates 1..n with their heights when there are any.
void WritePolygon(JsonOut& out, const StoredElement& e) {
  out.Key("polygon").BeginObject();
  out.Key("arcs").BeginArray();
  for (const API_PolyArc& arc : e.arcs) {
    out.BeginArray();
    out.Put(arc.begIndex);
    out.Put(arc.endIndex);
    out.Put(arc.arcAngle);
    out.EndArray();
  }
  out.EndArray();
  out.Key("coords").BeginArray();
  // Entry 0 of coords and ends is unused, so both loops start at 1, and an empty array gives an
  // empty list. The arcs above are written from their first entry.
  for (size_t i = 1; i < e.coords.size(); ++i) {
    out.BeginArray();
    out.Put(e.coords[i].x);
    out.Put(e.coords[i].y);
    // Heights are matched by index: a point without an entry in polyZ is [x, y], one with an entry
    // [x, y, z].
    if (i < e.polyZ.size()) out.Put(e.polyZ[i]);
    out.EndArray();
  }
  out.EndArray();
  out.Key("ends").BeginArray();
  for (size_t i = 1; i < e.ends.size(); ++i) out.Put(e.ends[i]);
  out.EndArray();
  out.EndObject();
}

// A large mesh's level lines are most of the project's text: they are items the writer may share out.
void WriteLevelLines(JsonOut& out, const StoredElement& e) {
  const auto from = [&e](size_t n) { return n == 0 ? size_t(0) : size_t(e.levelEnds[n - 1]); };
  const auto to = [&e](size_t n) { return std::min(size_t(e.levelEnds[n]), e.levelCoords.size()); };
  // The last function gives an item's size as three numbers per coordinate. It compares before it
  // subtracts, because the unsigned difference would wrap if the start lay past the end.
  out.Key("level_lines").Items(
      e.levelEnds.size(),
      [&](JsonOut& line, size_t n) {
        line.BeginArray();
        for (size_t i = from(n); i < to(n); ++i) WritePoint3D(line, e.levelCoords[i].c);
        line.EndArray();
      },
      [&](size_t n) { return to(n) > from(n) ? 3 * (to(n) - from(n)) : 0; });
}

// Each level line of one coordinate is a level point.
void WriteLevelPoints(JsonOut& out, const StoredElement& e) {
  out.Key("level_points").BeginArray();
  size_t from = 0;
  for (Int32 end : e.levelEnds) {
    // With ends 3 and 4, the second line has one coordinate, so levelCoords[3] is written. It also
    // appears as a line in level_lines.
    if (size_t(end) == from + 1 && from < e.levelCoords.size()) WritePoint3D(out, e.levelCoords[from].c);
    from = size_t(end);
  }
  out.EndArray();
}

// An attribute that is not overridden becomes null, so it cannot be mistaken for an index.
void PutMaterial(JsonOut& out, const API_OverriddenAttribute& m) {
  if (m.overridden) {
    out.Put(m.attributeIndex.ToInt32());
  } else {
    out.Null();
  }
}

// By name; of parameters of one name the last one counts.
void WriteParameters(JsonOut& out, const std::vector<Parameter>& params) {
  std::vector<const Parameter*> byName;
  byName.reserve(params.size());
  for (const Parameter& p : params) byName.push_back(&p);
  // Pointers are sorted, so no parameter is copied. The sort must be stable: it keeps parameters
  // of one name in list order, which the loop below needs to find the last one given.
  std::stable_sort(byName.begin(), byName.end(), [](const Parameter* a, const Parameter* b) {
    return std::string_view(a->name) < std::string_view(b->name);
  });
  out.Key("parameters").BeginObject();
  for (size_t i = 0; i < byName.size(); ++i) {
    const std::string_view name = byName[i]->name.Bytes();
    // Skips all but the last of a run: A, B, A sorts to A, A, B, and the first A is passed over.
    if (i + 1 < byName.size() && std::string_view(byName[i + 1]->name) == name) continue;
    out.Key(name);
    WriteParameterValue(out, *byName[i]);
  }
  out.EndObject();
}

// Members in key order: those before "floor", then floor, guid and layer, then those up to "type".
void WriteHead(JsonOut& out, const API_Element& el) {
  auto layer = TheAttributes().layers.find(el.header.layer.ToInt32());
  out.Field("floor", el.header.floorInd);
  out.Field("guid", GuidText(el.header.guid));
  if (layer == TheAttributes().layers.end()) {
    out.Key("layer").Null();
  } else {
    out.Field("layer", layer->second);
  }
}

void WriteType(JsonOut& out, const API_Element& el) { out.Field("type", ElementTypeName(el.header.typeID)); }

void WriteObject(JsonOut& out, const StoredElement& e) {
  const API_ObjectType& o = e.element.object;
  const LibPart* part = TheLibraryParts().Find(o.libInd);
  out.Field("a", o.xRatio);
  out.Field("angle", o.angle);
  out.Field("b", o.yRatio);
  WriteHead(out, e.element);
  out.Field("level", o.level);
  if (part) {
    out.Field("library_part", part->name.ToUtf8());
  } else {
    out.Key("library_part").Null();
  }
  // This key comes before "parameters" because '_' sorts before 's'.
  out.Field("parameter_script_runs", e.parameterScriptRuns);
  WriteParameters(out, e.params);
  out.Field("pen", o.pen);
  WritePoint(out, "pos", o.pos);
  WriteType(out, e.element);
  out.Field("use_obj_materials", o.useObjMaterials);
  out.Field("use_obj_pens", o.useObjPens);
}

void WriteMesh(JsonOut& out, const StoredElement& e) {
  const API_MeshType& m = e.element.mesh;
  out.Key("fill").BeginObject();
  out.Field("background", m.fillBGPen);
  out.Field("index", m.fillInd.ToInt32());
  out.Field("pen", m.fillPen);
  out.EndObject();
  WriteHead(out, e.element);
  out.Field("level", m.level);
  WriteLevelLines(out, e);
  WriteLevelPoints(out, e);
  // Materials and pens are plain lists, told apart by position alone, so a change of either order
  // changes what the output means.
  out.Key("materials").BeginArray();
  for (const API_OverriddenAttribute* material : {&m.topMat, &m.sideMat, &m.botMat}) PutMaterial(out, *material);
  out.EndArray();
  out.Key("pens").BeginArray();
  for (short pen : {m.contPen, m.levelPen, m.sectContPen, m.viewPen}) out.Put(pen);
  out.EndArray();
  WritePolygon(out, e);
  out.Field("show_contour", m.showContour);
  out.Field("show_level_lines", m.showLevelLines);
  out.Key("skirt").BeginObject();
  out.Field("level", m.skirtLevel);
  out.Field("type", m.skirtType);
  out.EndObject();
  out.Field("smooth_level_lines", m.smoothLevelLines);
  WriteType(out, e.element);
}

// Each case writes the members that sort before "floor", then the head, then the rest: a line
// gives begin and end first, while a circle starts with the head.
void WriteElement(JsonOut& out, const StoredElement& e) {
  const API_Element& el = e.element;
  out.BeginObject();
  switch (el.header.typeID) {
    case API_ObjectID:
      WriteObject(out, e);
      break;
    case API_MeshID:
      WriteMesh(out, e);
      break;
    case API_LineID:
      WritePoint(out, "begin", el.line.begC);
      WritePoint(out, "end", el.line.endC);
      WriteHead(out, el);
      out.Field("pen", el.line.pen);
      WriteType(out, el);
      break;
    case API_PolyLineID:
      WriteHead(out, el);
      out.Field("pen", el.polyLine.pen);
      WritePolygon(out, e);
      WriteType(out, el);
      break;
    case API_ArcID:
      out.Field("begin_angle", el.arc.begAng);
      out.Field("end_angle", el.arc.endAng);
      WriteHead(out, el);
      WritePoint(out, "origin", el.arc.origC);
      out.Field("pen", el.arc.pen);
      out.Field("r", el.arc.r);
      WriteType(out, el);
      break;
    case API_CircleID:
      WriteHead(out, el);
      WritePoint(out, "origin", el.circle.origC);
      out.Field("pen", el.circle.pen);
      out.Field("r", el.circle.r);
      WriteType(out, el);
      break;
    case API_TextID:
      out.Field("anchor", el.text.anchor);
      out.Field("angle", el.text.angle);
      out.Field("content", e.text.ToUtf8());
      WriteHead(out, el);
      WritePoint(out, "loc", el.text.loc);
      out.Field("non_breaking", el.text.nonBreaking);
      out.Field("pen", el.text.pen);
      out.Field("size", el.text.size);
      WriteType(out, el);
      break;
    case API_ZombieElemID:
      WriteHead(out, el);
      WriteType(out, el);
      break;
  }
  out.EndObject();
}

// The last function estimates an element's size from its arrays: a mesh of 5 coords and 100 level
// coords without parameters counts 8 + 315 = 323, an object with just the 5 default parameters 18.
// The store must not change meanwhile, as the functions read it in place.
void WriteElements(JsonOut& out) {
  const StoredElements& all = TheElements().All();
  out.Items(
      all.size(), [&all](JsonOut& item, size_t i) { WriteElement(item, all[i]); },
      [&all](size_t i) { return 8 + 3 * (all[i].coords.size() + all[i].levelCoords.size()) + 2 * all[i].params.size(); });
}

nlohmann::json SolidLinksJson() {
  nlohmann::json links = nlohmann::json::array();
  for (const SolidLink& link : TheSolidLinks()) {
    // The four bytes of the code become characters, highest first, so 0x41424344 gives "ABCD"; the
    // 0 ends the text.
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
  // The new store has no defaults, so it must be assigned before they are filled in. Numbering
  // starts again at 1, so a guid kept from before can match a new element; the links name elements
  // by guid and are cleared too.
  TheElements() = ElementStore{};
  TheElements().defaults = FreshDefaults();
  TheElements().objectParams = FreshObjectParams();
  TheSolidLinks().clear();
});
static ProjectSection elementsSection("elements", WriteElements);
static ProjectSection solidLinksSection("solid_links", SolidLinksJson);

}  // namespace sim
