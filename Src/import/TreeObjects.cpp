#include "import/TreeObjects.hpp"

#include <algorithm>

#include "ACAPI/APIErrors.hpp"
#include "GSRoot/HashTable.hpp"
#include "import/FindLibPart.hpp"
#include "import/TextNumbers.hpp"
#include "readers/CsvReader.hpp"
#include "readers/MapValue.hpp"
#include "shell/Guard.hpp"
#include "shell/Report.hpp"

namespace {

constexpr int KindVegetation = 6;

// Spruce first: without it no tree is placed at all.
constexpr const GS::uchar_t* TreePartNames[] = {u"Tundrel_Spruce_Tree", u"Tundrel_Pine_Tree", u"Tundrel_Birch_Tree",
                                                u"Tundrel_Oak_Tree"};
constexpr USize TreeColumnCount = 8;
constexpr const GS::uchar_t* TreeColumns[TreeColumnCount] = {
    u"x", u"y", u"z", u"tre_diameter", u"tre_hoyde", u"tre_størrelse", u"tre_type", u"tre_type_tekst"};
constexpr int TypeColumn = 6;
constexpr int SpeciesColumn = 7;

// The five numbers of a row, in the columns' order, with the report for each.
constexpr int NumberColumnCount = 5;
constexpr const char* NumberReports[NumberColumnCount] = {
    "Error: Failed to parse tree x value", "Error: Failed to parse tree y value",
    "Error: Failed to parse tree z value", "Error: Failed to parse tree diameter value",
    "Error: Failed to parse tree height value"};

constexpr const char* NumberNames[NumberColumnCount] = {"x", "y", "z", "diameter", "height"};
constexpr int FirstSizeColumn = 3;  // the diameter and the height cannot be below zero

// A list of junk rows would fill the report window: the first bad rows are reported one by one,
// the rest by their count.
constexpr UInt32 ReportedBadRows = 10;

class BadRows {
public:
  // Whether this bad row gets its own report line.
  bool Take() { return ++count <= ReportedBadRows; }
  void ReportTheRest(const IO::Location& treeList) const {
    if (count <= ReportedBadRows) return;
    ReportMessage("Error: the tree list (%s) has %u more bad rows, not reported one by one: their trees are not placed",
                  ReportPath(treeList).c_str(), count - ReportedBadRows);
  }

private:
  UInt32 count = 0;
};

// The report of the first value no map can hold, or a size below zero; false when there is none.
bool ReportUnplaceable(UIndex rowNumber, const double (&values)[NumberColumnCount], BadRows& badRows) {
  for (int k = 0; k < NumberColumnCount; ++k) {
    const bool negativeSize = k >= FirstSizeColumn && values[k] < 0;
    if (IsMapValue(values[k]) && !negativeSize) continue;
    if (badRows.Take())
      ReportMessage("Error: tree list row %u: the %s %g %s: the tree is not placed", rowNumber, NumberNames[k],
                    values[k], negativeSize ? "is below zero" : "is not a value a map can hold");
    return true;
  }
  return false;
}

bool IsBlankCell(const GS::UniString& cell) {
  return std::all_of(cell.Units().begin(), cell.Units().end(), [](GS::UniChar c) { return c == u' ' || c == u'\t'; });
}

bool ReadNumber(const GS::UniString& cell, double& out) {
  return StringToDouble(cell, out, GS::WholeTextIsValue, GS::TrimWhiteSpace);
}

struct TreeAttributes {
  short layer, contourPen, fillPen, backgroundPen, fillType;
};

ObjectGenerationInfo TreeRecord(const API_LibPart& part, const double (&values)[NumberColumnCount],
                                const TreeAttributes& attributes) {
  const double diameter = values[3], height = values[4];
  ObjectGenerationInfo record(part, KindVegetation, attributes.layer, values[0], values[1], values[2]);
  record.AddParameter(ObjectParameter(APIParT_Length, "A", diameter));
  record.AddParameter(ObjectParameter(APIParT_Length, "B", diameter));
  record.AddParameter(ObjectParameter(APIParT_Length, "temp_AA", diameter * 0.5));
  record.AddParameter(ObjectParameter(APIParT_Length, "temp_BB", diameter * 0.5));
  record.AddParameter(ObjectParameter(APIParT_Length, "ZZYZX", height));
  record.AddParameter(ObjectParameter(APIParT_Length, "hTrunk", height / 3));
  AddPenAndFillParameters(record, attributes.contourPen, attributes.fillType, attributes.fillPen,
                          attributes.backgroundPen);
  return record;
}

int CollectTrees(const IO::Location& treeList, GS::Array<ObjectGenerationInfo>& records,
                 const TreeAttributes& attributes) {
  API_LibPart parts[4];
  for (int k = 0; k < 4; ++k) {
    const int err = FindLibPartByName(parts[k], TreePartNames[k]);
    if (k == 0 && err != NoError) return err;
  }

  GS::Array<GS::UniString> columns;
  for (const GS::uchar_t* column : TreeColumns) columns.Push(GS::UniString(column));
  CsvRows rows;
  if (!ReadCsv(treeList, columns, rows)) {
    ReportMessage("Error: Failed to load (%s)", ReportPath(treeList).c_str());
    return APIERR_GENERAL;
  }

  // Room for every row at once: a list grown by doubling holds its old copy beside the new one.
  records.SetCapacity(records.GetSize() + rows.GetSize());
  BadRows badRows;
  for (UIndex r = 0; r < rows.GetSize(); ++r) {
    const GS::Array<GS::UniString>& row = rows[r];
    // The header is the list's first row, so data row r is the list's row r + 2.
    const UIndex rowNumber = r + 2;
    if (row.GetSize() != TreeColumnCount) {
      if (!std::all_of(row.begin(), row.end(), IsBlankCell) && badRows.Take())
        ReportMessage("Error: tree list row %u has %u cells, %u expected", rowNumber, row.GetSize(), TreeColumnCount);
      continue;
    }
    double values[NumberColumnCount];
    int read = 0;
    while (read < NumberColumnCount && ReadNumber(row[read], values[read])) ++read;
    if (read < NumberColumnCount) {
      if (badRows.Take()) ReportMessage("%s", NumberReports[read]);
      continue;
    }
    int type = 0;  // must read, though no part depends on it
    if (!StringToInt(row[TypeColumn], type, GS::WholeTextIsValue, GS::TrimWhiteSpace)) {
      if (badRows.Take()) ReportMessage("Error: Failed to parse tree type value");
      continue;
    }
    if (ReportUnplaceable(rowNumber, values, badRows)) continue;
    const int species = TreeTypeFromName(row[SpeciesColumn]);
    records.Push(TreeRecord(parts[species - 1], values, attributes));
  }
  badRows.ReportTheRest(treeList);
  return NoError;
}

}  // namespace

int TreeTypeFromName(const GS::UniString& text) {
  static const GS::HashTable<GS::UniString, int> species = [] {
    GS::HashTable<GS::UniString, int> table;
    table.Add("furu", 1);
    table.Add("gran", 2);
    table.Add("bjork", 3);
    table.Add("eik", 4);
    return table;
  }();
  return species.ContainsKey(text) ? species.Get(text) : 1;
}

int CollectTreeObjects(const IO::Location& treeList, GS::Array<ObjectGenerationInfo>& records, short layer,
                       short contourPen, short fillPen, short backgroundPen, short fillType) {
  const TreeAttributes attributes{layer, contourPen, fillPen, backgroundPen, fillType};
  return GuardHostCallback("CollectTreeObjects", int(APIERR_GENERAL),
                           [&] { return CollectTrees(treeList, records, attributes); });
}
