// One terrain mesh run: the drawing and the models read, the mesh data built, the mesh created.
#include <memory>
#include <optional>
#include <utility>

#include "ACAPI/APIErrors.hpp"
#include "import/terrain/TerrainMeshGenerator.hpp"
#include "readers/DxfMapValues.hpp"
#include "readers/FileBuffer.hpp"
#include "readers/Load3ds.hpp"
#include "shell/FreedMemory.hpp"
#include "shell/Report.hpp"

namespace {

// The location when it can name a file here, else an empty one.
IO::Location Usable(const IO::Location& location) {
  // A location the file system cannot name counts as missing, so such a road or water file is
  // skipped without a report, while the terrain's still goes to Read3ds.
  return !location.IsEmpty() && location.IsLegalInNativeFileSystem() ? location : IO::Location();
}

}  // namespace

int TerrainMeshGenerator::Read3ds(Model3ds& model, const IO::Location& location) const {
  FileBytes bytes;
  if (int err = ReadFileToBuffer(bytes, location); err != 0) {
    ReportMessage("Error: 3DS File (%s) not found!", ReportPath(location).c_str());
    return err;
  }
  if (!Load3ds(model, bytes)) ReportMessage("Error while parsing 3DS File (%s)!", ReportPath(location).c_str());
  return 0;
}

int TerrainMeshGenerator::ReadDxf(SimpleDxf::Reader& reader, const IO::Location& location, BytesPrint* print) const {
  FileBytes bytes;
  if (int err = ReadFileToBuffer(bytes, location); err != 0) {
    ReportMessage("Error: DXF File (%s) not found!", ReportPath(location).c_str());
    return err;
  }
  // The print has to be taken here, before the bytes are moved into the reader.
  if (print != nullptr) *print = PrintOf(bytes);
  if (!reader.Read(std::move(bytes))) ReportMessage("Error while parsing DXF File (%s)!", ReportPath(location).c_str());
  ReportEntitiesOffMap(location, reader.offMapEntities, "the terrain");
  return 0;
}

int TerrainMeshGenerator::ReadAndBuildMeshData(TerrainMeshData& data, SimpleDxf::Reader& reader,
                                               std::optional<BytesPrint>& drawingRead) const {
  // The drawing is read before the area polygon and the models are looked at. Once drawingRead is
  // set, Generate can pass the drawing on even when one of those ends the run.
  if (params.useDxf && !params.dxfFile.IsEmpty()) {
    BytesPrint print;
    if (int err = ReadDxf(reader, params.dxfFile, &print); err != 0) return err;
    drawingRead = print;
  }
  const IO::Location terrainFile = Usable(params.terrain3ds), roadFile = Usable(params.road3ds),
                     waterFile = Usable(params.water3ds);
  if (params.areaPolygon.GetSize() < 3) {
    ReportMessage("Could not open building area file, or area file is corrupted, terrain cannot be generated.");
    return APIERR_BADPARS;
  }
  MakeBoundary(data);
  // The models live only as long as this call. The stages copy placed coordinates into data, so
  // nothing there depends on them afterwards.
  Model3ds terrain, road, water;
  if (int err = Read3ds(terrain, terrainFile); err != 0) return err;
  if (!roadFile.IsEmpty()) {
    if (int err = Read3ds(road, roadFile); err != 0) return err;
  }
  if (!waterFile.IsEmpty()) {
    if (int err = Read3ds(water, waterFile); err != 0) return err;
  }
  // A model without a file goes in as null and its stages are left out. The reader goes in even
  // after a failed parse, for which ReadDxf also returns 0.
  return BuildMeshData(data, terrain, roadFile.IsEmpty() ? nullptr : &road, waterFile.IsEmpty() ? nullptr : &water,
                       params.useDxf ? &reader : nullptr);
}

int TerrainMeshGenerator::Generate() {
  TerrainMeshData data;
  // Held by pointer so that the drawing can change owner when it goes to keptDrawing.
  auto drawing = std::make_unique<SimpleDxf::Reader>();
  std::optional<BytesPrint> drawingRead;
  const int err = ReadAndBuildMeshData(data, *drawing, drawingRead);
  // Whatever the run's end, a drawing read goes on to the base map that reads it next.
  if (drawingRead.has_value() && params.keptDrawing != nullptr)
    params.keptDrawing->Keep(params.dxfFile, *drawingRead, std::move(drawing));
  // Frees a drawing that was not handed on, so that it does not take up memory while the mesh is
  // created.
  drawing.reset();
  if (err != 0) return err;
  OS::ReturnFreedMemory();  // the drawing and the models
  // The heights in data are already relative to minZ, so minZ goes along for CreateMesh to set the
  // mesh's level.
  return CreateMesh(data.boundary, std::move(data.levelPoints), std::move(data.breaklines), data.minZ);
}
