// Writes the fuzzer's seed drawings into the folder given: one case of each structure the reader knows.
#include <cstdio>
#include <string>

#include "SeedFile.hpp"
#include "dxfwriter/DxfWriter.hpp"

using dxfwriter::DxfWriter;

namespace {

// The code page matters to the seeds that call this: layer names and texts carry single bytes
// above 0x7F, such as F8 for ø, which are not valid UTF-8.
void Header(DxfWriter& w, const char* version) {
  w.Section("HEADER").Pair(9, "$ACADVER").Pair(1, version).Pair(9, "$DWGCODEPAGE").Pair(3, "ANSI_1252");
  w.Pair(9, "$EXTMIN").Point(10, 0, 0, 0).Pair(9, "$EXTMAX").Point(10, 100, 50, 3).EndSection();
}

// The line type comes before the layer that names it. Its pattern agrees with itself: two
// elements, a dash of 0.5 and a gap of 0.25, make the stated length of 0.75.
void Tables(DxfWriter& w) {
  w.Section("TABLES").Pair(0, "TABLE").Pair(2, "LTYPE").Int(70, 1).Pair(0, "LTYPE").Pair(2, "DASHED");
  w.Pair(3, "__ __").Int(72, 65).Int(73, 2).Real(40, 0.75).Real(49, 0.5).Real(49, -0.25).Pair(0, "ENDTAB");
  w.Pair(0, "TABLE").Pair(2, "LAYER").Int(70, 2).Pair(0, "LAYER").Pair(2, "H\xF8ydekurve").Int(62, 3);
  w.Pair(6, "DASHED").Pair(0, "LAYER").Pair(2, "Veg").Int(70, 0).Pair(0, "ENDTAB");
  w.Pair(0, "TABLE").Pair(2, "STYLE").Pair(0, "STYLE").Pair(2, "Standard").Real(40, 2.5).Pair(3, "txt");
  w.Pair(0, "ENDTAB").Pair(0, "TABLE").Pair(2, "APPID").Pair(0, "APPID").Pair(2, "ACAD").Pair(0, "ENDTAB");
  w.Pair(0, "TABLE").Pair(2, "VPORT").Pair(0, "VPORT").Pair(2, "*Active").Pair(0, "ENDTAB").EndSection();
}

// Opens and closes no section, so the same entities can go inside a block or straight into
// ENTITIES. The arc and the point carry no layer pair, which leaves the reader to its default.
void Entities(DxfWriter& w, const char* layer) {
  w.Pair(0, "LINE").Pair(8, layer).Point(10, 0, 0, 0).Point(11, 5, 5, 0.00002);
  w.Pair(0, "CIRCLE").Pair(8, layer).Point(10, 1, 1, 0).Real(40, 2).Point(210, 0, 0, 1);
  w.Pair(0, "ARC").Point(10, 1, 1, 0).Real(40, 2).Real(50, 10).Real(51, 200);
  w.Pair(0, "POINT").Point(10, 3, 3, 3).Real(39, 1);
  w.Pair(0, "TEXT").Pair(8, layer).Point(10, 2, 2, 0).Pair(1, "Tekst \xE6\xF8\xE5");
  // The stated count of 3 is met by three 10/20 pairs; the bulge and widths follow the first, so
  // they belong to that vertex alone.
  w.Pair(0, "LWPOLYLINE").Pair(8, layer).Int(90, 3).Int(70, 1).Real(38, 12.5);
  w.Point(10, 0, 0, 0).Real(42, 0.5).Real(40, 0.1).Real(41, 0.2);
  w.Real(10, 1).Real(20, 0).Real(10, 1).Real(20, 1);
  // Flag 64 makes this a polyface mesh of 3 vertices and 1 face. The positions are flagged 192
  // (128 + 64); the record flagged 128 alone is the face, its indices counting from 1.
  w.Pair(0, "POLYLINE").Pair(8, layer).Int(66, 1).Int(70, 64).Int(71, 3).Int(72, 1);
  for (int i = 0; i < 3; ++i) w.Pair(0, "VERTEX").Point(10, i, i, i).Int(70, 192);
  w.Pair(0, "VERTEX").Int(70, 128).Int(71, 1).Int(72, 2).Int(73, 3).Pair(0, "SEQEND");
  w.Pair(0, "MTEXT").Pair(1, "passed over");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_dxf_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  // Gathered with &=, so a failed save does not keep the later seeds from being written, yet still
  // makes the exit code 1.
  bool saved = true;

  DxfWriter full;
  Header(full, "AC1015");
  Tables(full);
  full.Section("BLOCKS").Pair(0, "BLOCK").Pair(8, "0").Pair(2, "Tree").Int(70, 0).Point(10, 0, 0, 0);
  Entities(full, "Veg");
  // Tree inserts Bush before Bush is defined, so the name can't be resolved while the blocks are
  // read in order.
  full.Pair(0, "INSERT").Pair(2, "Bush").Pair(0, "ENDBLK").Pair(0, "BLOCK").Pair(2, "Bush");
  full.Pair(0, "CIRCLE").Real(40, 1).Pair(0, "ENDBLK").EndSection();
  full.Section("ENTITIES");
  Entities(full, "H\xF8ydekurve");
  full.Pair(0, "INSERT").Pair(2, "Tree").Point(10, 4, 4, 0).Real(41, 2).Real(42, 2).Real(43, 1).Real(50, 45);
  full.EndSection().Section("OBJECTS").Pair(0, "DICTIONARY").EndSection().Eof();
  saved &= SaveSeed(folder, "r2000_crlf.dxf", full.Text());

  DxfWriter lf{"\n"};
  Header(lf, "AC1009");
  lf.Section("ENTITIES");
  Entities(lf, "0");
  lf.EndSection().Eof();
  // Must follow Eof: the file then ends on the EOF value itself, with no line end after it.
  lf.DropLastLineEnd();
  saved &= SaveSeed(folder, "r12_lf.dxf", lf.Text());

  DxfWriter cr{"\r"};
  Header(cr, "AC1032");
  // A inserts B and B inserts A, so expanding inserts without a guard would never end. The drawing
  // also inserts a block that doesn't exist.
  cr.Section("BLOCKS").Pair(0, "BLOCK").Pair(2, "A").Pair(0, "INSERT").Pair(2, "B").Pair(0, "ENDBLK");
  cr.Pair(0, "BLOCK").Pair(2, "B").Pair(0, "INSERT").Pair(2, "A").Pair(0, "ENDBLK").EndSection();
  cr.Section("ENTITIES").Pair(0, "INSERT").Pair(2, "A").Pair(0, "INSERT").Pair(2, "missing").EndSection().Eof();
  saved &= SaveSeed(folder, "cycle_cr.dxf", cr.Text());

  DxfWriter hostile;
  // The counts promise far more than follows, one is negative, and 2000000000 times -5 overflows
  // 32 bits. Neither the polyline nor the section is closed.
  hostile.Section("ENTITIES").Pair(0, "POLYLINE").Int(71, 2000000000).Int(72, -5).Pair(0, "VERTEX");
  // The end marker's code is spelled "00", equal to 0 only when read as a number, and a
  // 1500-character value comes after it.
  hostile.Pair(0, "LWPOLYLINE").Int(90, 2147483647).Real(10, 1).Real(20, 1).Pair("00", "EOF");
  hostile.Pair(1, std::string(1500, 'x'));
  // The UTF-8 byte order mark stands before the first group code.
  saved &= SaveSeed(folder, "hostile_counts.dxf", "\xEF\xBB\xBF" + hostile.Text());
  return saved ? 0 : 1;
}
