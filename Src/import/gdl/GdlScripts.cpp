// The generated part's 2D script (hotspots, texts and the plan projection), master script (sizes
// from the import's box) and parameter script (pens, fonts, text orientation, locked parameters).
#include "import/gdl/GdlObjectGenerator.hpp"
#include "import/gdl/ScriptLines.hpp"

namespace {

// Places five hotspots on the A by B rectangle, then draws the texts. nTrans counts the
// transformations pushed per text, add2 and one rot2, so that del nTrans removes both. In readable
// mode a text is turned by 180 when its total angle lies past gs_readable_angle, 90 degrees by
// default, and before that plus 180: at 120 it is flipped, at 30 it is not. In horizontal mode the
// factor is -1 for an unmirrored part, so a turn of 30 is cancelled by -30. With nElem2D at 0 the
// master script clears bShowText and the block is skipped.
const char* const TwoDHeadLines[] = {
    "",
    RuleLine,
    "! General Settings",
    RuleLine,
    "unID = 1",
    "",
    RuleLine,
    "! Hotspots",
    RuleLine,
    "hotspot2 0,\t\t0,\tunID \t: unID = unID + 1",
    "hotspot2 A,\t\t0,\tunID \t: unID = unID + 1",
    "hotspot2 A,\t\tB,\tunID \t: unID = unID + 1",
    "hotspot2 0,\t\tB,\tunID \t: unID = unID + 1",
    "hotspot2 A/2,\tB/2,unID \t: unID = unID + 1",
    "",
    RuleLine,
    "! Text",
    RuleLine,
    "if bShowText then",
    "\tpen textPen",
    "\tangleViewRot = 0",
    "\tqq = REQUEST (\"View_Rotangle\", \"\", angleViewRot)",
    "\tdefine style textstyle\tfontStyle, 10/GLOB_SCALE*fontSizeMM, 5, gs_text_style_bold + 2 * "
    "gs_text_style_italic + 4 * gs_text_style_underline + 128 * gs_text_style_strike",
    "\tstyle textstyle",
    "",
    "\tfor i = 1 to nElem2D",
    "\t\tadd2 stringCenterPos[i][1], stringCenterPos[i][2]",
    "\t\tnTrans = 1",
    "\t\ttotalRotate = (SYMB_ROTANGLE + angleViewRot + stringAngle[i]) MOD 360",
    "\t\tif typeTextRotation_m = 2 then\t\t\t\t! Readable",
    "\t\t\trot2 180 * (totalRotate > (gs_readable_angle + eps) & totalRotate < (gs_readable_angle + 180 + eps)) + "
    "stringAngle[i] \t! 1/0",
    "\t\t\tnTrans = nTrans + 1",
    "\t\telse",
    "\t\t\tif typeTextRotation_m = 1 then\t\t\t\t\t\t\t! Horizontal",
    "\t\t\t\ttotalRotate = (SYMB_ROTANGLE + angleViewRot) MOD 360",
    "\t\t\t\trot2 totalRotate * (SYMB_MIRRORED - not(SYMB_MIRRORED))\t! 1/-1",
    "\t\t\t\tnTrans = nTrans + 1",
    "\t\t\telse",
    "\t\t\t\trot2 totalRotate",
    "\t\t\t\tnTrans = nTrans + 1",
    "\t\t\tendif",
    "\t\tendif",
    "\t\ttext2 0, 0, string_2d[i]",
    "\t\tdel nTrans",
    "\tnext i",
    "endif",
    "",
    "",
    RuleLine,
    "! 2D Datas",
    RuleLine,
    "pen gs_cont_pen",
    "fill gs_fill_type",
    "",
};

// DEL 1 removes the ADD2 that Write2DScript puts just before these lines, so the projections are
// not shifted by it. pen and fill apply to what follows, so each PROJECT2 has to stay behind its
// own settings.
const char* const TwoDTailLines[] = {
    "DEL 1",
    "pen gs_cont_pen",
    "PROJECT2{3} 3, 270, 2 + 16 + 32 + 256 + 1024 + 2048, 8, 0",
    "pen gs_fill_pen",
    "fill gs_fill_type",
    "PROJECT2{3} 3, 270, 3 + 16 + 32 + 256, 4, gs_back_pen",
};

// The master script runs ahead of the part's other scripts, so they can use names set here. The
// order of stTextRot is fixed: the parameter script ties entry i to typeTextRotation_m = 3 - i, so
// entry 1 belongs to 2. nUiRows comes to int((260 - 115) / 26) = 5.
const char* const MasterTailLines[] = {
    "",
    RuleLine,
    "! Definitions",
    RuleLine,
    "BUTTON_UI_START\t= 1500",
    "BUTTON_UI_UP\t= 1501",
    "BUTTON_UI_DOWN\t= 1502",
    "BUTTON_UI_END\t= 1503",
    "",
    "uiStartY\t\t= 115",
    "uiEndY\t\t\t= 260",
    "uiLineHeight\t= 26",
    "nUiRows\t\t\t= int((uiEndY-uiStartY)/uiLineHeight)",
    "nDefaultList\t= 2",
    "",
    "if not(nElem2D) then bShowText = 0",
    "",
    RuleLine,
    "! Localization",
    RuleLine,
    "dim\tstTextRot[3]",
    // Formatted with an empty text.
    "\tstTextRot[1]\t= ``",
    "\tstTextRot[2]\t= ``",
    "\tstTextRot[3]\t= ``",
};

// The text parameters after "textPen", as hideparameter and lock list them.
const char* const TextParameterLines[] = {
    "\t\t\t\t\t\t\"iTextPen\",",           "\t\t\t\t\t\t\"fontStyle\",",
    "\t\t\t\t\t\t\"fontSizeMM\",",         "\t\t\t\t\t\t\"fontSizePoint\",",
    "\t\t\t\t\t\t\"typeTextRotation\",",   "\t\t\t\t\t\t\"typeTextRotation_m\",",
    "\t\t\t\t\t\t\"gs_text_style_bold\",", "\t\t\t\t\t\t\"gs_text_style_italic\",",
    "\t\t\t\t\t\t\"gs_text_style_underline\",", "\t\t\t\t\t\t\"gs_text_style_strike\",",
    "\t\t\t\t\t\t\"gs_readable_angle\"",
};

// Keeps paired parameters in step, led by the one the user just edited. An edited fontSizePoint of
// 10 sets fontSizeMM to 10 * 25.4 / 72, about 3.53; in other cases the millimetres lead. Sizes
// below EPS become 1. An edited typeTextRotation is looked up, a match at entry 2 giving 3 - 2 =
// 1; otherwise the number is clamped to 0 to 2 and the text follows it. The last line ends in a
// comma, which continues hideparameter into TextParameterLines.
const char* const ParameterHeadLines[] = {
    "lock \"A\", \"B\", \"ZZYZX\"",
    "parameters ac_bottomlevel = 0, ac_toplevel = ZZYZX",
    "",
    RuleLine,
    "! Text Style",
    RuleLine,
    "dim fontNames[]",
    "n = request(\"FONTNAMES_LIST\", \"\", fontNames)",
    "values \"fontStyle\" fontNames, custom",
    "",
    "Dot_in_mm = 25.4 / 72",
    "",
    "if GLOB_MODPAR_NAME = \"fontSizePoint\" then",
    "\tif fontSizePoint < EPS then",
    "\t\tfontSizePoint = 1",
    "\t\tparameters fontSizePoint = fontSizePoint",
    "\tendif",
    "\tfontSizeMM = fontSizePoint * Dot_in_mm",
    "\tparameters fontSizeMM = fontSizeMM",
    "else",
    "\tif fontSizeMM < EPS then",
    "\t\tfontSizeMM = 1",
    "\t\tparameters fontSizeMM = fontSizeMM",
    "\tendif",
    "\tfontSizePoint = fontSizeMM / Dot_in_mm",
    "\tparameters fontSizePoint = fontSizePoint",
    "endif",
    "",
    "values \"typeTextRotation\" stTextRot",
    "values \"typeTextRotation_m\" 2, 1, 0",
    "if GLOB_MODPAR_NAME = \"typeTextRotation\" then",
    "\ttypeTextRotation_m = 0",
    "\tfor i = 1 to vardim1(stTextRot)",
    "\t\tif typeTextRotation = stTextRot[i] then",
    "\t\t\ttypeTextRotation_m = 3 - i",
    "\t\t\ti = vardim1(stTextRot)",
    "\t\tendif",
    "\tnext i",
    "\tparameters typeTextRotation_m = typeTextRotation_m",
    "else",
    "\ttypeTextRotation_m = max(min(typeTextRotation_m,2),0)",
    "\tparameters typeTextRotation = stTextRot[3-typeTextRotation_m]",
    "endif",
    "",
    "!if GLOB_CONTEXT = 1 | GLOB_CONTEXT = 5 then",
    "\tif not(nElem2D) then",
    "\t\thideparameter\t\"bShowText\"",
    "\t\tlock\t\t\t\"bShowText\"",
    "\tendif",
    "",
    "\tif not(bShowText) then",
    "\t\thideparameter\t\"textPen\",",
};

// Another statement left open by its comma: TextParameterLines has to be written a second time
// right after it.
const char* const ParameterTextLockLines[] = {
    "",
    "\t\tlock\t\t\t\"textPen\",",
};

// Begins with the else of the bShowText test opened in ParameterHeadLines. Each colour is held as
// a pen and as an integer; GLOB_MODPAR_NAME tells whether the integer was edited. If so, it is
// clamped and copied to the pen, so 300 in iContPen sets both to 255; if not, the pen is raised to
// its minimum and copied to the integer. The minimum is 1, but -1 for the background pen. Lines
// starting with ! are GDL comments, so the blocks between them run in any context.
const char* const ParameterPenLines2D[] = {
    "",
    "\telse",
    "",
    "\t\tif GLOB_MODPAR_NAME = \"iTextPen\" then",
    "\t\t\tiTextPen \t= min(max(iTextPen, 1), 255)",
    "\t\t\ttextPen\t\t= iTextPen",
    "\t\t\tparameters iTextPen = iTextPen, textPen = textPen",
    "\t\telse",
    "\t\t\ttextPen\t\t= max(textPen, 1)",
    "\t\t\tiTextPen\t= textPen",
    "\t\t\tparameters iTextPen = iTextPen, textPen = textPen",
    "\t\tendif",
    "",
    "\tendif",
    "!endif",
    "",
    "",
    RuleLine,
    "! 2D Representation",
    RuleLine,
    "!if GLOB_CONTEXT = 1 | GLOB_CONTEXT = 5 then",
    "\t! -------Contour--------------------",
    "\tif GLOB_MODPAR_NAME = \"iContPen\" then",
    "\t\tiContPen\t= min(max(iContPen, 1), 255)",
    "\t\tgs_cont_pen\t= iContPen",
    "\t\tparameters iContPen = iContPen, gs_cont_pen = gs_cont_pen",
    "\telse",
    "\t\tgs_cont_pen\t= max(gs_cont_pen, 1)",
    "\t\tiContPen\t= gs_cont_pen",
    "\t\tparameters iContPen = iContPen, gs_cont_pen = gs_cont_pen",
    "\tendif",
    "",
    "\t! -------Fill Pen--------------------",
    "\tif GLOB_MODPAR_NAME = \"iFillPen\" then",
    "\t\tiFillPen\t= min(max(iFillPen, 1), 255)",
    "\t\tgs_fill_pen\t= iFillPen",
    "\t\tparameters iFillPen = iFillPen, gs_fill_pen = gs_fill_pen",
    "\telse",
    "\t\tgs_fill_pen\t= max(gs_fill_pen, 1)",
    "\t\tiFillPen\t= gs_fill_pen",
    "\t\tparameters iFillPen = iFillPen, gs_fill_pen = gs_fill_pen",
    "\tendif",
    "",
    "\t! -------Fill Back Pen--------------------",
    "\tif GLOB_MODPAR_NAME = \"iBackPen\" then",
    "\t\tiBackPen\t= min(max(iBackPen, -1), 255)",
    "\t\tgs_back_pen\t= iBackPen",
    "\t\tparameters iBackPen = iBackPen, gs_back_pen = gs_back_pen",
    "\telse",
    "\t\tgs_back_pen\t= max(gs_back_pen, -1)",
    "\t\tiBackPen\t= gs_back_pen",
    "\t\tparameters iBackPen = iBackPen, gs_back_pen = gs_back_pen",
    "\tendif",
    "!endif",
    "",
    "",
    RuleLine,
    "! 3D Representation",
    RuleLine,
    "! if GLOB_CONTEXT = 1 | GLOB_CONTEXT = 5 then",
};

// bLockMat needs a value on both paths, as ParameterMaterialLines tests it later: 0 while 3D is
// shown, 1 when bShow3D is off. pen3D and iPen3D follow the same rule as the 2D pens.
const char* const ParameterPenLines[] = {
    "",
    "\tbLockMat = 0",
    "\tif not(bShow3D) then",
    "\t\thideparameter\t\"pen3D\", \"iPen3D\", \"gs_shadow\", \"bUseInternalMaterial\", \"mat\", \"nMat\"",
    "\t\tlock\t\t\t\"pen3D\", \"iPen3D\", \"gs_shadow\", \"bUseInternalMaterial\", \"mat\", \"nMat\"",
    "\t\tbLockMat = 1",
    "\tendif",
    "",
    "\tif GLOB_MODPAR_NAME = \"iPen3D\" then",
    "\t\tiPen3D \t= min(max(iPen3D, 1), 255)",
    "\t\tpen3D\t= iPen3D",
    "\t\tparameters iPen3D = iPen3D, pen3D = pen3D",
    "\telse",
    "\t\tpen3D\t= max(pen3D, 1)",
    "\t\tiPen3D\t= pen3D",
    "\t\tparameters iPen3D = iPen3D, pen3D = pen3D",
    "\tendif",
};

// Only when the part has materials.
const char* const ParameterMaterialLines[] = {
    "",
    "\tif bLockMat | bUseInternalMaterial then",
    "\t\tfor i = 1 to vardim1(matNames)",
    "\t\t\thideparameter\tmatNames[i]",
    "\t\t\tlock\t\t\tmatNames[i]",
    "\t\tnext i",
    "\tendif",
};

// Apart from blank lines and RuleLine, each line here starts with !, so GDL reads it as a comment
// and the block sets nothing.
const char* const ParameterTailLines[] = {
    "!endif",
    "",
    "",
    RuleLine,
    "! UI",
    RuleLine,
    "!values \"gs_ui_current_page\" 1, 2, 3",
    "",
    "!if not(bUseInternalMaterial) then",
    "!\tif GLOB_UI_BUTTON_ID = BUTTON_UI_START\tthen uiScrollIdx = 1",
    "!\tif GLOB_UI_BUTTON_ID = BUTTON_UI_UP\t\tthen uiScrollIdx = max (uiScrollIdx-1, 1)",
    "!\tif GLOB_UI_BUTTON_ID = BUTTON_UI_DOWN\tthen uiScrollIdx = min (uiScrollIdx+1, nMat-(nUiRows-1))",
    "!\tif GLOB_UI_BUTTON_ID = BUTTON_UI_END\tthen uiScrollIdx = nMat-(nUiRows-1)",
    "!endif",
    "",
    "!uiScrollIdx = max(1, uiScrollIdx)",
    "!parameters uiScrollIdx = uiScrollIdx",
    "",
    "!for i = 1 to vardim1(nOfmlListData)",
    "!\tput i",
    "!next i",
    "!if nsp > 0 then values \"item\" get (nsp)",
};

}  // namespace

int GdlObjectGenerator::Write2DScript(const BoundingBox3D& box) {
  if (int err = OpenSection("2DSC"); err != 0) return err;
  for (const char* line : TwoDHeadLines) section.Line(line);
  // Moves the box's lower corner to the origin, where the hotspots start: with minX at 100 the
  // shift is -100, and a point at 100 lands on 0.
  section.Text("ADD2 ").Fixed(-box.minX).Text(", ").Fixed(-box.minY).EndLine();
  for (const char* line : TwoDTailLines) section.Line(line);
  return CloseSection("2DSC");
}

int GdlObjectGenerator::WriteMasterScript(const BoundingBox3D& box) {
  if (int err = OpenSection("1DSC"); err != 0) return err;
  // Set in the master script because the 2D and parameter scripts compare against it; GDL ignores
  // case, so eps there is the same name.
  section.Line("EPS = 0.0001");
  // The three sizes are set again on each run of the script, so an edit would not last; the
  // parameter script locks A, B and ZZYZX.
  section.Text("A = ").Fixed(box.maxX - box.minX).EndLine();
  section.Text("B = ").Fixed(box.maxY - box.minY).EndLine();
  section.Text("ZZYZX = ").Fixed(box.maxZ - box.minZ).EndLine();
  for (const char* line : MasterTailLines) section.Line(line);
  return CloseSection("1DSC");
}

// Joins the fragments into one script, so their order is part of its syntax: if, else and endif,
// as well as statements continued by a comma, span fragment borders.
int GdlObjectGenerator::WriteParameterScript(int materialCount) {
  if (int err = OpenSection("VLSC"); err != 0) return err;
  for (const char* line : ParameterHeadLines) section.Line(line);
  for (const char* line : TextParameterLines) section.Line(line);
  for (const char* line : ParameterTextLockLines) section.Line(line);
  for (const char* line : TextParameterLines) section.Line(line);
  for (const char* line : ParameterPenLines2D) section.Line(line);
  if (materialCount > 0) {
    section.Text("dim matNames[").Int(materialCount).Text("]").EndLine();
    // Entry n holds the name BuildParameters gave that material's record; for 2 materials,
    // matNames[1] is mat_1 and matNames[2] is mat_2.
    for (int n = 1; n <= materialCount; ++n)
      section.Text("\tmatNames[").Int(n).Text("]\t\t= \"mat_").Int(n).Text("\"").EndLine();
  }
  for (const char* line : ParameterPenLines) section.Line(line);
  // Without materials matNames is not declared, so the loop over it must be left out as well.
  if (materialCount > 0) {
    for (const char* line : ParameterMaterialLines) section.Line(line);
  }
  for (const char* line : ParameterTailLines) section.Line(line);
  return CloseSection("VLSC");
}
