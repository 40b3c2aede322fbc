// Pictures of a library: a JPEG or PNG file in a folder of an active library, registered as a
// library part named by its file name.
#include <filesystem>
#include <fstream>

#include "ACAPI/LibraryParts.hpp"
#include "sim/Libraries.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

namespace fs = std::filesystem;

// The content decides, not the file extension. A file that cannot be opened gives no bytes and so
// is no picture.
bool IsPicture(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char start[8] = {};
  in.read(start, sizeof(start));
  // The string is cut to what was really read, so the zeros filling the buffer after a short file
  // are not compared.
  const std::string bytes(start, size_t(in.gcount()));
  // For JPEG the first three bytes are enough, while PNG needs its full eight-byte signature to
  // match.
  return bytes.rfind("\xFF\xD8\xFF", 0) == 0 || bytes == "\x89PNG\r\n\x1A\n";
}

// Checks run from the requested type to the file's place and then its content. On success the
// part's index, flags and name are written back into the caller's record.
GSErrCode Register(API_Context, API_LibPart* libPart) {
  if (libPart == nullptr || libPart->location == nullptr) return APIERR_BADPARS;
  Libraries& libraries = TheLibraries();
  // Normalised so that different spellings of a path, such as lib/x/../a.png and lib/a.png, give
  // the same text; the search for an earlier registration below compares that text.
  const fs::path file = fs::path(libPart->location->ToNativePath()).lexically_normal();
  if (libPart->typeID != APILib_PictID)
    return libraries.Refuse("ACAPI_LibPart_Register", file.string() + ": only pictures are registered from a file",
                            APIERR_NOTSUPPORTED);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || !libraries.IsInsideActive(file.string()))
    return libraries.Refuse("ACAPI_LibPart_Register", file.string() + ": not a file of an active library",
                            APIERR_BADPARS);
  if (!IsPicture(file))
    return libraries.Refuse("ACAPI_LibPart_Register", file.string() + ": not a JPEG or PNG picture", APIERR_BADPARS);
  const GS::UniString name(file.filename().string().c_str(), GS::CC_UTF8);
  // Zero stands for not registered yet. Registering the same file again finds the existing part
  // and returns its index instead of adding a second one.
  Int32 index = 0;
  for (const LibPart& part : TheLibraryParts().All()) {
    if (part.type == APILib_PictID && part.file == file.string()) index = part.index;
  }
  if (index == 0) {
    LibPart picture;
    picture.name = name;
    picture.type = APILib_PictID;
    picture.isPlaceable = false;
    picture.file = file.string();
    index = TheLibraryParts().Add(std::move(picture));
  }
  libPart->index = index;
  libPart->isPlaceable = false;
  libPart->isTemplate = false;
  // The copy stops at 255 units so that the terminating zero written below lands at index 255 at
  // the latest; a longer name is cut.
  const USize units = std::min<USize>(name.GetLength(), 255);
  std::copy(name.ToUStr(), name.ToUStr() + units, libPart->docu_UName);
  libPart->docu_UName[units] = 0;
  return NoError;
}

}  // namespace

SIM_SLOT(ACAPI_LibPart_Register, Register)

}  // namespace sim
