/*
 * Goes through the text line by line, and the heading a line starts with chooses the field to
 * fill. IndentedCounts takes the lines below a heading from the same stream, so the loop in
 * ReadOracle carries on at the next heading. Other lines are passed over, and a file that does not
 * open gives zero and empty counts.
 */
#include "support/DxfOracle.hpp"

#include <fstream>
#include <istream>

namespace {

// "name: N" followed by indented "  key count" lines; the key may hold blanks.
Counts IndentedCounts(std::istream& in) {
  Counts counts;
  std::string line;
  // Peeking leaves the next heading in the stream for ReadOracle.
  while (in.peek() == ' ' && std::getline(in, line)) {
    // "  My Layer 12" splits at its last blank into "My Layer" and 12.
    size_t blank = line.find_last_of(' ');
    counts[line.substr(2, blank - 2)] = std::stoi(line.substr(blank + 1));
  }
  return counts;
}

// {'Mesh': 1, 'Door': 2}
Counts BlockNameCounts(const std::string& text) {
  Counts counts;
  size_t at = 0;
  while ((at = text.find('\'', at)) != std::string::npos) {
    size_t end = text.find('\'', at + 1);
    // Sought from the closing quote on, so a colon inside the name does no harm.
    size_t colon = text.find(':', end);
    counts[text.substr(at + 1, end - at - 1)] = std::stoi(text.substr(colon + 1));
    at = text.find_first_of(",}", colon);
  }
  return counts;
}

}  // namespace

Oracle ReadOracle(const std::string& path) {
  Oracle oracle;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto value = [&](const char* key) { return line.substr(std::string(key).size()); };
    if (line.rfind("modelspace_entities: ", 0) == 0) {
      oracle.modelspaceTotal = std::stoi(value("modelspace_entities: "));
      oracle.byType = IndentedCounts(in);
    } else if (line.rfind("modelspace_after_INSERT_expansion ", 0) == 0) {
      oracle.expandedByType = IndentedCounts(in);
    } else if (line.rfind("modelspace_entities_by_layer: ", 0) == 0) {
      oracle.byLayer = IndentedCounts(in);
    } else if (line.rfind("modelspace_INSERT_block_names: ", 0) == 0) {
      oracle.insertBlocks = BlockNameCounts(value("modelspace_INSERT_block_names: "));
    }
  }
  return oracle;
}
