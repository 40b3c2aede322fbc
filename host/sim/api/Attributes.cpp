// Layers and materials: search by name, read, create and change; the pen table. Names are
// compared byte for byte within their table; a name that is empty, not 0-terminated in its
// field or not valid UTF-8 is refused, as is one already in use.
#include "ACAPI/Attributes.hpp"

#include <cstring>
#include <string>

#include "GSRoot/MemoryManager.hpp"
#include "sim/Attributes.hpp"
#include "sim/MapValue.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

// The length is bounded by the field, so a name that fills it without a terminator is caught
// before anything is copied. Bad UTF-8 is found by a round trip: decoding and encoding again must
// give back the same bytes. A caller must not use the output after an error, since it is already
// assigned when APIERR_BADNAME is returned.
GSErrCode ReadName(const API_Attr_Head& head, std::string* name) {
  const size_t length = strnlen(head.name, sizeof(head.name));
  if (length == sizeof(head.name)) return APIERR_BADPARS;
  name->assign(head.name, length);
  if (name->empty() || GS::EncodeText(GS::DecodeText(*name, GS::CC_UTF8), GS::CC_UTF8) != *name) return APIERR_BADNAME;
  return NoError;
}

// The index of the attribute of that type and name, 0 when there is none.
Int32 IndexOf(API_AttrTypeID type, const std::string& name) {
  // Any type other than API_LayerID is looked up among the materials, so callers check KnownType
  // first.
  const Attributes& attributes = TheAttributes();
  if (type == API_LayerID) {
    for (const auto& [index, layer] : attributes.layers) {
      if (layer == name) return index;
    }
  } else {
    for (const auto& [index, material] : attributes.materials) {
      if (MaterialName(material) == name) return index;
    }
  }
  return 0;
}

// One past the highest key, which relies on the table iterating in ascending key order. Keys 1, 2
// and 5 give 6: gaps are not refilled. Numbering starts at 1, which leaves 0 free to mean "none"
// in IndexOf.
template <class Table>
Int32 NextIndex(const Table& table) {
  return table.empty() ? 1 : table.rbegin()->first + 1;
}

// The functions below branch on layer or else material; this check is what makes that else
// correct.
bool KnownType(API_AttrTypeID type) { return type == API_LayerID || type == API_MaterialID; }

// The material as the host keeps it; a texture name not ended within its field is refused.
GSErrCode ReadMaterial(const API_MaterialType& record, Material* material) {
  const API_Texture& texture = record.texture;
  // The search counts UTF-16 units, not bytes, hence the division.
  const size_t units = sizeof(texture.texName) / sizeof(texture.texName[0]);
  if (std::char_traits<GS::uchar_t>::find(texture.texName, units, 0) == nullptr) return APIERR_BADPARS;
  material->record = record;
  // The location object belongs to the caller and may be gone later, so the table keeps its path
  // as text and no pointer.
  material->record.texture.fileLoc = nullptr;
  material->textureFile = texture.fileLoc != nullptr ? texture.fileLoc->ToNativePath() : std::string();
  return NoError;
}

// A texture's size is a length of the map; its rotation any finite angle.
GSErrCode RefuseUnmappable(const char* operation, const std::string& name, const API_Texture& texture) {
  UnmappableValues values;
  values.Length("texture.xSize", texture.xSize);
  values.Length("texture.ySize", texture.ySize);
  values.Finite("texture.rotAng", texture.rotAng);
  return values.Refuse(operation, "material \"" + name + "\"");
}

// The name of a record to create or change, when the record is one.
GSErrCode ReadRecordName(const API_Attribute* attribute, std::string* name) {
  if (attribute == nullptr) return APIERR_BADPARS;
  if (!KnownType(attribute->header.typeID)) return APIERR_BADID;
  return ReadName(attribute->header, name);
}

// Writes nothing but the index, and that only on success. A well-formed name that is not found
// gives the same APIERR_BADNAME as a malformed one.
GSErrCode Search(API_Context, API_Attr_Head* head) {
  if (head == nullptr) return APIERR_BADPARS;
  if (!KnownType(head->typeID)) return APIERR_BADID;
  std::string name;
  if (GSErrCode err = ReadName(*head, &name); err != NoError) return err;
  const Int32 index = IndexOf(head->typeID, name);
  if (index == 0) return APIERR_BADNAME;
  head->index = API_AttributeIndex(index);
  return NoError;
}

// The entry is chosen by type and index; the name in the header is output, not input.
GSErrCode Get(API_Context, API_Attribute* attribute) {
  if (attribute == nullptr) return APIERR_BADPARS;
  API_Attr_Head& head = attribute->header;
  if (!KnownType(head.typeID)) return APIERR_BADID;
  Attributes& attributes = TheAttributes();
  const Int32 index = head.index.ToInt32();
  if (head.typeID == API_LayerID) {
    auto layer = attributes.layers.find(index);
    if (layer == attributes.layers.end()) return APIERR_BADINDEX;
    // Clearing the record also wipes its head, so type and index are written again from values
    // known beforehand. The zeros also end the name, because the copy below brings no terminator.
    std::memset(&attribute->layer, 0, sizeof(attribute->layer));
    attribute->layer.head.typeID = API_LayerID;
    attribute->layer.head.index = API_AttributeIndex(index);
    std::memcpy(attribute->layer.head.name, layer->second.data(), layer->second.size());
    return NoError;
  }
  auto material = attributes.materials.find(index);
  if (material == attributes.materials.end()) return APIERR_BADINDEX;
  // The stored record holds a null fileLoc, so the caller's pointer is put aside before the record
  // is overwritten and restored afterwards. A caller that wants the texture's path supplies a
  // location here; with null the path is left out.
  IO::Location* fileLoc = attribute->material.texture.fileLoc;
  attribute->material = material->second.record;
  attribute->material.texture.fileLoc = fileLoc;
  if (fileLoc != nullptr) *fileLoc = IO::Location(GS::UniString(material->second.textureFile.c_str(), GS::CC_UTF8));
  return NoError;
}

// All checks run before the table is touched, so a refused record leaves no entry and uses up no
// index.
GSErrCode Create(API_Context, API_Attribute* attribute, API_AttributeDefExt*) {
  std::string name;
  if (GSErrCode err = ReadRecordName(attribute, &name); err != NoError) return err;
  API_Attr_Head& head = attribute->header;
  Attributes& attributes = TheAttributes();
  // The refusal list comes before the duplicate check, so a listed name returns its own code even
  // if a layer of that name exists.
  if (head.typeID == API_LayerID) {
    auto refused = attributes.refusedLayers.find(name);
    if (refused != attributes.refusedLayers.end()) return refused->second;
  }
  if (IndexOf(head.typeID, name) != 0) return APIERR_ATTREXIST;
  if (head.typeID == API_MaterialID) {
    if (GSErrCode err = RefuseUnmappable("ACAPI_Attribute_Create", name, attribute->material.texture); err != NoError)
      return err;
  }
  if (head.typeID == API_LayerID) {
    const Int32 index = NextIndex(attributes.layers);
    attributes.layers[index] = name;
    head.index = API_AttributeIndex(index);
    return NoError;
  }
  Material material;
  if (GSErrCode err = ReadMaterial(attribute->material, &material); err != NoError) return err;
  const Int32 index = NextIndex(attributes.materials);
  // The record was copied before it had an index. The stored copy needs it as well as the caller's
  // header, because Get hands out the stored record whole.
  material.record.head.index = API_AttributeIndex(index);
  attributes.materials[index] = material;
  head.index = API_AttributeIndex(index);
  return NoError;
}

// The index picks the entry and the name is the one it shall have afterwards. If layer 3 is
// "Walls", changing 3 under the name "Walls" passes, since the holder is the entry itself, while
// renaming 4 to "Walls" gives APIERR_ATTREXIST. A material is replaced as a whole, so fields the
// caller leaves unset are stored that way too.
GSErrCode Modify(API_Context, API_Attribute* attribute, API_AttributeDefExt*) {
  std::string name;
  if (GSErrCode err = ReadRecordName(attribute, &name); err != NoError) return err;
  const API_Attr_Head& head = attribute->header;
  Attributes& attributes = TheAttributes();
  const Int32 index = head.index.ToInt32();
  const Int32 holder = IndexOf(head.typeID, name);
  if (head.typeID == API_LayerID) {
    if (attributes.layers.count(index) == 0) return APIERR_BADINDEX;
    if (holder != 0 && holder != index) return APIERR_ATTREXIST;
    attributes.layers[index] = name;
    return NoError;
  }
  if (attributes.materials.count(index) == 0) return APIERR_BADINDEX;
  if (holder != 0 && holder != index) return APIERR_ATTREXIST;
  if (GSErrCode err = RefuseUnmappable("ACAPI_Attribute_Modify", name, attribute->material.texture); err != NoError)
    return err;
  Material material;
  if (GSErrCode err = ReadMaterial(attribute->material, &material); err != NoError) return err;
  attributes.materials[index] = material;
  return NoError;
}

GSErrCode DisposeAttrDefsHdls(API_Context, API_AttributeDefExt* defs) {
  if (defs == nullptr) return APIERR_BADPARS;
  BMKillHandle(&defs->materialParams);
  return NoError;
}

// Entry 0 of the table is not served: a table of 256 entries answers indices 1 to 255.
GSErrCode GetPen(API_Context, API_PenType* pen) {
  if (pen == nullptr) return APIERR_BADPARS;
  const auto& pens = TheAttributes().pens;
  if (pen->index < 1 || size_t(pen->index) >= pens.size()) return APIERR_BADINDEX;
  *pen = pens[size_t(pen->index)];
  return NoError;
}

}  // namespace

// The functions above are local to this file; these entries tie them to the API's names.
SIM_SLOT(ACAPI_Attribute_Search, Search)
SIM_SLOT(ACAPI_Attribute_Get, Get)
SIM_SLOT(ACAPI_Attribute_Create, Create)
SIM_SLOT(ACAPI_Attribute_Modify, Modify)
SIM_SLOT(ACAPI_DisposeAttrDefsHdls, DisposeAttrDefsHdls)
SIM_SLOT(ACAPI_GetPen, GetPen)

}  // namespace sim
