// The library parts the project can place, and parameter lists as the host keeps them.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ACAPI/LibraryParts.hpp"
#include "sim/JsonOut.hpp"
#include "sim/ParameterName.hpp"
#include "sim/Rare.hpp"

namespace sim {

// One parameter: the fields of the host's record, with only the value its kind has. A placed
// object keeps a list of these, so texts take what they hold rather than the record's 256 units,
// and a number, the most of them, has no room for a text at all.
struct Parameter {
  ParameterName name;
  API_AddParID typeID = APIParT_RealNum;
  Int32 index = 0;
  Int16 typeMod = API_ParSimple;
  Int16 flags = 0;
  Int32 dim1 = 0;  // array rows
  Int32 dim2 = 0;  // array columns
  double real = 0;                   // a number's value
  Rare<std::u16string> description;  // the units before the first zero unit, usually none
  Rare<std::u16string> text;         // a text's units before the first zero unit
  Rare<std::string> arrayBytes;      // an array's value, as its handle held it

  bool IsArray() const { return typeMod == API_ParArray; }
  bool IsText() const { return typeID == APIParT_CString; }
};
Parameter ScalarParameter(const char* name, API_AddParID type, double value);
Parameter TextParameter(const char* name, const GS::UniString& text);
Parameter NumArrayParameter(const char* name, API_AddParID type, const std::vector<std::vector<double>>& rows);
Parameter TextArrayParameter(const char* name, const std::vector<std::vector<GS::UniString>>& rows);

// The record as the add-on handed it; its array handle is read, not taken.
Parameter ParameterFromRecord(const API_AddParType& record);
// A record for the add-on, with an array handle of its own; false when the handle cannot be had.
bool ParameterToRecord(const Parameter& parameter, API_AddParType* record);
// A parameter list handle for the add-on, each array with a handle of its own; null when the
// memory cannot be had (nothing is left allocated then).
API_AddParType** ParameterListHandle(const std::vector<Parameter>& params);
// The value: a number, a text, or rows of numbers or texts.
void WriteParameterValue(JsonOut& out, const Parameter& parameter);
nlohmann::json ParameterValueJson(const Parameter& parameter);
// The parameter written as {"name", "type" (its code), "value" as ParameterValueJson gives it};
// false with a reason when it is not one.
bool ParameterFromJson(const nlohmann::json& json, Parameter* parameter, std::string* error);
// The parameter as ParameterFromJson reads it, with its "flags" and "description".
nlohmann::json ParameterJson(const Parameter& parameter);

struct LibPart {
  Int32 index = 0;  // given by the registry
  GS::UniString name;
  API_LibTypeID type = APILib_ObjectID;
  bool isPlaceable = true;
  bool isTemplate = false;
  double a = 1;
  double b = 1;
  std::vector<Parameter> params;
  std::string library;  // the library folder it was loaded from; empty for a part of the project itself
  std::string folder;   // where its sections are on disk, when they are
  std::vector<std::string> sections;  // the files of the sections the add-on wrote, in writing order
  std::string file;     // a picture's file
};

class LibraryParts {
public:
  // Registers the part under the next free index and answers it.
  Int32 Add(LibPart part);
  // Replaces the part kept in the same folder, which keeps its index, or registers a new one.
  Int32 Put(LibPart part);
  const LibPart* Find(Int32 index) const;
  const std::vector<LibPart>& All() const { return parts; }

private:
  std::vector<LibPart> parts;  // index i + 1 at i
};
LibraryParts& TheLibraryParts();

}  // namespace sim
