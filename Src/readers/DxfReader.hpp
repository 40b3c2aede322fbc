// Reads the text form of a DXF drawing (code/value pairs) into header, tables, blocks and entities.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "GSRoot/UniString.hpp"
#include "readers/DxfEntities.hpp"
#include "readers/DxfTables.hpp"
#include "readers/FileBuffer.hpp"

namespace SimpleDxf {

// Longer lines keep this many bytes; the rest of the line is dropped.
constexpr size_t MaxLineBytes = 1024;
// Inserts that would nest blocks deeper than this stay unbound.
constexpr int MaxBlockNesting = 64;

// Views into the reader's input, valid until the next pair is read.
class Pair {
public:
  std::string_view code;
  std::string_view value;
  // The code as a number when its text is exactly the decimal digits of one, else -1.
  int number = -1;

  bool Is(int n) const { return number == n; }
  bool Is(int n, std::string_view v) const { return number == n && value == v; }
};

// The memory of a document: its texts, entities and polyline vertices.
class DocumentStorage {
public:
  StringPool strings;
  Pool<Polyline> polylines;
  Pool<Insert> inserts;
  Pool<Line> lines;
  Pool<Circle> circles;
  Pool<Arc> arcs;
  Pool<Point> points;
  Pool<Text> texts;
  SpanArena<PlainPoint> plainPoints;
  SpanArena<VertexRecord> vertexRecords;
};

class Reader {
public:
  Header header;
  Tables tables;
  std::map<std::string, Block> blocks;
  EntityList entities;
  // Why Read answered false; empty after true.
  std::string failure;
  // Entities left out of their lists, in blocks or not, for a coordinate, length or angle that
  // no map can hold (readers/DxfMapValues.hpp).
  long offMapEntities = 0;

  size_t cursor = 0;
  FileBytes input;
  Pair pair;
  // Set once a pair was asked for with no input left.
  bool exhausted = false;
  DocumentStorage storage;

  // False for a truncated, binary or unreadable drawing, or when a reference stayed unbound;
  // what was read stays, resolved as far as it could be.
  bool Read(FileBytes bytes);
  const Pair& ReadPair();

  bool ParseSections();
  bool ParseHeader();
  bool ParseTables();
  bool ParseLineTypeTable();
  bool ParseLayerTable();
  bool ParseStyleTable();
  bool ParseAppIdTable();

  bool ParseBlocks();
  bool ParseBlock(Block& block);
  bool ParseEntities();
  bool ParsePolyline(Polyline& polyline);
  bool ParseLwPolyline(Polyline& polyline);
  bool ParseInsert(Insert& insert);
  bool ParseLine(Line& line);
  bool ParseCircle(Circle& circle);
  bool ParseArc(Arc& arc);
  bool ParsePoint(Point& point);
  bool ParseText(Text& text);
  bool ParseVertex(Vertex& vertex);

  void ResolveAll();
  void ResolveEntity(Entity& entity);

  // A string of the drawing as text: UTF-8 from AC1021 on. Before that, a string that is valid
  // UTF-8 with bytes past ASCII is UTF-8 whatever the code page says; any other is in the
  // drawing's code page, Windows-1252 when it names none and Latin-1 for a page the host lacks.
  GS::UniString ToText(std::string_view bytes) const;
  GS::CharacterCode CharacterCodeOf(std::string_view bytes) const;

  // The text kept in the document's string pool.
  String Keep(std::string_view text) { return storage.strings.Keep(text); }

private:
  std::string_view ReadLine();
  bool ParseEntityInto(EntityList& list);
  template <class E>
  bool ParseInto(EntityList& list, Pool<E>& pool, bool (Reader::*parser)(E&));
  template <class Record, class Field>
  bool ParseTable(std::map<std::string, Record>& table, int& count, const char* recordName, Field setField);
  void ResolveBlock(Block& root);
  bool BindInsert(Insert& insert);
  void FinishEntity(Entity& entity);
  void Fail(std::string reason);

  // The next carriage return and NUL byte at or after the cursor (the input's size when none).
  size_t nextCarriageReturn = 0;
  size_t nextNul = 0;
  bool lineEndsFound = false;
  // The points and records of the polyline being read, before they go to the storage.
  std::vector<PlainPoint> pointsRead;
  std::vector<VertexRecord> recordsRead;
};

// Removes what isspace calls white space in the classic locale from both ends.
std::string_view TrimWhitespace(std::string_view text);

}  // namespace SimpleDxf
