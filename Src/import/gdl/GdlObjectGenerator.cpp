/*
 * Creates a library part in the host: fills a fresh record, converts the model, builds the
 * parameter list, creates the part, writes its sections and saves it. One record passes through
 * these steps and is copied to the caller's after the last of them. The script writers share the
 * member `section`, so one section has to be closed before the next is opened, and the 3D script
 * needs the converter that CreateLibPart sets up first.
 */
#include "import/gdl/GdlObjectGenerator.hpp"

#include <cstring>

#include "GSRoot/CH.hpp"
#include "InputOutput/FileSystem.hpp"
#include "import/ProviderLibrary.hpp"
#include "shell/Guard.hpp"
#include "shell/HostHeap.hpp"
#include "shell/Report.hpp"

namespace {

constexpr const char* ParentId = "{103E8D2C-8230-42E1-9597-46F84CCE28C0}-{00000000-0000-0000-0000-000000000000}";

}  // namespace

GdlObjectGenerator::GdlObjectGenerator(const IO::Location& source3ds, short contPen, short fillPen, short backPen,
                                       short fillType, short material, bool slab, double slabThickness)
    : source3ds(source3ds),
      contPen(contPen),
      fillPen(fillPen),
      backPen(backPen),
      fillType(fillType),
      material(material),
      slab(slab),
      slabThickness(slabThickness) {}

int GdlObjectGenerator::CreateLibPart(API_LibPart& part, const BoundingBox3D& box) {
  API_LibPart record;
  BNZeroMemory(&record, sizeof(record));
  record.typeID = APILib_ObjectID;
  record.isPlaceable = true;
  record.isTemplate = false;
  std::strcpy(record.parentUnID, ParentId);
  const size_t nameUnits = std::char_traits<GS::uchar_t>::length(part.docu_UName);
  // At most 255 units are copied; the zeroed record supplies the terminator.
  std::memcpy(record.docu_UName, part.docu_UName, std::min<size_t>(nameUnits, 255) * sizeof(GS::uchar_t));

  HostHeapPtr<IO::Location> folder;
  if (GetGeneratedLibraryFolder(folder) != NoError || folder == nullptr || !IO::fileSystem.IsFolder(*folder)) {
    ReportMessage("Error in finding GSM location");
    return 2;
  }
  record.location = folder.get();

  // Replaces the converter of an earlier call, since Convert may run once per object.
  converter.emplace(source3ds);
  if (int err = converter->Convert(); err != 0) return err;
  const int materialCount = int(converter->GetModel().materials.size());
  ParameterList list;
  // With 0 elements the text arrays still get one row and nElem2D is 0, which makes the parameter
  // script hide bShowText.
  if (BuildParameters(materialCount, 0, box, list) != 0) {
    ReportMessage("Error allocating the parameter list of libpart");
    return 2;
  }

  ACAPI_OverwriteLibPart(true);
  const GSErrCode created = ACAPI_LibPart_Create(&record);
  // Switched back before the result is looked at, so a failed creation does not leave overwriting
  // on.
  ACAPI_OverwriteLibPart(false);
  if (created != NoError) {
    ReportMessage("Error creating libpart");
    return 2;
  }
  // Once created, the part is saved whatever its sections did, so the host holds no part open.
  int result = GuardHostCallback("CreateLibPart()", 2, [&] { return WriteSections(record, list, box, materialCount); });
  if (const GSErrCode saved = ACAPI_LibPart_Save(&record); saved != NoError) {
    ReportMessage("Error saving libpart: %d", saved);
    // An error from the sections is kept over one from the save, as it came first.
    if (result == 0) result = saved;
  }
  if (result != 0) return result;
  record.location = nullptr;  // the folder record goes with this call
  part = record;
  return 0;
}

int GdlObjectGenerator::WriteSections(API_LibPart& record, const ParameterList& list, const BoundingBox3D& box,
                                      int materialCount) {
  // Write3DScript takes the count by reference; the parameter script then names as many materials
  // as it leaves here.
  int written = materialCount;
  if (int err = Write3DScript(written); err != 0) return err;
  if (int err = WriteParameters(record, list, box); err != 0) return err;
  if (int err = Write2DScript(box); err != 0) return err;
  if (int err = WriteMasterScript(box); err != 0) return err;
  return WriteParameterScript(written);
}

// The array reference takes a four-letter code plus its terminator; a literal of another length
// does not compile.
int GdlObjectGenerator::OpenSection(const char (&code)[5]) {
  const GSErrCode err = section.Open(API_FourCC(code));
  if (err != NoError) ReportMessage("Error creating section %s in libpart: %d", code, err);
  return err;
}

int GdlObjectGenerator::CloseSection(const char* code) {
  const GSErrCode err = section.Close();
  if (err != NoError) ReportMessage("Error writing libpart section %s: %d", code, err);
  return err;
}

void GdlObjectGenerator::WriteLine(const char* line) { section.Line(line); }

// The type picks the member of `out.value`: a string gets `text`, at most 255 units, and the
// others, integers, pens and booleans too, get `value` as a double.
void GdlObjectGenerator::SetScalarParam(API_AddParType& out, int type, short flags, const char* name,
                                        const char* description, double value, const char* text) {
  out.typeID = static_cast<API_AddParID>(type);
  out.flags = flags;
  out.typeMod = API_ParSimple;
  CHTruncate(name, out.name, Int32(sizeof(out.name)));
  CHANSI2Unicode(description, Int32(std::strlen(description)), out.uDescname, 255);
  if (type == APIParT_CString)
    CHANSI2Unicode(text, Int32(std::strlen(text)), out.value.uStr, 255);
  else
    out.value.real = value;
}

GSErrCode GdlObjectGenerator::SetArrayParam(API_AddParType& out, int type, short flags, const char* name,
                                            const char* description, int rows, int columns, GSConstHandle data) {
  out.typeID = static_cast<API_AddParID>(type);
  out.flags = flags;
  out.typeMod = API_ParArray;
  out.dim1 = rows;
  out.dim2 = columns;
  CHTruncate(name, out.name, Int32(sizeof(out.name)));
  CHANSI2Unicode(description, Int32(std::strlen(description)), out.uDescname, 255);
  out.value.array = nullptr;
  // The host copies the block, so the caller still owns `data`.
  return BMHandleToHandle(data, &out.value.array);
}
