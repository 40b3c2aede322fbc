// Writing library parts: the overwrite switch, creating a part, its sections and saving it.
// What the real host refuses is refused here too, and each refusal is a contract violation.
#include <filesystem>

#include "ACAPI/LibraryParts.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "sim/Checker.hpp"
#include "sim/Libraries.hpp"
#include "sim/LibPartWriter.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/ParameterValues.hpp"
#include "sim/Selectors.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

namespace fs = std::filesystem;

// A parameter section's data is the stand-in's own: the JSON text of its sizes and list.
constexpr GSSize MaxSectionBytes = GSSize(1) << 31;

// Records the violation and returns the code, so that a refusal is a single return statement. Null
// arguments are mostly turned down with a plain APIERR_BADPARS and no record.
GSErrCode Refuse(const char* operation, GSErrCode code, const std::string& detail) {
  RecordViolation(operation, code, detail);
  return code;
}

// Takes the four bytes from the highest down: 0x50415244 becomes "PARD".
std::string CodeText(GSType code) {
  std::string text(4, ' ');
  for (int i = 0; i < 4; ++i) text[size_t(i)] = char((code >> (24 - 8 * i)) & 0xFF);
  return text;
}

// The switch lives in the writer and Create does not reset it, so it holds for later parts until
// it is set again.
GSErrCode Overwrite(void* par1, void*, void*) {
  if (par1 == nullptr) return APIERR_BADPARS;
  TheLibPartWriter().overwrite = *static_cast<const bool*>(par1);
  return NoError;
}

// The part's name as the host keeps it: terminated within its field, a valid folder name.
bool PartName(const API_LibPart& libPart, std::string* name) {
  const auto* end = std::char_traits<GS::uchar_t>::find(libPart.docu_UName, 256, 0);
  if (end == nullptr || end == libPart.docu_UName) return false;
  *name = GS::UniString(libPart.docu_UName).ToUtf8();
  // The last comparison converts the name back from UTF-8 and refuses one that does not survive
  // the trip, such as a name with half a surrogate pair.
  return *name != "." && *name != ".." && name->find('/') == std::string::npos &&
         GS::DecodeText(*name, GS::CC_UTF8) == std::u16string(libPart.docu_UName);
}

// Reads no further than the field. If the terminator is missing, the result is as long as the
// field, which is how CheckedParameter notices it.
std::string Terminated(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Whether a part of that name is already in the library or on disk where this one would go.
bool NameInUse(const std::string& name, const std::string& folder) {
  std::error_code ec;
  if (fs::exists(folder, ec)) return true;
  const GS::UniString wanted(name.c_str(), GS::CC_UTF8);
  for (const LibPart& part : TheLibraryParts().All()) {
    // A part that belongs to no library counts as in use; one from a library counts only while
    // that library is active.
    if (part.name.IsEqual(wanted, true) && (part.library.empty() || TheLibraries().IsActive(part.library)))
      return true;
  }
  return false;
}

// Opens the one part that the section functions and Save work on. All refusals come before the
// writer is changed, so a refused call leaves its state alone.
GSErrCode Create(API_Context, API_LibPart* libPart) {
  LibPartWriter& writer = TheLibPartWriter();
  if (libPart == nullptr) return APIERR_BADPARS;
  if (writer.partOpen) return Refuse("ACAPI_LibPart_Create", APIERR_GENERAL, "another part is open: " + writer.part.name);
  std::error_code ec;
  if (libPart->location == nullptr || !fs::is_directory(libPart->location->ToNativePath(), ec))
    return Refuse("ACAPI_LibPart_Create", APIERR_BADPARS, "the part has no folder");
  std::string name;
  if (!PartName(*libPart, &name)) return Refuse("ACAPI_LibPart_Create", APIERR_BADNAME, "the part's name is not one");
  const std::string where = libPart->location->ToNativePath();
  std::string library;
  for (const ActiveLibrary& active : TheLibraries().active) {
    const std::string root = TheLibraries().PathOf(active);
    // The test compares path texts, without asking the disk. With a root of /lib/A, the folder
    // /lib/A/sub gives "sub" and is inside, /lib/A itself gives "." and also counts, while /lib/B
    // gives "../B" and is outside. If several active libraries contain the folder, the last one in
    // the list is taken.
    const fs::path relative = fs::path(where).lexically_normal().lexically_relative(fs::path(root).lexically_normal());
    if (!relative.empty() && *relative.begin() != "..") library = root;
  }
  if (library.empty())
    return Refuse("ACAPI_LibPart_Create", APIERR_BADPARS, where + " is not a folder of an active library");
  const std::string folder = (fs::path(where) / name).string();
  if (!writer.overwrite && NameInUse(name, folder))
    return Refuse("ACAPI_LibPart_Create", APIERR_NAMEALREADYUSED, name + " exists and overwriting is off");

  writer.partOpen = true;
  // A fresh record drops the sections and parameters of the part written before.
  writer.part = PartInWriting{};
  writer.part.name = name;
  writer.part.folder = folder;
  writer.part.library = library;
  writer.part.type = libPart->typeID;
  writer.part.isPlaceable = libPart->isPlaceable;
  writer.part.isTemplate = libPart->isTemplate;
  writer.part.parentId = Terminated(libPart->parentUnID, sizeof(libPart->parentUnID));
  char own[96];
  // The counter fills the last group of the first id, padded to 12 digits: 7 gives 000000000007.
  // Each created part thus gets a different id, which is also returned to the caller.
  std::snprintf(own, sizeof(own), "{7D1F0000-0000-4000-8000-%012d}-{00000000-0000-0000-0000-000000000000}",
                ++writer.partsCreated);
  writer.part.ownId = own;
  std::snprintf(libPart->ownUnID, sizeof(libPart->ownUnID), "%s", own);
  return NoError;
}

// A section may begin only inside an open part and while no other section is open.
GSErrCode SectionMayBegin(const char* operation, const API_LibPartSection* section, std::string* code) {
  // Shared by NewSection and AddSection. The section's code is set before the state is checked,
  // since the messages name it.
  LibPartWriter& writer = TheLibPartWriter();
  if (section == nullptr) return APIERR_BADPARS;
  *code = CodeText(section->sectType);
  if (!writer.partOpen) return Refuse(operation, APIERR_GENERAL, "section " + *code + " with no part created");
  if (writer.sectionOpen)
    return Refuse(operation, APIERR_GENERAL, "section " + *code + " while " + writer.sectionCode + " is open");
  if (SectionFileName(*code).empty()) return Refuse(operation, APIERR_BADPARS, "no section of the host: " + *code);
  // The list holds the sections already finished, the parameter section among them, so a repeat is
  // caught whichever of the two ways it was written.
  for (const auto& [written, text] : writer.part.scripts) {
    if (written == *code) return Refuse(operation, APIERR_BADPARS, "section " + *code + " written twice");
  }
  return NoError;
}

// Begins a section written in pieces: WriteSection appends to the text and EndSection moves it
// into the part.
GSErrCode NewSection(API_Context, const API_LibPartSection* section) {
  std::string code;
  if (GSErrCode err = SectionMayBegin("ACAPI_LibPart_NewSection", section, &code); err != NoError) return err;
  if (code == "PARD") return Refuse("ACAPI_LibPart_NewSection", APIERR_BADPARS, "the parameter section is added whole");
  LibPartWriter& writer = TheLibPartWriter();
  writer.sectionOpen = true;
  writer.sectionCode = code;
  writer.sectionText.clear();
  return NoError;
}

GSErrCode WriteSection(API_Context, Int32 nByte, GSConstPtr data) {
  LibPartWriter& writer = TheLibPartWriter();
  if (nByte < 0 || (nByte > 0 && data == nullptr)) return APIERR_BADPARS;
  if (!writer.sectionOpen) return Refuse("ACAPI_LibPart_WriteSection", APIERR_GENERAL, "no section is open");
  // The limit applies to the whole section, not to one call, and is checked before anything is
  // appended.
  if (GSSize(writer.sectionText.size()) + nByte > MaxSectionBytes) return APIERR_MEMFULL;
  writer.sectionText.append(data, size_t(nByte));
  return NoError;
}

GSErrCode EndSection(API_Context) {
  LibPartWriter& writer = TheLibPartWriter();
  if (!writer.sectionOpen) return Refuse("ACAPI_LibPart_EndSection", APIERR_GENERAL, "no section is open");
  // The section joins the part only here. The text is moved out, which leaves the string in an
  // unspecified state, so it is cleared explicitly below.
  writer.part.scripts.emplace_back(writer.sectionCode, std::move(writer.sectionText));
  writer.sectionOpen = false;
  writer.sectionCode.clear();
  writer.sectionText.clear();
  return NoError;
}

// One record of the add-on's list as the host checks it: a name within its field, a known type,
// an array whose handle holds what its dimensions say.
bool CheckedParameter(const API_AddParType& given, Parameter* parameter, std::string* error) {
  // Works on a copy because terminators are written into it; the add-on's own record stays as it
  // was.
  API_AddParType record = given;
  const std::string name = Terminated(record.name, sizeof(record.name));
  if (name.empty() || name.size() == sizeof(record.name)) {
    *error = "a parameter's name is empty or not ended within its field";
    return false;
  }
  // An overlong description is cut to 255 units, and so is a string value below. The name, in
  // contrast, is refused.
  record.uDescname[255] = 0;
  if (record.typeMod == API_ParSimple) {
    if (record.typeID == APIParT_CString) record.value.uStr[255] = 0;
    *parameter = ParameterFromRecord(record);
    return true;
  }
  if (record.typeMod != API_ParArray || record.value.array == nullptr || record.dim1 < 1 || record.dim2 < 1) {
    *error = "parameter " + name + ": not a scalar, nor an array with its data";
    return false;
  }
  *parameter = ParameterFromRecord(record);
  // Both dimensions are at least 1 here, and they are widened before multiplying so that the
  // product is not limited to 32 bits.
  const size_t cells = size_t(record.dim1) * size_t(record.dim2);
  const std::string& bytes = parameter->arrayBytes;
  bool fits = true;
  // The strings of an array lie one after another as UTF-16, each ended by a zero unit, so there
  // must be as many zero units as cells and the last unit must be one of them. Two cells "ab" and
  // "c" make the units a, b, 0, c, 0: 10 bytes and two zeros. Numbers are simpler: 2 by 3 cells
  // need 48 bytes.
  if (record.typeID == APIParT_CString) {
    size_t zeros = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) zeros += bytes[i] == 0 && bytes[i + 1] == 0;
    fits = bytes.size() % 2 == 0 && zeros == cells && bytes.size() >= 2 && bytes[bytes.size() - 1] == 0 &&
           bytes[bytes.size() - 2] == 0;
  } else {
    fits = bytes.size() == cells * sizeof(double);
  }
  if (!fits) *error = "parameter " + name + ": its array data does not match its dimensions";
  return fits;
}

// No terminator is added; the handle's size is the length of the text. Null means that the
// allocation failed.
GSHandle TextHandle(const std::string& text) {
  GSHandle handle = BMAllocateHandle(GSSize(text.size()), 0, 0);
  if (handle != nullptr) std::memcpy(*handle, text.data(), text.size());
  return handle;
}

// Parsing is asked not to throw. Bad text, a value that is not an object and an object without
// "parameters" all come back as a null value, the one sign of failure callers test for.
nlohmann::json HandleJson(GSConstHandle handle) {
  if (handle == nullptr) return nlohmann::json();
  const std::string text(*handle, size_t(BMGetHandleSize(handle)));
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("parameters")) return nlohmann::json();
  return json;
}

// Checks the list and turns it into the text of a parameter section in a new handle, which passes
// to the caller. SetDetailsParamDef can then add the details, and AddSection takes the result into
// the open part.
GSErrCode GetSectParamDef(API_Context, const API_LibPart* libPart, API_AddParType** addPars, double a, double b,
                          GSHandle, GSHandle* sectionHdl, GS::UniString*) {
  if (libPart == nullptr || addPars == nullptr || sectionHdl == nullptr) return APIERR_BADPARS;
  const GSSize bytes = BMGetHandleSize(reinterpret_cast<GSConstHandle>(addPars));
  if (bytes % GSSize(sizeof(API_AddParType)) != 0)
    return Refuse("ACAPI_LibPart_GetSect_ParamDef", APIERR_BADPARS, "the list is not a handle of parameter records");
  nlohmann::json list = nlohmann::json::array();
  UnmappableValues values;
  values.Length("a", a);
  values.Length("b", b);
  for (GSSize i = 0; i < bytes / GSSize(sizeof(API_AddParType)); ++i) {
    Parameter parameter;
    std::string error;
    // Each parameter is written as JSON and read back at once, so one that could not be read again
    // is refused now and not later. The order matters: the second step needs the parameter that
    // the first one fills.
    if (!CheckedParameter((*addPars)[i], &parameter, &error) ||
        !ParameterFromJson(ParameterJson(parameter), &parameter, &error))
      return Refuse("ACAPI_LibPart_GetSect_ParamDef", APIERR_BADPARS, error);
    CheckParameterValues(parameter, &values);
    list.push_back(ParameterJson(parameter));
  }
  const std::string subject = "the parameters of \"" + TheLibPartWriter().part.name + "\"";
  // Values of all parameters are gathered in the loop and judged together, along with `a` and `b`.
  if (GSErrCode err = values.Refuse("ACAPI_LibPart_GetSect_ParamDef", subject); err != NoError) return err;
  const nlohmann::json section = {{"a", a}, {"b", b}, {"parameters", list}};
  *sectionHdl = TextHandle(section.dump());
  return *sectionHdl == nullptr ? APIERR_MEMFULL : NoError;
}

GSErrCode SetDetailsParamDef(API_Context, const API_LibPart* libPart, GSHandle paramHdl,
                             const API_LibPartDetails* details) {
  if (libPart == nullptr || details == nullptr) return APIERR_BADPARS;
  // A null handle also ends in the refusal below, as HandleJson answers it with a null value.
  nlohmann::json section = HandleJson(paramHdl);
  if (section.is_null())
    return Refuse("ACAPI_LibPart_SetDetails_ParamDef", APIERR_BADPARS, "not the data of a parameter section");
  section["details"] = {{"object", details->object}, {"fixSize", details->fixSize}, {"autoHotspot", details->autoHotspot}};
  const std::string text = section.dump();
  // The text now has another length, so the handle is resized before the copy. A second call
  // replaces the earlier details instead of adding to them.
  if (BMReallocHandle(paramHdl, GSSize(text.size()), 0, 0) == nullptr) return APIERR_MEMFULL;
  std::memcpy(*paramHdl, text.data(), text.size());
  return NoError;
}

GSErrCode AddSection(API_Context, const API_LibPartSection* section, GSConstHandle sectionHdl,
                     const GS::UniString* sectionStr) {
  std::string code;
  if (GSErrCode err = SectionMayBegin("ACAPI_LibPart_AddSection", section, &code); err != NoError) return err;
  LibPartWriter& writer = TheLibPartWriter();
  // Parameters are kept as parsed JSON, apart from the scripts. The entry with empty text marks
  // the section as written, so that SectionMayBegin refuses another one.
  if (code == "PARD") {
    nlohmann::json parameters = HandleJson(sectionHdl);
    if (parameters.is_null())
      return Refuse("ACAPI_LibPart_AddSection", APIERR_BADPARS, "not the data of a parameter section");
    writer.part.parameters = std::move(parameters);
    writer.part.scripts.emplace_back(code, "");
    return NoError;
  }
  // If both a handle and a string are given, the handle wins. Its size sets the length, so the
  // bytes need no terminator.
  if (sectionHdl != nullptr)
    writer.part.scripts.emplace_back(code, std::string(*sectionHdl, size_t(BMGetHandleSize(sectionHdl))));
  else if (sectionStr != nullptr)
    writer.part.scripts.emplace_back(code, sectionStr->ToUtf8());
  else
    return APIERR_BADPARS;
  return NoError;
}

GSErrCode SaveOpenPart(API_LibPart* libPart) {
  if (!TheLibPartWriter().partOpen) return Refuse("ACAPI_LibPart_Save", APIERR_GENERAL, "no part was created");
  // A section still open is closed with what was written into it.
  if (TheLibPartWriter().sectionOpen) EndSection(nullptr);
  // The index reaches the caller's record only when the part was stored.
  Int32 index = 0;
  std::string error;
  if (!StoreOpenPart(&index, &error)) return TheLibraries().Refuse("ACAPI_LibPart_Save", error, APIERR_GENERAL);
  libPart->index = index;
  return NoError;
}

// A save the host fails or throws in still closes the part: nothing of it is stored.
GSErrCode Save(API_Context, API_LibPart* libPart) {
  // A null argument returns before the fault plan is asked, so the part stays open and can still
  // be saved.
  if (libPart == nullptr) return APIERR_BADPARS;
  GSErrCode injected = NoError;
  // The planned fault is asked for before anything is stored. It can come as an exception or as an
  // error code; either way the open part is discarded first and the fault then passed on
  // unchanged.
  try {
    injected = TheFaults().Hit(ACAPI_LibPart_Save_Slot::name);
  } catch (...) {
    DiscardOpenPart();
    throw;
  }
  if (injected == NoError) return SaveOpenPart(libPart);
  DiscardOpenPart();
  return injected;
}

// The save checks its fault plan itself, so that a failed save closes the part as the host does.
struct SaveSlotRegistrar {
  SaveSlotRegistrar() {
    // The inner cast makes the compiler check Save against the slot's signature before the outer
    // one erases the type.
    RegisterSlot(ACAPI_LibPart_Save_Slot::name,
                 reinterpret_cast<void*>(static_cast<ACAPI_LibPart_Save_Slot::Fn*>(&Save)));
  }
};
// Its constructor does the registration during static initialisation, so nothing has to call it.
static SaveSlotRegistrar saveRegistrar;

}  // namespace

// Save is not in this list because the registrar above enters it.
SIM_SELECTOR(Environment, 'OWLP', ACAPI_OverwriteLibPart, Overwrite)
SIM_SLOT(ACAPI_LibPart_Create, Create)
SIM_SLOT(ACAPI_LibPart_NewSection, NewSection)
SIM_SLOT(ACAPI_LibPart_WriteSection, WriteSection)
SIM_SLOT(ACAPI_LibPart_EndSection, EndSection)
SIM_SLOT(ACAPI_LibPart_GetSect_ParamDef, GetSectParamDef)
SIM_SLOT(ACAPI_LibPart_SetDetails_ParamDef, SetDetailsParamDef)
SIM_SLOT(ACAPI_LibPart_AddSection, AddSection)

}  // namespace sim
