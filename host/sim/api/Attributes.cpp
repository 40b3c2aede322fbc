// Layers: search by name and create. Names are compared byte for byte; a name that is empty,
// not 0-terminated in its field or not valid UTF-8 is refused, as is one already in use.
#include "ACAPI/Attributes.hpp"

#include <cstring>
#include <string>

#include "sim/Attributes.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

GSErrCode ReadName(const API_Attr_Head& head, std::string* name) {
  const size_t length = strnlen(head.name, sizeof(head.name));
  if (length == sizeof(head.name)) return APIERR_BADPARS;
  name->assign(head.name, length);
  if (name->empty() || GS::EncodeText(GS::DecodeText(*name, GS::CC_UTF8), GS::CC_UTF8) != *name) return APIERR_BADNAME;
  return NoError;
}

GSErrCode Search(API_Context, API_Attr_Head* head) {
  if (head == nullptr) return APIERR_BADPARS;
  if (head->typeID != API_LayerID) return APIERR_BADID;
  std::string name;
  if (GSErrCode err = ReadName(*head, &name); err != NoError) return err;
  for (const auto& [index, layer] : TheAttributes().layers) {
    if (layer == name) {
      head->index = API_AttributeIndex(index);
      return NoError;
    }
  }
  return APIERR_BADNAME;
}

GSErrCode Create(API_Context, API_Attribute* attribute, API_AttributeDefExt*) {
  if (attribute == nullptr) return APIERR_BADPARS;
  API_Attr_Head& head = attribute->header;
  if (head.typeID != API_LayerID) return APIERR_BADID;
  std::string name;
  if (GSErrCode err = ReadName(head, &name); err != NoError) return err;
  Attributes& attributes = TheAttributes();
  auto refused = attributes.refusedLayers.find(name);
  if (refused != attributes.refusedLayers.end()) return refused->second;
  for (const auto& [index, layer] : attributes.layers) {
    if (layer == name) return APIERR_ATTREXIST;
  }
  const Int32 index = attributes.layers.empty() ? 1 : attributes.layers.rbegin()->first + 1;
  attributes.layers[index] = name;
  head.index = API_AttributeIndex(index);
  return NoError;
}

}  // namespace

SIM_SLOT(ACAPI_Attribute_Search, Search)
SIM_SLOT(ACAPI_Attribute_Create, Create)

}  // namespace sim
