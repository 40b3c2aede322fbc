/*
 * Writes a synthetic DXF drawing, the same for the same scale. The header and tables come first,
 * then the blocks, then the entities that refer to those layers and blocks. Text gathers in one
 * writer and goes to the file in pieces, and a failed write is remembered until the end. One
 * coordinate generator runs through the whole drawing, so adding or moving a call to it changes
 * all the coordinates after it.
 */
#include "BenchDrawing.hpp"

#include <cstdint>
#include <cstdio>

#include "dxfwriter/DxfWriter.hpp"

namespace {

// The names are bytes in the code page that the header declares, ANSI_1252, not UTF-8. The hex
// escape ends at "y" because that is no hex digit.
const char* const kLayers[] = {"0", "Veg", "Bygning", "Vann", "H\xF8ydekurve", "Tekst", "Gjerde", "Arealplan"};
constexpr int kLayerCount = sizeof kLayers / sizeof kLayers[0];

// Deterministic coordinates with two decimals, as a surveyed base map has them.
class Coordinates {
public:
  double Next() {
    // Unsigned arithmetic wraps at 64 bits, which the generator relies on. The upper 31 bits are
    // used, as the low bits of such a generator repeat quickly. A remainder of 123456 gives
    // 1234.56; the range is 0.00 to 9999.99, inside the extents in the header.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return double((state >> 33) % 1000000) / 100.0;
  }

private:
  uint64_t state = 42;
};

class Output {
public:
  explicit Output(std::FILE* file) : file(file), writer("\n") {}
  dxfwriter::DxfWriter& W() { return writer; }
  // Written out in pieces so that a drawing of hundreds of megabytes never sits in memory.
  void Flush() {
    std::string text = writer.Take();
    // Once a write has failed, `ok` stays false and later pieces are dropped without another
    // attempt.
    ok = ok && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The member is assigned anew but stays the same object, so a reference obtained from W()
    // still refers to the current writer after a flush.
    writer = dxfwriter::DxfWriter("\n");
  }
  bool ok = true;

private:
  std::FILE* file;
  dxfwriter::DxfWriter writer;
};

// Formats with exactly two decimals: 12.5 becomes "12.50". The coordinates have at most seven
// characters, well within the buffer.
void Real2(dxfwriter::DxfWriter& w, int code, double value) {
  char text[32];
  int length = std::snprintf(text, sizeof text, "%.2f", value);
  w.Pair(code, std::string_view(text, length));
}

void Header(dxfwriter::DxfWriter& w) {
  w.Section("HEADER").Pair(9, "$ACADVER").Pair(1, "AC1015").Pair(9, "$DWGCODEPAGE").Pair(3, "ANSI_1252");
  w.Pair(9, "$INSBASE").Point(10, 0, 0, 0).Pair(9, "$EXTMIN").Point(10, 0, 0, 0);
  w.Pair(9, "$EXTMAX").Point(10, 10000, 10000, 500).EndSection();
  // The line type is defined before the layers, which name it. The layer count is taken from the
  // array, so a name added there is declared here too.
  w.Section("TABLES").Pair(0, "TABLE").Pair(2, "LTYPE").Int(70, 1).Pair(0, "LTYPE").Pair(2, "CONTINUOUS");
  w.Int(70, 0).Pair(3, "Solid line").Int(72, 65).Int(73, 0).Real(40, 0).Pair(0, "ENDTAB");
  w.Pair(0, "TABLE").Pair(2, "LAYER").Int(70, kLayerCount);
  for (int i = 0; i < kLayerCount; ++i) w.Pair(0, "LAYER").Pair(2, kLayers[i]).Int(70, 0).Int(62, i + 1).Pair(6, "CONTINUOUS");
  w.Pair(0, "ENDTAB").Pair(0, "TABLE").Pair(2, "STYLE").Int(70, 1).Pair(0, "STYLE").Pair(2, "Standard");
  w.Int(70, 0).Real(40, 0).Real(41, 1).Pair(3, "txt").Pair(0, "ENDTAB").EndSection();
}

void Line(dxfwriter::DxfWriter& w, Coordinates& c, const char* layer) {
  w.Pair(0, "LINE").Pair(8, layer);
  Real2(w, 10, c.Next());
  Real2(w, 20, c.Next());
  w.Pair(30, "0");
  Real2(w, 11, c.Next());
  Real2(w, 21, c.Next());
  w.Pair(31, "0");
}

}  // namespace

bool WriteBenchDrawing(const std::string& path, int scale) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  Output out(file);
  Coordinates c;
  Header(out.W());

  const int blocks = 1000 * scale;
  out.W().Section("BLOCKS");
  // Block 0 nests Symbol1, block 10 nests Symbol11 and so on, each before the nested block is
  // defined, so a reader has to resolve names later. The nested blocks nest nothing themselves, so
  // the depth stops at two.
  for (int b = 0; b < blocks; ++b) {
    auto& w = out.W();
    w.Pair(0, "BLOCK").Pair(8, "0").Pair(2, "Symbol" + std::to_string(b)).Int(70, 0).Point(10, 0, 0, 0);
    for (int i = 0; i < 3; ++i) Line(w, c, "0");
    w.Pair(0, "CIRCLE").Pair(8, "0").Point(10, 0, 0, 0).Real(40, 0.5);
    // Every tenth block nests the next one.
    if (b % 10 == 0 && b + 1 < blocks) w.Pair(0, "INSERT").Pair(8, "0").Pair(2, "Symbol" + std::to_string(b + 1)).Point(10, 1, 1, 0);
    w.Pair(0, "ENDBLK").Pair(8, "0");
  }
  out.W().EndSection().Section("ENTITIES");
  out.Flush();

  for (int i = 0; i < 300000 * scale; ++i) {
    Line(out.W(), c, kLayers[i % kLayerCount]);
    // Also true at i = 0; after that a piece holds 10,000 entities.
    if (i % 10000 == 0) out.Flush();
  }
  for (int i = 0; i < 100000 * scale; ++i) {
    auto& w = out.W();
    // The elevation, code 38, cycles through 100 to 149.
    w.Pair(0, "LWPOLYLINE").Pair(8, "H\xF8ydekurve").Int(90, 10).Int(70, 0).Real(38, 100 + i % 50).Real(43, 0);
    for (int p = 0; p < 10; ++p) {
      Real2(w, 10, c.Next());
      Real2(w, 20, c.Next());
    }
    if (i % 10000 == 0) out.Flush();
  }
  for (int i = 0; i < 50000 * scale; ++i) {
    auto& w = out.W();
    // Code 66 announces that vertices follow as entities of their own, up to SEQEND. Flag 8 marks
    // a 3D polyline and 32 on the vertices says the same of them.
    w.Pair(0, "POLYLINE").Pair(8, "Vann").Int(66, 1).Int(70, 8).Point(10, 0, 0, 0);
    for (int v = 0; v < 3; ++v) {
      w.Pair(0, "VERTEX").Pair(8, "Vann");
      Real2(w, 10, c.Next());
      Real2(w, 20, c.Next());
      // Heights are scaled down to between 0 and 100.
      Real2(w, 30, c.Next() / 100);
      w.Int(70, 32);
    }
    w.Pair(0, "SEQEND").Pair(8, "Vann");
    if (i % 10000 == 0) out.Flush();
  }
  for (int i = 0; i < 100000 * scale; ++i) {
    auto& w = out.W();
    // The inserts go round the blocks; at any positive scale each block is placed 100 times.
    w.Pair(0, "INSERT").Pair(8, "Bygning").Pair(2, "Symbol" + std::to_string(i % blocks));
    Real2(w, 10, c.Next());
    Real2(w, 20, c.Next());
    w.Pair(30, "0").Real(41, 1.5).Real(42, 1.5).Real(43, 1).Real(50, i % 360);
    if (i % 10000 == 0) out.Flush();
  }
  for (int i = 0; i < 20000 * scale; ++i) {
    auto& w = out.W();
    w.Pair(0, "TEXT").Pair(8, "Tekst");
    Real2(w, 10, c.Next());
    Real2(w, 20, c.Next());
    w.Pair(30, "0").Real(40, 2.5).Pair(1, "Gnr " + std::to_string(i) + " Bnr " + std::to_string(i % 97));
    if (i % 10000 == 0) out.Flush();
  }
  out.W().EndSection().Eof();
  out.Flush();
  // fclose comes first in the condition so that the file is closed even after a failed write; it
  // also reports an error in writing out the last buffered bytes.
  return std::fclose(file) == 0 && out.ok;
}
