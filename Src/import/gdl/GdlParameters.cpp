// The generated part's parameter list: 34 fixed records and one material per model material,
// described by the add-on's string list, then handed to the host as the part's parameter section.
#include <cstdio>

#include "import/gdl/GdlObjectGenerator.hpp"
#include "shell/ResourceStrings.hpp"
#include "shell/Report.hpp"

namespace {

// Item n describes parameter record n, so a record inserted in BuildParameters shifts the items
// needed after it.
constexpr Int16 DescriptionList = 32538;
constexpr Int16 TextRotationList = 32537;
constexpr int FixedRecords = 34;
constexpr short Fixed = 0;     // ZZYZX and the titles
constexpr short Edited = 1;    // the user edits it
// Set on values that the scripts use or keep in step with an edited parameter, such as iContPen
// beside gs_cont_pen.
constexpr short Internal = 129;

// An item of a string list as a text of its own; empty, and `missing` set, when it cannot be read.
std::string ListItem(Int16 list, Int16 item, bool& missing) {
  char* buffer = GetResString(list, item);
  missing = missing || buffer == nullptr;
  std::string text = buffer != nullptr ? buffer : "";
  BMKillPtr(&buffer);
  return text;
}

struct ScalarRecord {
  const char* name;
  int type;
  short flags;
};

}  // namespace

// Fills the list strictly by position: `at` counts from 0 and picks both the record and, as at +
// 1, its description. Scalars take 0 to 21, arrays 22 to 24, scalars again 25 to 33, and materials
// follow from 34; 3 materials give 37 records. A return of 2 can leave the list partly filled.
int GdlObjectGenerator::BuildParameters(int materialCount, int elements2D, const BoundingBox3D& box,
                                        ParameterList& list) {
  if (!list.Allocate(FixedRecords + materialCount)) return 2;
  // Without elements the arrays still have one row, so the block sizes below do not become zero;
  // nElem2D keeps the real count.
  const int rows = elements2D > 0 ? elements2D : 1;
  const double halfPi = 1.5707963267948966;
  bool missing = false;
  // Kept in a named string because the table below holds its c_str() pointer until the scalars are
  // written.
  const std::string readable = ListItem(TextRotationList, 1, missing);
  // Records 1 to 22 and 26 to 34 are scalars; the three arrays come between.
  const struct {
    ScalarRecord record;
    // Integers, pens and booleans travel as double too. The font sizes agree under the parameter
    // script's factor: 12 / (25.4 / 72) is about 34.02.
    double value;
    const char* text;
  } scalars[] = {
      {{"ZZYZX", APIParT_Length, Fixed}, box.maxZ - box.minZ, ""},
      {{"gs_2D_representation", APIParT_Title, Fixed}, 0, ""},
      {{"gs_cont_pen", APIParT_PenCol, Edited}, double(contPen), ""},
      {{"iContPen", APIParT_Integer, Internal}, double(contPen), ""},
      {{"gs_fill_type", APIParT_FillPat, Edited}, double(fillType), ""},
      {{"gs_fill_pen", APIParT_PenCol, Edited}, double(fillPen), ""},
      {{"iFillPen", APIParT_Integer, Internal}, double(fillPen), ""},
      {{"gs_back_pen", APIParT_PenCol, Edited}, double(backPen), ""},
      {{"iBackPen", APIParT_Integer, Internal}, double(backPen), ""},
      {{"bShowText", APIParT_Boolean, Edited}, 1, ""},
      {{"textPen", APIParT_PenCol, Edited}, 1, ""},
      {{"iTextPen", APIParT_Integer, Internal}, 1, ""},
      {{"fontStyle", APIParT_CString, Edited}, 0, "Arial"},
      {{"fontSizeMM", APIParT_RealNum, Edited}, 12, ""},
      {{"fontSizePoint", APIParT_RealNum, Edited}, 34.02, ""},
      {{"gs_text_style_bold", APIParT_Boolean, Edited}, 0, ""},
      {{"gs_text_style_italic", APIParT_Boolean, Edited}, 0, ""},
      {{"gs_text_style_underline", APIParT_Boolean, Edited}, 0, ""},
      {{"gs_text_style_strike", APIParT_Boolean, Edited}, 0, ""},
      {{"typeTextRotation", APIParT_CString, Edited}, 0, readable.c_str()},
      {{"typeTextRotation_m", APIParT_Integer, Internal}, 2, ""},
      {{"gs_readable_angle", APIParT_Angle, Internal}, halfPi, ""},
      {{"nElem2D", APIParT_Integer, Internal}, double(elements2D), ""},
      {{"gs_3D_representation", APIParT_Title, Fixed}, 0, ""},
      {{"bShow3D", APIParT_Boolean, Edited}, 1, ""},
      {{"gs_shadow", APIParT_Boolean, Edited}, 1, ""},
      {{"pen3D", APIParT_PenCol, Edited}, double(contPen), ""},
      {{"iPen3D", APIParT_Integer, Internal}, double(contPen), ""},
      {{"mat", APIParT_Title, Fixed}, 0, ""},
      {{"nMat", APIParT_Integer, Internal}, double(materialCount), ""},
      {{"bUseInternalMaterial", APIParT_Boolean, Edited}, 0, ""},
  };
  int at = 0;
  auto scalar = [&](const auto& s) {
    SetScalarParam(list[at], s.record.type, s.record.flags, s.record.name,
                   ListItem(DescriptionList, Int16(at + 1), missing).c_str(), s.value, s.text);
    ++at;
  };
  // 22 and 31 are the split and the length of `scalars`; a new row has to move them, the array
  // positions and FixedRecords together.
  for (int k = 0; k < 22; ++k) scalar(scalars[k]);

  // The 2D texts: rows empty strings, their centres and their angles, all zero.
  const struct {
    ScalarRecord record;
    int columns;
    // Rows times columns times element size: one row of stringCenterPos takes 1 * 2 * 8 = 16
    // bytes.
    GSSize bytes;
  } arrays[] = {
      {{"string_2d", APIParT_CString, Internal}, 1, GSSize(rows) * GSSize(sizeof(GS::uchar_t))},
      {{"stringCenterPos", APIParT_Length, Internal}, 2, GSSize(rows) * 2 * GSSize(sizeof(double))},
      {{"stringAngle", APIParT_Angle, Internal}, 1, GSSize(rows) * GSSize(sizeof(double))},
  };
  for (const auto& a : arrays) {
    // ALLCLEAR zeroes the block. SetArrayParam copies it, so it is needed no longer than this
    // pass.
    HandleHolder data(BMAllocateHandle(a.bytes, ALLCLEAR, 0));
    if (data.Get() == nullptr) return 2;
    const std::string description = ListItem(DescriptionList, Int16(at + 1), missing);
    if (SetArrayParam(list[at], a.record.type, a.record.flags, a.record.name, description.c_str(), rows, a.columns,
                      data.Get()) != NoError)
      return 2;
    ++at;
  }
  for (int k = 22; k < 31; ++k) scalar(scalars[k]);

  for (int number = 1; number <= materialCount; ++number) {
    char name[32];
    char description[32];
    // These names must match the ones WriteParameterScript puts into matNames. Ten digits still
    // fit: "Material " with them and the terminator takes 20 of the 32 characters.
    std::snprintf(name, sizeof(name), "mat_%d", number);
    std::snprintf(description, sizeof(description), "Material %d", number);
    SetScalarParam(list[at++], APIParT_Mater, Edited, name, description, double(material), "");
  }
  // An unreadable text costs a description, not the part: one message covers the whole list and
  // the result stays 0.
  if (missing) ReportMessage("Some texts of the generated library part's parameters could not be read");
  return 0;
}

// Runs a chain of host calls, each tried if the ones before it succeeded, and reports the first
// error once. The box's x and y sizes are handed over here, while its height is already in the
// list as ZZYZX.
int GdlObjectGenerator::WriteParameters(API_LibPart& part, const ParameterList& list, const BoundingBox3D& box) {
  HandleHolder sectionData;
  GSErrCode err = ACAPI_LibPart_GetSect_ParamDef(&part, list.Handle(), box.maxX - box.minX, box.maxY - box.minY,
                                                 nullptr, &sectionData.Get(), nullptr);
  if (err == NoError) {
    API_LibPartDetails details;
    BNZeroMemory(&details, sizeof(details));
    details.object = true;
    details.autoHotspot = true;
    err = ACAPI_LibPart_SetDetails_ParamDef(&part, sectionData.Get(), &details);
  }
  if (err == NoError) {
    API_LibPartSection header;
    BNZeroMemory(&header, sizeof(header));
    header.sectType = API_FourCC("PARD");
    err = ACAPI_LibPart_AddSection(&header, sectionData.Get(), nullptr);
  }
  if (err != NoError) ReportMessage("Error writing libpart section PARD: %d", err);
  return err;
}
