/*
 * Builds the record of one object to place, together with the overrides of its part's parameters.
 * AddParameter upper-cases an override's name into a key and hands both to the flat list, where
 * the first entry under a key wins. FindByName searches that list for a name given as raw
 * characters, so it has to upper-case the name just as the keys were.
 */
#include "import/ObjectGeneration.hpp"

#include <algorithm>

ObjectParameter::ObjectParameter(int type, const GS::UniString& name, const GS::Array<GS::Array<double>>& rows)
    : type(type), name(name), isArray(true), value(0), numArray(rows) {}

ObjectParameter::ObjectParameter(int type, const GS::UniString& name, GS::Array<GS::Array<double>>&& rows)
    : type(type), name(name), isArray(true), value(0), numArray(std::move(rows)) {}

ObjectParameter::ObjectParameter(int type, const GS::UniString& name, double value)
    : type(type), name(name), isArray(false), value(value) {}

const ObjectParameter* ObjectParameters::FindByName(std::string_view name) const {
  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // Beyond ASCII a character can take more than one byte, so byte and unit counts need not agree:
  // the name is decoded first, then looked up as a key.
  if (!ascii) return Find(GS::UniString(name.data(), USize(name.size()), GS::CC_Default).ToUpperCase());
  for (const auto& [key, parameter] : entries) {
    const std::u16string& units = key.Units();
    // The lengths are compared first because std::equal takes the key to be as long as the name.
    // "pen3D" finds the key "PEN3D".
    if (units.size() == name.size() &&
        std::equal(name.begin(), name.end(), units.begin(),
                   [](char c, char16_t unit) { return GS::ToUpperChar(GS::UniChar(c)) == unit; }))
      return &parameter;
  }
  return nullptr;
}

ObjectGenerationInfo::ObjectGenerationInfo(const API_LibPart& libPart, int kind, short layer, double z)
    : ObjectGenerationInfo(libPart, kind, layer, 0, 0, z) {}

ObjectGenerationInfo::ObjectGenerationInfo(const API_LibPart& libPart, int kind, short layer, double x, double y,
                                           double z)
    : libPart(libPart), kind(kind), layer(layer), x(x), y(y), z(z) {
  // The producer's location belongs to the producer.
  this->libPart.location = nullptr;
}

bool ObjectGenerationInfo::AddParameter(const ObjectParameter& parameter) {
  return params.Add(parameter.name.ToUpperCase(), ObjectParameter(parameter));
}

bool ObjectGenerationInfo::AddParameter(ObjectParameter&& parameter) {
  GS::UniString key = parameter.name.ToUpperCase();
  return params.Add(std::move(key), std::move(parameter));
}

void AddPenAndFillParameters(ObjectGenerationInfo& record, short contourPen, short fillType, short fillPen,
                             short backgroundPen) {
  record.AddParameter(ObjectParameter(APIParT_PenCol, "gs_cont_pen", contourPen));
  record.AddParameter(ObjectParameter(APIParT_FillPat, "gs_fill_type", fillType));
  record.AddParameter(ObjectParameter(APIParT_PenCol, "gs_fill_pen", fillPen));
  record.AddParameter(ObjectParameter(APIParT_PenCol, "gs_back_pen", backgroundPen));
  // The 3D pen has no argument of its own and follows the contour pen.
  record.AddParameter(ObjectParameter(APIParT_PenCol, "pen3D", contourPen));
}
