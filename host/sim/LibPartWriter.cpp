/*
 * Turns the part held in the one shared writer into a folder on disk and a registered library
 * part. The writer is filled first; storing then moves the part out, closes the writer, builds the
 * parameter data, writes the scripts and finally PARD.json, and registers the part once all files
 * are written. Discarding empties the open part and section but keeps the overwrite flag and the
 * parts count, which only the host's reset clears.
 */
#include "sim/LibPartWriter.hpp"

#include <filesystem>
#include <fstream>

#include "sim/GdlChecker.hpp"
#include "sim/Host.hpp"
#include "sim/LibraryParts.hpp"

namespace sim {
namespace {

namespace fs = std::filesystem;

bool WriteWhole(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing first brings out errors still held back by the buffer; a file that never opened also
  // ends up false here.
  return bool(out.flush());
}

}  // namespace

LibPartWriter& TheLibPartWriter() {
  static LibPartWriter writer;
  return writer;
}

std::string SectionFileName(const std::string& code) {
  for (const char* script : {"1DSC", "2DSC", "3DSC", "VLSC"}) {
    if (code == script) return code + ".gdl";
  }
  return code == "PARD" ? "PARD.json" : "";
}

bool StoreOpenPart(Int32* index, std::string* error) {
  LibPartWriter& writer = TheLibPartWriter();
  // Moved out before the discard, which would wipe it. From here on the writer is closed,
  // whichever return is taken.
  PartInWriting part = std::move(writer.part);
  DiscardOpenPart();

  LibPart stored;
  stored.name = GS::UniString(part.name.c_str(), GS::CC_UTF8);
  stored.type = part.type;
  stored.isPlaceable = part.isPlaceable;
  stored.isTemplate = part.isTemplate;
  stored.library = part.library;
  stored.folder = part.folder;
  nlohmann::json pard = {{"type", int(part.type)},    {"placeable", part.isPlaceable}, {"template", part.isTemplate},
                         {"parent", part.parentId},   {"own", part.ownId},             {"a", 1.0},
                         {"b", 1.0},                  {"parameters", nlohmann::json::array()}};
  // Without a parameter section the defaults above stand: a and b of 1.0 and an empty list.
  // "details" is stored only when given.
  if (!part.parameters.is_null()) {
    for (const char* key : {"a", "b", "parameters", "details"}) {
      if (part.parameters.contains(key)) pard[key] = part.parameters[key];
    }
  }
  stored.a = pard["a"];
  stored.b = pard["b"];
  stored.params.reserve(pard["parameters"].size());
  for (const auto& entry : pard["parameters"]) {
    Parameter parameter;
    // Parameters are converted before the folder is touched, so a bad entry leaves an earlier
    // part's files as they were.
    if (!ParameterFromJson(entry, &parameter, error)) return false;
    stored.params.push_back(std::move(parameter));
  }

  // The part replaces whatever an earlier part of that name left in its folder.
  std::error_code ec;
  fs::remove_all(part.folder, ec);
  fs::create_directories(part.folder, ec);
  if (ec) {
    *error = part.folder + ": " + ec.message();
    return false;
  }
  for (const auto& [code, text] : part.scripts) {
    stored.sections.push_back(SectionFileName(code));
    if (code == "PARD") continue;  // written last, whole
    CheckPartScript(part.name, code, text);
    if (!WriteWhole(fs::path(part.folder) / stored.sections.back(), text)) {
      *error = part.folder + ": cannot write " + stored.sections.back();
      return false;
    }
  }
  // The library reader knows a part folder by this file, so a folder whose scripts failed halfway
  // is not taken for a part.
  if (!WriteWhole(fs::path(part.folder) / "PARD.json", pard.dump(2) + "\n")) {
    *error = part.folder + ": cannot write PARD.json";
    return false;
  }
  *index = TheLibraryParts().Put(std::move(stored));
  return true;
}

void DiscardOpenPart() {
  LibPartWriter& writer = TheLibPartWriter();
  writer.part = PartInWriting{};
  writer.partOpen = false;
  writer.sectionOpen = false;
  writer.sectionCode.clear();
  writer.sectionText.clear();
}

static ResetHook clearLibPartWriter([] { TheLibPartWriter() = LibPartWriter{}; });

}  // namespace sim
