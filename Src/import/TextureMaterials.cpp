#include "import/TextureMaterials.hpp"

#include <cstring>

#include "ACAPI/Attributes.hpp"
#include "ACAPI/LibraryParts.hpp"
#include "GSRoot/HashTable.hpp"
#include "InputOutput/FileSystem.hpp"
#include "readers/DecimalNumber.hpp"
#include "readers/MapValue.hpp"
#include "shell/ErrorTexts.hpp"
#include "shell/Report.hpp"
#include "shell/TextConversion.hpp"

namespace {

constexpr Int32 SurfaceFill = 2;
constexpr Int16 SurfaceFillPen = 5;
constexpr Int16 SurfacePercent = 70;
constexpr Int32 TextureStatus = 4096;
constexpr USize TextureNameUnits = 255;

// The text between "_X" (or "_Y") at or after `scale` and the next "MM"; "0" when one is missing.
GS::UniString SizeText(const GS::UniString& upper, UIndex scale, const char* marker) {
  if (scale == GS::MaxUIndex) return "0";
  const UIndex at = upper.FindFirst(GS::UniString(marker), scale);
  if (at == GS::MaxUIndex) return "0";
  const UIndex start = at + 2;
  const UIndex end = upper.FindFirst(GS::UniString("MM"), start);
  if (end == GS::MaxUIndex) return "0";
  return upper.GetSubstring(start, end - start);
}

// Millimetres to metres; 0 for a text that does not begin with a number, or with one that is no
// size of a texture on a map.
TextureImageName::Size ToMetres(const GS::UniString& millimetres, double* metres) {
  using Size = TextureImageName::Size;
  double value = 0;
  *metres = 0;
  if (!ParseDecimalPrefix(millimetres.ToUtf8(), &value)) return Size::NotANumber;
  if (value < 0) return Size::BelowZero;
  if (!IsMapValue(value / 1000)) return Size::PastTheBound;
  *metres = value / 1000;
  return Size::Given;
}

void ReportImage(const GS::UniString& image, const GS::UniString& what, GSErrCode err) {
  ReportMessage("Error point: TUNDREL / CreateTextureMaterials() / %s: %s *%d:%s:%s*", image.ToCStr().Get(),
                what.ToCStr().Get(), err, ErrorName(err), ErrorDescription(err));
}

API_Attribute MaterialNamed(const GS::UniString& name) {
  API_Attribute material;
  BNZeroMemory(&material, sizeof(material));
  material.header.typeID = API_MaterialID;
  const std::string bytes = ToSystemBytes(name, API_AttrNameLen - 1);
  std::memcpy(material.header.name, bytes.data(), bytes.size());
  return material;
}

// One image after another into the library folder, each with its picture and material.
class TextureStep {
public:
  TextureStep(const IO::Location& folder, const GS::UniString& project, bool createMaterials,
              short& firstMaterialIndex)
      : folder(folder), project(project), createMaterials(createMaterials), firstMaterialIndex(firstMaterialIndex) {}

  // The colour of the first import object's background pen, for the materials' surfaces. Pen 0
  // is a transparent background, no pen of the table: the surfaces stay black, as when the host
  // gives no colour.
  void TakeSurfaceColour(Int16 penIndex) {
    if (penIndex == 0) return;
    API_PenType pen = {};
    pen.index = penIndex;
    if (GSErrCode err = ACAPI_GetPen(&pen); err != NoError) {
      ReportMessage("Error point: TUNDREL / CreateTextureMaterials() / the colour of pen %d was not given: the "
                    "materials' surfaces are black *%d:%s:%s*",
                    penIndex, err, ErrorName(err), ErrorDescription(err));
      return;
    }
    surface = pen.rgb;
  }

  GSErrCode MakeImage(const IO::Location& image) {
    IO::Name imageName;
    image.GetLastLocalName(&imageName);
    const GS::UniString shown = imageName.ToString();
    const TextureImageName name(shown);
    // A second image of a prefix would take the first one's picture file and material.
    if (!prefixes.Add(name.prefix)) {
      ReportMessage("Error point: TUNDREL / CreateTextureMaterials() / %s: another image has the prefix %s: passed over",
                    shown.ToCStr().Get(), name.prefix.ToCStr().Get());
      return APIERR_NAMEALREADYUSED;
    }
    IO::Location picture = folder;
    picture.AppendToLocal(IO::Name(GS::UniString("Tundrel_") + name.prefix + "_" + project + ".jpg"));
    if (GSErrCode err = CopyToPicture(image, imageName, picture); err != NoError) return err;

    API_LibPart part;
    BNZeroMemory(&part, sizeof(part));
    part.typeID = APILib_PictID;
    part.location = &picture;
    if (GSErrCode err = ACAPI_LibPart_Register(&part); err != NoError) {
      ReportImage(shown, "the picture " + picture.ToDisplayText() + " was not registered", err);
      return err;
    }
    if (!createMaterials) return NoError;
    ReportSizeText(shown, "x", name.xText, name.xReading);
    ReportSizeText(shown, "y", name.yText, name.yReading);
    return MakeMaterial(shown, name, picture);
  }

private:
  // The image is copied in and moved to its picture file, replacing an earlier import's picture;
  // whatever fails, no copy stays under the image's own name.
  GSErrCode CopyToPicture(const IO::Location& image, const IO::Name& imageName, const IO::Location& picture) {
    GS::Array<IO::Location> files;
    files.Push(image);
    if (GSErrCode err = ACAPI_CopyFilesIntoLibrary(&folder, &files, true); err != NoError) {
      ReportImage(imageName.ToString(), "the image was not copied into " + folder.ToDisplayText(), err);
      return err;
    }
    IO::Location copied = folder;
    copied.AppendToLocal(imageName);
    if (copied == picture) return NoError;
    GSErrCode err = NoError;
    try {
      if (IO::fileSystem.Exists(picture)) IO::fileSystem.Delete(picture);
      err = IO::fileSystem.Move(copied, picture);
    } catch (...) {
      IO::fileSystem.Delete(copied);
      throw;
    }
    if (err != NoError) {
      IO::fileSystem.Delete(copied);
      ReportImage(imageName.ToString(), "the copy was not moved to " + picture.ToDisplayText(), err);
    }
    return err;
  }

  void ReportSizeText(const GS::UniString& image, const char* axis, const GS::UniString& text,
                      TextureImageName::Size reading) {
    using Size = TextureImageName::Size;
    if (reading == Size::Given) return;
    const char* fault = reading == Size::NotANumber  ? "is not a number"
                        : reading == Size::BelowZero ? "is below zero"
                                                     : "is not a length a map can hold";
    ReportMessage("Error point: TUNDREL / CreateTextureMaterials() / %s: the %s size \"%s\" %s: the texture's %s size "
                  "is 0",
                  image.ToCStr().Get(), axis, text.ToCStr().Get(), fault, axis);
  }

  // This import's material: the one of its name whose texture is this picture (from an earlier
  // import of the project) brought up to date, else a new one. A material of the name that shows
  // another project's picture is left alone and the project's own name is taken.
  GSErrCode MakeMaterial(const GS::UniString& image, const TextureImageName& name, IO::Location& picture) {
    const GS::UniString shared = GS::UniString("Tundrel_") + name.prefix;
    const GS::UniString names[] = {shared, shared + "_" + project};
    for (const GS::UniString& materialName : names) {
      API_Attribute material = MaterialNamed(materialName);
      if (ACAPI_Attribute_Search(&material.header) != NoError) return CreateMaterial(image, materialName, name, picture);
      IO::Location texture;
      material.material.texture.fileLoc = &texture;
      GSErrCode err = ACAPI_Attribute_Get(&material);
      if (err != NoError) {
        ReportImage(image, "the material " + materialName + " was not read", err);
        return err;
      }
      if (texture != picture) continue;
      // Every field as a new material gets it: the settings may have changed since.
      SetMaterialFields(material.material, materialName, name, picture);
      err = ACAPI_Attribute_Modify(&material, nullptr);
      if (err != NoError) {
        ReportImage(image, "the material " + materialName + " was not brought up to date", err);
        return err;
      }
      TakeIndex(material.header.index);
      return NoError;
    }
    // Both names are taken by materials of other pictures: the host refuses, and says so.
    return CreateMaterial(image, names[1], name, picture);
  }

  GSErrCode CreateMaterial(const GS::UniString& image, const GS::UniString& materialName, const TextureImageName& name,
                           IO::Location& picture) {
    API_Attribute material = MaterialNamed(materialName);
    SetMaterialFields(material.material, materialName, name, picture);
    API_AttributeDefExt defs;
    BNZeroMemory(&defs, sizeof(defs));
    const GSErrCode err = ACAPI_Attribute_Create(&material, &defs);
    ACAPI_DisposeAttrDefsHdls(&defs);
    if (err != NoError) {
      ReportImage(image, "the material " + materialName + " was not created", err);
      return err;
    }
    TakeIndex(material.header.index);
    return NoError;
  }

  // The fields the step sets, on a new material and on an earlier import's alike.
  void SetMaterialFields(API_MaterialType& m, const GS::UniString& materialName, const TextureImageName& name,
                         IO::Location& picture) const {
    m.mtype = 0;
    m.ambientPc = SurfacePercent;
    m.diffusePc = SurfacePercent;
    m.specularPc = 0;
    m.transpPc = 0;
    m.surfaceRGB = surface;
    m.ifill = ACAPI_CreateAttributeIndex(SurfaceFill);
    m.fillCol = SurfaceFillPen;
    m.texture = API_Texture{};
    m.texture.status = TextureStatus;
    m.texture.xSize = name.xSize;
    m.texture.ySize = name.ySize;
    m.texture.rotAng = 0;
    CopyWholeUnits(materialName, m.texture.texName, TextureNameUnits);
    m.texture.fileLoc = &picture;
    m.texture.fileFlags = 0;
  }

  void TakeIndex(const API_AttributeIndex& index) {
    if (firstMaterialIndex == 0) firstMaterialIndex = short(index.ToInt32());
  }

  const IO::Location folder;
  const GS::UniString project;
  const bool createMaterials;
  short& firstMaterialIndex;
  API_RGBColor surface = {0, 0, 0};
  GS::HashSet<GS::UniString> prefixes;
};

}  // namespace

TextureImageName::TextureImageName(const GS::UniString& fileName) {
  const GS::UniString upper = fileName.ToUpperCase();
  const UIndex scale = upper.FindFirst(GS::UniString("_SCALE_"));
  prefix = scale == GS::MaxUIndex ? upper : upper.GetPrefix(scale);
  xText = SizeText(upper, scale, "_X");
  yText = SizeText(upper, scale, "_Y");
  xReading = ToMetres(xText, &xSize);
  yReading = ToMetres(yText, &ySize);
}

int CreateTextureMaterials(const ImportSources& importer, std::span<const import_object> objects,
                           bool createMaterials, short& firstMaterialIndex, GS::Array<API_LibraryInfo>& libraries) {
  if (GSErrCode err = ACAPI_GetLibraries(&libraries); err != NoError) {
    ReportMessage("Error point: TUNDREL / CreateTextureMaterials() / ACAPI_GetLibraries: no texture is made *%d:%s:%s*",
                  err, ErrorName(err), ErrorDescription(err));
    return err;
  }
  UIndex embedded = libraries.GetSize();
  while (embedded > 0 && libraries[embedded - 1].libraryType != API_EmbeddedLibrary) --embedded;
  if (embedded == 0) return NoError;
  IO::Location folder = libraries[embedded - 1].location;
  folder.AppendToLocal(IO::Name("TUNDREL Library"));
  // Made by the georeference step earlier in the run; made here when that step could not.
  if (!IO::fileSystem.IsFolder(folder)) IO::fileSystem.CreateFolder(folder, IO::FileSystem::Allow);
  if (importer.rasterImages.IsEmpty()) return ACAPI_CopyFilesIntoLibrary(&folder, &importer.rasterImages, true);

  TextureStep step(folder, importer.projectName, createMaterials, firstMaterialIndex);
  if (createMaterials) step.TakeSurfaceColour(objects.empty() ? Int16(1) : objects[0].bckgrnd);
  GSErrCode result = NoError;
  for (const IO::Location& image : importer.rasterImages) result = step.MakeImage(image);
  return result;
}
