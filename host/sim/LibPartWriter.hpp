// The library part the add-on is writing: opened by ACAPI_LibPart_Create, filled section by
// section, stored by ACAPI_LibPart_Save as a part folder of the stand-in's library format.
#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "ACAPI/LibraryParts.hpp"

namespace sim {

struct PartInWriting {
  std::string name;      // UTF-8
  std::string folder;    // the part's own folder: the location given and the name
  std::string library;   // the active library the folder lies in
  API_LibTypeID type = APILib_ObjectID;
  bool isPlaceable = false;
  bool isTemplate = false;
  std::string parentId;
  std::string ownId;
  std::vector<std::pair<std::string, std::string>> scripts;  // section code and text, in writing order (the parameter section's text is `parameters`)
  nlohmann::json parameters;  // the parameter section's data, null until it is added
};

struct LibPartWriter {
  bool overwrite = false;  // 'OWLP'
  bool partOpen = false;
  PartInWriting part;
  bool sectionOpen = false;
  std::string sectionCode;
  std::string sectionText;
  int partsCreated = 0;  // numbers the parts' own ids
};
LibPartWriter& TheLibPartWriter();

// The file a section is kept in ("3DSC.gdl", "PARD.json"), empty for a code the host does not know.
std::string SectionFileName(const std::string& code);
// Stores the open part in its folder and registers it (replacing the part kept there) and closes
// it; false with a reason when the folder cannot be written (the part is closed all the same).
bool StoreOpenPart(Int32* index, std::string* error);
// Closes the open part without storing it.
void DiscardOpenPart();

}  // namespace sim
