// pdfwriter: writes a one-page PDF of a title and a few lines of text, for the user guide
// shipped beside the add-on.
//
//   pdfwriter OUT.pdf "Title" ["line" ...]
//
// The text is set in the standard Helvetica font; characters outside printable ASCII become '?'.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int PageWidth = 595;  // A4 in points
constexpr int PageHeight = 842;
constexpr int Margin = 72;
constexpr int TitleSize = 24;
constexpr int TextSize = 12;
constexpr int LineGap = 18;

// A PDF string literal: parentheses and backslashes escaped.
std::string Literal(const std::string& text) {
  std::string out = "(";
  // The bytes are read as unsigned so that those from 0x80 up fail the test below 0x7F instead of
  // turning negative. Replacement works byte by byte: a letter stored as two bytes of UTF-8 gives
  // two question marks.
  for (unsigned char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  return out + ")";
}

std::string PageContent(const std::string& title, const std::vector<std::string>& lines) {
  // PDF measures y upwards from the bottom edge, so the title's baseline lies at 842 - 72 - 24 =
  // 746.
  std::string content = "BT\n/F1 " + std::to_string(TitleSize) + " Tf\n" + std::to_string(Margin) + " " +
                        std::to_string(PageHeight - Margin - TitleSize) + " Td\n" + Literal(title) + " Tj\n";
  // Td moves relative to the start of the current line, hence the negative steps: the first text
  // line lands at 746 - 36 = 710, the next at 692.
  content += "/F1 " + std::to_string(TextSize) + " Tf\n0 -" + std::to_string(2 * LineGap) + " Td\n";
  for (const std::string& line : lines) content += Literal(line) + " Tj\n0 -" + std::to_string(LineGap) + " Td\n";
  return content + "ET\n";
}

std::string Document(const std::string& title, const std::vector<std::string>& lines) {
  std::string content = PageContent(title, lines);
  // The position in this list is the object's number: index 0 is written as "1 0 obj". References
  // such as "4 0 R" rely on that order, and the information dictionary must stay last because the
  // trailer finds it by the list's size.
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(PageWidth) + " " + std::to_string(PageHeight) +
          "] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
      "<< /Title " + Literal(title) + " /Producer (pdfwriter) >>",
  };
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t k = 0; k < objects.size(); ++k) {
    // Taken before the object is appended, so it is the byte position where its "N 0 obj" starts.
    offsets.push_back(pdf.size());
    pdf += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
  }
  size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char entry[32];
    // A cross-reference entry has to be exactly 20 bytes, which the space before the newline
    // completes.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info " +
         std::to_string(objects.size()) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pdfwriter OUT.pdf TITLE [LINE...]\n");
    return 2;
  }
  std::vector<std::string> lines(argv + 3, argv + argc);
  std::string pdf = Document(argv[2], lines);
  // Binary mode keeps a newline one byte long; translated line ends would shift the objects away
  // from their recorded offsets.
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << pdf;
  // Closing flushes the buffer, so the test below also sees a write that fails late.
  out.close();
  if (!out) {
    std::fprintf(stderr, "pdfwriter: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
