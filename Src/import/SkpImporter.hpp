// The surroundings model, imported by the host's own SketchUp import add-on.
#pragma once
#include "ACAPI/Elements.hpp"
#include "InputOutput/Location.hpp"

// The host's SketchUp import add-on and its import command.
constexpr UInt32 SketchUpImporterDeveloperId = 0x47732F64;
constexpr UInt32 SketchUpImporterLocalId = 0xB27B9755;
constexpr GSType SketchUpLoadCommand = API_FourCC("LOAD");

class SkpImporter {
public:
  explicit SkpImporter(const IO::Location& file) : skpFile(file) {}

  // 0 when the SketchUp importer took the model, else the first failing host result.
  int Import();
  // Gives the element the pen and layer in the undoable step "Change Surrounding elements";
  // APIERR_BADID for a null guid.
  int SetAttributes(API_Guid element, short pen, const API_AttributeIndex& layer);

  IO::Location skpFile;
  int libIndex = 0;  // what the importer hands back as "LibIndex"
  bool silent = true;
};

// The body of "Change Surrounding elements": the fields marked in `mask`, no memo.
GSErrCode ChangeSurroundingElement(API_Element& element, const API_Element& mask);
