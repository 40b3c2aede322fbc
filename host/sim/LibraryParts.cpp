/*
 * Moves a parameter between the host's own Parameter, the add-on's API_AddParType record and JSON,
 * and keeps the registry of library parts. The builders, ParameterFromRecord and ParameterFromJson
 * all end in a Parameter; ParameterToRecord, ParameterListHandle, WriteParameterValue and
 * ParameterJson read one. An array travels as raw bytes: doubles row after row, or texts each
 * closed by a zero unit, so writers and readers must keep the same layout. The registry is one
 * shared object, reached through TheLibraryParts, which the reset hook empties and the project's
 * JSON section lists.
 */
#include "sim/LibraryParts.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "GSRoot/MemoryManager.hpp"
#include "sim/Host.hpp"

namespace sim {
namespace {

Parameter Named(const char* name, API_AddParID type, Int16 typeMod) {
  Parameter parameter;
  parameter.name = ParameterName::FromText(name);
  parameter.typeID = type;
  parameter.typeMod = typeMod;
  return parameter;
}

// What a text field of a record shows: its units before the first zero unit, at most `capacity`.
std::u16string FieldUnits(const GS::uchar_t* units, size_t capacity) {
  // A field filled to its last unit has no zero in it; find then answers the end, and the whole
  // field is taken.
  return std::u16string(units, std::find(units, units + capacity, u'\0'));
}

// The units into a text field of a record, the rest of the field zero.
void PutFieldUnits(const std::u16string& units, GS::uchar_t* field, size_t capacity) {
  const size_t used = std::min(units.size(), capacity);
  std::memcpy(field, units.data(), used * sizeof(GS::uchar_t));
  // A text of `capacity` units or more leaves no closing zero, so callers that need one must cut
  // the text shorter first.
  std::memset(field + used, 0, (capacity - used) * sizeof(GS::uchar_t));
}

}  // namespace

Parameter ScalarParameter(const char* name, API_AddParID type, double value) {
  Parameter parameter = Named(name, type, API_ParSimple);
  parameter.real = value;
  return parameter;
}

Parameter TextParameter(const char* name, const GS::UniString& text) {
  Parameter parameter = Named(name, APIParT_CString, API_ParSimple);
  // At most 255 units are kept, which leaves room for the closing zero in the record's 256-unit
  // field.
  parameter.text = FieldUnits(text.ToUStr(), std::min<size_t>(text.GetLength(), 255));
  return parameter;
}

Parameter NumArrayParameter(const char* name, API_AddParID type, const std::vector<std::vector<double>>& rows) {
  Parameter parameter = Named(name, type, API_ParArray);
  parameter.dim1 = Int32(rows.size());
  // The first row sets the column count for all, so the rows must be equally long;
  // ParameterFromJson makes sure of this with IsTable.
  parameter.dim2 = rows.empty() ? 0 : Int32(rows[0].size());
  std::string bytes;
  // Rows follow each other without a gap: 2 rows of 3 numbers make 6 doubles, 48 bytes.
  for (const auto& row : rows) bytes.append(reinterpret_cast<const char*>(row.data()), row.size() * sizeof(double));
  parameter.arrayBytes = std::move(bytes);
  return parameter;
}

Parameter TextArrayParameter(const char* name, const std::vector<std::vector<GS::UniString>>& rows) {
  Parameter parameter = Named(name, APIParT_CString, API_ParArray);
  parameter.dim1 = Int32(rows.size());
  parameter.dim2 = rows.empty() ? 0 : Int32(rows[0].size());
  std::string bytes;
  for (const auto& row : rows) {
    for (const GS::UniString& text : row) {
      // The added 1 takes the closing zero along, so "ab" fills three units. WriteParameterValue
      // finds the end of each text by that zero alone.
      bytes.append(reinterpret_cast<const char*>(text.ToUStr()), (text.GetLength() + 1) * sizeof(GS::UniChar));
    }
  }
  parameter.arrayBytes = std::move(bytes);
  return parameter;
}

Parameter ParameterFromRecord(const API_AddParType& record) {
  Parameter parameter;
  // ParameterToRecord copies the whole name field out of ParameterName's bytes and would read past
  // them if the two sizes differed.
  static_assert(sizeof(record.name) == ParameterName::kBytes);
  parameter.name = ParameterName::FromBytes(record.name);
  parameter.typeID = record.typeID;
  parameter.index = record.index;
  parameter.typeMod = record.typeMod;
  parameter.flags = record.flags;
  parameter.dim1 = record.dim1;
  parameter.dim2 = record.dim2;
  parameter.description = FieldUnits(record.uDescname, std::size(record.uDescname));
  // The array test comes first because an array of texts also answers true to IsText, yet its
  // value is a handle and not uStr.
  if (parameter.IsArray()) {
    // An array without a handle keeps its dimensions but has no bytes, and is later written as an
    // empty list.
    if (record.value.array != nullptr)
      parameter.arrayBytes = std::string(*record.value.array, size_t(BMGetHandleSize(record.value.array)));
  } else if (parameter.IsText()) {
    parameter.text = FieldUnits(record.value.uStr, std::size(record.value.uStr));
  } else {
    parameter.real = record.value.real;
  }
  return parameter;
}

bool ParameterToRecord(const Parameter& parameter, API_AddParType* record) {
  // Clearing first leaves no stale bytes in the fields and value members that are not set below.
  std::memset(record, 0, sizeof(*record));
  std::memcpy(record->name, parameter.name.Bytes(), sizeof(record->name));
  record->typeID = parameter.typeID;
  record->index = parameter.index;
  record->typeMod = parameter.typeMod;
  record->flags = parameter.flags;
  record->dim1 = parameter.dim1;
  record->dim2 = parameter.dim2;
  PutFieldUnits(parameter.description, record->uDescname, std::size(record->uDescname));
  if (!parameter.IsArray()) {
    if (parameter.IsText()) {
      PutFieldUnits(parameter.text, record->value.uStr, std::size(record->value.uStr));
    } else {
      record->value.real = parameter.real;
    }
    return true;
  }
  record->value.array = BMAllocateHandle(GSSize(parameter.arrayBytes.size()), 0, 0);
  // The record then holds a null handle, so the caller has nothing to free for it.
  if (record->value.array == nullptr) return false;
  std::memcpy(*record->value.array, parameter.arrayBytes.data(), parameter.arrayBytes.size());
  return true;
}

// Either the full list comes back or null; the caller owns the list and the handle inside each
// array record.
API_AddParType** ParameterListHandle(const std::vector<Parameter>& params) {
  const GSSize count = GSSize(params.size());
  // Each record is cleared as it is filled.
  auto list = reinterpret_cast<API_AddParType**>(BMAllocateHandle(count * GSSize(sizeof(API_AddParType)), 0, 0));
  if (list == nullptr) return nullptr;
  for (GSSize i = 0; i < count; ++i) {
    if (ParameterToRecord(params[size_t(i)], &(*list)[i])) continue;
    // Only the records before i own handles. Record i got none, and those after it are not even
    // cleared yet, so their fields must not be read.
    for (GSSize made = 0; made < i; ++made) {
      if ((*list)[made].typeMod == API_ParArray) BMKillHandle(&(*list)[made].value.array);
    }
    // The list goes last, because the array handles are reached through it.
    BMKillHandle(reinterpret_cast<GSHandle*>(&list));
    return nullptr;
  }
  return list;
}

void WriteParameterValue(JsonOut& out, const Parameter& parameter) {
  if (!parameter.IsArray()) {
    if (parameter.IsText()) {
      out.Put(GS::UniString(parameter.text).ToUtf8());
    } else {
      out.Put(parameter.real);
    }
    return;
  }
  out.BeginArray();
  if (parameter.IsText()) {
    // Strings one after the other, each ended by a zero unit; what the bytes hold decides.
    std::u16string units(reinterpret_cast<const char16_t*>(parameter.arrayBytes.data()),
                         parameter.arrayBytes.size() / sizeof(char16_t));
    // Counts the texts in the open row; 0 means that no row is open. With dim2 = 2 the texts a, b,
    // c come out as [["a","b"],["c"]]. With dim2 = 0 the count never matches, and all texts share
    // one row.
    Int32 inRow = 0;
    size_t start = 0;
    for (size_t i = 0; i < units.size(); ++i) {
      if (units[i] != 0) continue;
      if (inRow == 0) out.BeginArray();
      out.Put(GS::UniString(units.substr(start, i - start)).ToUtf8());
      start = i + 1;
      if (++inRow == parameter.dim2) {
        out.EndArray();
        inRow = 0;
      }
    }
    // Closes a last row that has fewer than dim2 texts.
    if (inRow > 0) out.EndArray();
  } else {
    const size_t count = parameter.arrayBytes.size() / sizeof(double);
    // A missing column count is taken as 1, which also keeps the remainders below from dividing by
    // zero.
    const size_t columns = parameter.dim2 > 0 ? size_t(parameter.dim2) : 1;
    for (size_t i = 0; i < count; ++i) {
      if (i % columns == 0) out.BeginArray();
      double value;
      // Copied rather than read through a cast pointer, since the bytes of a string need not be
      // aligned for a double.
      std::memcpy(&value, parameter.arrayBytes.data() + i * sizeof(double), sizeof(double));
      out.Put(value);
      // The second condition closes a short last row: 5 numbers in 2 columns give rows of 2, 2 and
      // 1.
      if (i % columns == columns - 1 || i + 1 == count) out.EndArray();
    }
  }
  out.EndArray();
}

nlohmann::json ParameterValueJson(const Parameter& parameter) {
  JsonBuilder value;
  WriteParameterValue(value, parameter);
  return std::move(value.Result());
}

namespace {

// Takes the wide integer from the JSON, so that a code is checked before it is cast to the enum.
bool KnownType(Int64 type) {
  for (API_AddParID known : {APIParT_Integer, APIParT_Length, APIParT_Angle, APIParT_RealNum, APIParT_Mater,
                             APIParT_FillPat, APIParT_PenCol, APIParT_CString, APIParT_Boolean, APIParT_Title}) {
    if (type == known) return true;
  }
  return false;
}

// Rows of equal length whose cells all pass `cellOk`.
template <class CellOk>
bool IsTable(const nlohmann::json& value, CellOk cellOk) {
  // An empty list is refused here, which also makes value[0] below valid.
  if (!value.is_array() || value.empty()) return false;
  for (const auto& row : value) {
    if (!row.is_array() || row.size() != value[0].size()) return false;
    for (const auto& cell : row) {
      if (!cellOk(cell)) return false;
    }
  }
  return true;
}

}  // namespace

bool ParameterFromJson(const nlohmann::json& json, Parameter* parameter, std::string* error) {
  if (!json.is_object() || !json.contains("name") || !json["name"].is_string() || !json.contains("type") ||
      !json["type"].is_number_integer()) {
    *error = "a parameter needs a \"name\" and a \"type\" code: " + json.dump();
    return false;
  }
  const std::string name = json["name"];
  const Int64 type = json["type"];
  // A name as long as the field is refused too, as its closing zero would not fit.
  if (name.empty() || name.size() >= sizeof(API_AddParType::name) || !KnownType(type)) {
    *error = "bad name or type code of parameter " + name;
    return false;
  }
  const API_AddParID id = static_cast<API_AddParID>(type);
  // A missing value counts as the number 0: a numeric parameter becomes 0, while a text parameter
  // is refused because 0 is not a string.
  const nlohmann::json value = json.value("value", nlohmann::json(0));
  auto isText = [](const nlohmann::json& cell) { return cell.is_string(); };
  auto isNumber = [](const nlohmann::json& cell) { return cell.is_number() || cell.is_boolean(); };
  // Booleans are stored as 1.0 or 0.0, alone or as cells of a table.
  auto number = [](const nlohmann::json& cell) { return cell.is_boolean() ? double(cell.get<bool>()) : cell.get<double>(); };
  if (id == APIParT_CString && value.is_string()) {
    *parameter = TextParameter(name.c_str(), GS::UniString(value.get<std::string>().c_str(), GS::CC_UTF8));
  } else if (id == APIParT_CString && IsTable(value, isText)) {
    std::vector<std::vector<GS::UniString>> rows;
    for (const auto& row : value) {
      rows.emplace_back();
      for (const auto& cell : row) rows.back().push_back(GS::UniString(cell.get<std::string>().c_str(), GS::CC_UTF8));
    }
    *parameter = TextArrayParameter(name.c_str(), rows);
  } else if (id != APIParT_CString && isNumber(value)) {
    *parameter = ScalarParameter(name.c_str(), id, number(value));
  } else if (id != APIParT_CString && IsTable(value, isNumber)) {
    std::vector<std::vector<double>> rows;
    for (const auto& row : value) {
      rows.emplace_back();
      for (const auto& cell : row) rows.back().push_back(number(cell));
    }
    *parameter = NumArrayParameter(name.c_str(), id, rows);
  } else {
    *error = "the value of parameter " + name + " does not fit its type";
    return false;
  }
  const nlohmann::json flags = json.value("flags", nlohmann::json(0));
  const nlohmann::json description = json.value("description", nlohmann::json(""));
  if (!flags.is_number_integer() || !description.is_string()) {
    *error = "bad flags or description of parameter " + name;
    return false;
  }
  // Set only now, because the builders above replace the whole parameter.
  parameter->flags = Int16(flags.get<int>());
  const std::u16string units = GS::DecodeText(description.get<std::string>(), GS::CC_UTF8);
  parameter->description = FieldUnits(units.data(), std::min<size_t>(units.size(), 255));
  return true;
}

// The index is left out and reads back as 0; array mode and dimensions are recovered from the
// shape of the value.
nlohmann::json ParameterJson(const Parameter& parameter) {
  return {{"name", parameter.name.Bytes()},
          {"type", int(parameter.typeID)},
          {"flags", int(parameter.flags)},
          {"description", GS::UniString(parameter.description).ToUtf8()},
          {"value", ParameterValueJson(parameter)}};
}

Int32 LibraryParts::Add(LibPart part) {
  // Indices start at 1 and follow the position, so the third part gets 3. Find relies on this, so
  // parts must not be removed or reordered.
  part.index = Int32(parts.size()) + 1;
  parts.push_back(std::move(part));
  return parts.back().index;
}

Int32 LibraryParts::Put(LibPart part) {
  for (LibPart& kept : parts) {
    // A part without a folder matches nothing and is always added as new.
    if (part.folder.empty() || kept.folder != part.folder) continue;
    // The index must be carried over before the move overwrites the kept part.
    part.index = kept.index;
    kept = std::move(part);
    return kept.index;
  }
  return Add(std::move(part));
}

const LibPart* LibraryParts::Find(Int32 index) const {
  // The answered pointer leads into the vector, so a later Add may leave it dangling; keep the
  // index instead.
  if (index < 1 || index > Int32(parts.size())) return nullptr;
  return &parts[size_t(index) - 1];
}

LibraryParts& TheLibraryParts() {
  // Built on the first call, so static initialisers elsewhere can use it in whatever order they
  // run.
  static LibraryParts parts;
  return parts;
}

namespace {

nlohmann::json LibraryPartsJson() {
  nlohmann::json parts = nlohmann::json::array();
  for (const LibPart& part : TheLibraryParts().All()) {
    nlohmann::json names = nlohmann::json::array();
    // Only names are listed, without values.
    for (const Parameter& parameter : part.params) names.push_back(parameter.name.Bytes());
    parts.push_back({{"index", part.index},
                     {"name", part.name.ToUtf8()},
                     {"type", int(part.type)},
                     {"a", part.a},
                     {"b", part.b},
                     {"parameters", names}});
    // Parts read from a library folder say where they came from.
    if (!part.library.empty()) parts.back()["library"] = part.library;
    if (!part.folder.empty()) parts.back()["folder"] = part.folder;
    if (!part.sections.empty()) parts.back()["sections"] = part.sections;
    if (!part.file.empty()) parts.back()["file"] = part.file;
  }
  return parts;
}

}  // namespace

// Numbering starts again at 1 after this, so indices held from before no longer name the same
// parts.
static ResetHook clearLibraryParts([] { TheLibraryParts() = LibraryParts{}; });
static ProjectSection libraryPartsSection("library_parts", LibraryPartsJson);

}  // namespace sim
