/*
 * Keeps the model file names by category number and picks the vegetation model's second name when
 * the first is not on disk.
 */
#include "import/ImportObject.hpp"

#include "InputOutput/File.hpp"

const char* const ModelFileNames[7] = {"Terreng.3ds", "Bygning.3ds", "Veg.3ds",  "Gjerder.3ds",
                                       "Objekter.3ds", "Vann.3ds",   "Hekk.3ds"};
const char* const VegetationStandInName = "Vegetasjon.3ds";

IO::Location ModelFileToRead(const IO::Location& file) {
  IO::Name last;
  if (file.GetLastLocalName(&last) != NoError || !(last == IO::Name(ModelFileNames[VegetationCategory])))
    return file;
  // Any other status, such as a file that exists but cannot be opened, keeps the original name.
  if (IO::File(file, IO::File::Fail).GetStatus() != IO::FileNotFound) return file;
  IO::Location standIn = file;
  if (standIn.SetLastLocalName(IO::Name(VegetationStandInName)) != NoError) return file;
  return standIn;
}
