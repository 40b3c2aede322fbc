// Writes one generated library part from a category's 3DS model: the 3D script with the mesh,
// its materials and textures, the parameter list, and the 2D, master and parameter scripts.
#pragma once
#include <optional>

#include "ACAPI/LibraryParts.hpp"
#include "import/PlacementPreparation.hpp"
#include "import/gdl/GdlMeshConverter.hpp"
#include "import/gdl/ParameterList.hpp"
#include "import/gdl/SectionWriter.hpp"

class GdlObjectGenerator {
public:
  GdlObjectGenerator(const IO::Location& source3ds, short contPen, short fillPen, short backPen, short fillType,
                     short material, bool slab, double slabThickness);

  // On entry the record holds the part's name. The model is converted and the parameter list
  // built before the part is created, so a model that cannot be used creates nothing. 0: the
  // record is the created part's (library index set, location empty). Otherwise the record is
  // left as it came: 2 when the folder was not found, the part not created or the parameter
  // list not allocated; the converter's code; or the host's code of the first section that
  // could not be written or of the save. Every failure is reported.
  int CreateLibPart(API_LibPart& part, const BoundingBox3D& box);

  // The sections of the created part, each 0 or the host's code; they write from the converted model.
  int Write3DScript(int& materialCount);
  int WriteParameters(API_LibPart& part, const ParameterList& list, const BoundingBox3D& box);
  int Write2DScript(const BoundingBox3D& box);
  int WriteMasterScript(const BoundingBox3D& box);
  int WriteParameterScript(int materialCount);

  // The 34 + materialCount records of the part's parameter list; 2 when a handle cannot be had.
  int BuildParameters(int materialCount, int elements2D, const BoundingBox3D& box, ParameterList& list);

  // One line into the open section.
  void WriteLine(const char* line);

  static void SetScalarParam(API_AddParType& out, int type, short flags, const char* name, const char* description,
                             double value, const char* text);
  // The record gets a copy of `data`; the copy's result (APIERR_MEMFULL when it cannot be had).
  static GSErrCode SetArrayParam(API_AddParType& out, int type, short flags, const char* name,
                                 const char* description, int rows, int columns, GSConstHandle data);

private:
  // Open and close `section`, reporting a refusal with the section's code.
  int OpenSection(const char (&code)[5]);
  int CloseSection(const char* code);
  int WriteSections(API_LibPart& record, const ParameterList& list, const BoundingBox3D& box, int materialCount);
  void WriteMaterials(const Model3ds& model);
  void WriteEntry(const kimro::GdlMeshMaterialData& entry);
  void WriteBody(const kimro::GdlMeshMaterialData& entry);
  void WriteSlab(const kimro::GdlMeshMaterialData& entry);

  IO::Location source3ds;
  short contPen;
  short fillPen;
  short backPen;
  short fillType;
  short material;
  bool slab;
  double slabThickness;
  std::optional<GdlMeshConverter> converter;
  SectionWriter section;
};
