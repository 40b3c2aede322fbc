// One library-part object to place, with the parameter values that override the part's own.
#pragma once
#include "ACAPI/LibraryParts.hpp"
#include <string_view>
#include <utility>
#include <vector>

#include "GSRoot/Array.hpp"
#include "GSRoot/Exceptions.hpp"
#include "GSRoot/UniString.hpp"

// One parameter override; `type` is a GDL parameter type code (API_AddParID).
class ObjectParameter {
public:
  ObjectParameter(int type, const GS::UniString& name, const GS::Array<GS::Array<double>>& rows);
  // Takes the rows over: a building's arrays are large and made for this parameter alone.
  ObjectParameter(int type, const GS::UniString& name, GS::Array<GS::Array<double>>&& rows);
  ObjectParameter(int type, const GS::UniString& name, double value);

  bool IsString() const { return type == APIParT_CString; }

  int type;
  GS::UniString name;  // as the producer spells it
  bool isArray;
  double value;
  GS::UniString strValue;
  GS::Array<GS::Array<double>> numArray;  // rows
  GS::Array<GS::Array<GS::UniString>> strArray;
};

// An object's overrides by upper-cased name. An object has a handful and an import tens of
// thousands of objects, so a flat list searched in order is cheaper to fill, search and free than
// a hash table's buckets and nodes.
class ObjectParameters {
public:
  // Adds only a new key, as the host's table does; answers whether it was added.
  bool Add(GS::UniString&& key, ObjectParameter&& parameter) {
    if (Find(key) != nullptr) return false;
    if (entries.empty()) entries.reserve(UsualCount);
    entries.emplace_back(std::move(key), std::move(parameter));
    return true;
  }
  bool ContainsKey(const GS::UniString& key) const { return Find(key) != nullptr; }
  const ObjectParameter& Get(const GS::UniString& key) const {
    const ObjectParameter* parameter = Find(key);
    if (parameter == nullptr) throw GS::ItemNotFoundException();
    return *parameter;
  }
  // Null when the key is not held.
  const ObjectParameter* Find(const GS::UniString& key) const {
    for (const auto& [held, parameter] : entries) {
      if (held.Units() == key.Units()) return &parameter;
    }
    return nullptr;
  }
  // The override whose key is `name`, in the system's character code, upper-cased. A name all of
  // ASCII is compared as it stands, without making a string of it: a part's every parameter is
  // asked for every object placed.
  const ObjectParameter* FindByName(std::string_view name) const;
  USize GetSize() const { return static_cast<USize>(entries.size()); }
  bool IsEmpty() const { return entries.empty(); }

private:
  // Room for the overrides a provider's part usually takes, had at once rather than by doubling.
  static constexpr size_t UsualCount = 12;
  std::vector<std::pair<GS::UniString, ObjectParameter>> entries;
};

class ObjectGenerationInfo {
public:
  ObjectGenerationInfo(const API_LibPart& libPart, int kind, short layer, double z);
  ObjectGenerationInfo(const API_LibPart& libPart, int kind, short layer, double x, double y, double z);

  // Keys the override by its name in upper case; an override already under that key is kept.
  bool AddParameter(const ObjectParameter& parameter);
  bool AddParameter(ObjectParameter&& parameter);

  API_LibPart libPart;  // its location is always null here
  int kind;  // import category: 1 building, 2 road, 3 fence, 4 custom, 5 water, 6 vegetation
  short layer;
  double x;  // offset from the placement origin, metres
  double y;
  double z;  // project level before the story's is subtracted
  ObjectParameters params;
};

// The pens and fill of the provider's parts: contour, fill type, fill, background and 3D pen.
void AddPenAndFillParameters(ObjectGenerationInfo& record, short contourPen, short fillType, short fillPen,
                             short backgroundPen);
