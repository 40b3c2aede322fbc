// rescomp: compiles the add-on's resource sources into its resource module.
//
// A source holds resources of the form
//   'STR#' 32000 "description" { "item 1" "item 2" }
//   'GICN' 32711 "icons/web.svg"
//   'GDLG' 32502 Modal 0 0 850 510 "Title" { one item per line }
// Other types are written like 'GDLG': a header of words and a body of lines.
// Comments are /* ... */ and // to the end of the line.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct Token {
  // The number field counts for kind Number alone; a Word such as 12ab also carries whatever
  // strtoll read from its start.
  enum Kind { Word, Number, String, Type, Open, Close } kind;
  std::string text;
  long long number = 0;
  int line = 0;
};

struct Failure {
  std::string message;
};

// Unwinds to main, which prints the message and returns 1.
[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  throw Failure{file + ":" + std::to_string(line) + ": " + what};
}

// Splits a source into tokens that remember their line, both for messages and because Compile
// groups a resource's body by line.
std::vector<Token> Tokenize(const std::string& file, const std::string& text) {
  std::vector<Token> tokens;
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (text.compare(i, 2, "/*") == 0) {
      size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) Fail(file, line, "unclosed comment");
      // Newlines inside the comment are counted here because the jump past it skips the branch
      // that counts them.
      for (size_t k = i; k < end; ++k) line += text[k] == '\n';
      i = end + 2;
    } else if (c == '{' || c == '}') {
      tokens.push_back({c == '{' ? Token::Open : Token::Close, std::string(1, c), 0, line});
      ++i;
    } else if (c == '\'') {
      // With the opening quote at i, the four characters take i + 1 to i + 4 and the closing quote
      // must be at i + 5. FourCC relies on getting exactly four.
      if (i + 5 >= text.size() || text[i + 5] != '\'') Fail(file, line, "a resource type is four letters in quotes");
      tokens.push_back({Token::Type, text.substr(i + 1, 4), 0, line});
      i += 6;
    } else if (c == '"') {
      std::string value;
      ++i;
      while (true) {
        if (i >= text.size() || text[i] == '\n') Fail(file, line, "unclosed string");
        char d = text[i++];
        if (d == '"') break;
        if (d == '\\' && i < text.size()) {
          char e = text[i++];
          // Besides n, t and r, an escaped character stands for itself, which is how a quote or a
          // backslash gets into a string.
          value += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        } else {
          value += d;
        }
      }
      tokens.push_back({Token::String, value, 0, line});
    } else {
      size_t start = i;
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '{' &&
             text[i] != '}' && text[i] != '"')
        ++i;
      std::string word = text.substr(start, i - start);
      char* end = nullptr;
      // Base 0 lets the prefix choose: 0x10 is 16, 010 is octal 8, and a sign is accepted.
      long long number = std::strtoll(word.c_str(), &end, 0);
      // The whole word must have been used up: 850 is a number, 850px stays a word.
      bool isNumber = end != nullptr && *end == '\0' && !word.empty();
      tokens.push_back({isNumber ? Token::Number : Token::Word, word, number, line});
    }
  }
  return tokens;
}

// Keeps the source's distinction in the JSON: a bare 12 becomes a number, a quoted "12" a string.
nlohmann::json TokenValue(const Token& token) {
  return token.kind == Token::Number ? nlohmann::json(token.number) : nlohmann::json(token.text);
}

// The first character goes into the highest byte, so 'STR#' becomes 0x53545223 and numeric order
// equals the byte order of the names. The casts through uint8_t stop a character above 0x7F from
// spreading its sign over the other bytes.
uint32_t FourCC(const std::string& type) {
  return uint32_t(uint8_t(type[0])) << 24 | uint32_t(uint8_t(type[1])) << 16 | uint32_t(uint8_t(type[2])) << 8 |
         uint32_t(uint8_t(type[3]));
}

// Lowest byte first whatever the machine's own order: 1 is written as 01 00 00 00.
void PutU32(std::string& out, uint32_t value) {
  for (int k = 0; k < 4; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

using Module = std::map<std::pair<uint32_t, int32_t>, std::string>;

// Parses one source and adds its resources to the shared map, throwing Failure at the first error.
void Compile(const std::filesystem::path& source, Module& module) {
  std::ifstream in(source, std::ios::binary);
  if (!in) throw Failure{"cannot read " + source.string()};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string file = source.string();
  std::vector<Token> tokens = Tokenize(file, text);
  size_t i = 0;
  while (i < tokens.size()) {
    const Token& type = tokens[i++];
    if (type.kind != Token::Type) Fail(file, type.line, "expected a resource type such as 'STR#'");
    if (i >= tokens.size() || tokens[i].kind != Token::Number) Fail(file, type.line, "expected a resource id");
    int32_t id = static_cast<int32_t>(tokens[i++].number);
    std::vector<Token> header;
    // The body is optional, so a header ends at an opening brace, at the next resource type or at
    // the end of the file.
    while (i < tokens.size() && tokens[i].kind != Token::Open && tokens[i].kind != Token::Type)
      header.push_back(tokens[i++]);
    std::vector<Token> body;
    if (i < tokens.size() && tokens[i].kind == Token::Open) {
      ++i;
      while (i < tokens.size() && tokens[i].kind != Token::Close) body.push_back(tokens[i++]);
      if (i >= tokens.size()) Fail(file, type.line, "unclosed { of resource " + std::to_string(id));
      ++i;
    }
    std::string payload;
    if (type.text == "STR#") {
      std::string strings;
      for (const Token& t : body) {
        if (t.kind != Token::String) Fail(file, t.line, "a string list holds only strings");
        // The zero byte closes the item and is part of the length put in front: the items "ab" and
        // "c" give the length 5 and then five bytes.
        strings += t.text;
        strings += '\0';
      }
      PutU32(payload, static_cast<uint32_t>(strings.size()));
      payload += strings;
    } else if (type.text == "GICN") {
      if (header.empty() || header[0].kind != Token::String) Fail(file, type.line, "an icon names its picture file");
      // The picture's path is taken relative to the folder of the source, not to the working
      // directory.
      std::filesystem::path picture = source.parent_path() / header[0].text;
      std::ifstream pic(picture, std::ios::binary);
      if (!pic) Fail(file, type.line, "cannot read " + picture.string());
      payload.assign((std::istreambuf_iterator<char>(pic)), std::istreambuf_iterator<char>());
    } else {
      nlohmann::json resource = {{"header", nlohmann::json::array()}, {"lines", nlohmann::json::array()}};
      for (const Token& t : header) resource["header"].push_back(TokenValue(t));
      // Token lines start at 1, so -1 matches none of them and the first token opens an array
      // before back() is used.
      int line = -1;
      for (const Token& t : body) {
        // Tokens from the same source line share an inner array. A blank line yields no array,
        // because it has no token.
        if (t.line != line) resource["lines"].push_back(nlohmann::json::array());
        line = t.line;
        resource["lines"].back().push_back(TokenValue(t));
      }
      payload = resource.dump();
    }
    // emplace leaves an existing entry alone and reports false. As the map is shared, this also
    // catches the same type and id in two different sources.
    if (!module.emplace(std::make_pair(FourCC(type.text), id), payload).second)
      Fail(file, type.line, "resource '" + type.text + "' " + std::to_string(id) + " is defined twice");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: rescomp OUTPUT SOURCE...\n");
    return 2;
  }
  Module module;
  try {
    // The output is opened after this loop, so a source that fails to compile leaves an existing
    // output file as it was.
    for (int i = 2; i < argc; ++i) Compile(argv[i], module);
  } catch (const Failure& failure) {
    std::fprintf(stderr, "rescomp: %s\n", failure.message.c_str());
    return 1;
  }
  // Layout: the four-letter mark, the number of resources, then for each one its type, id, payload
  // size and payload.
  std::string out = "TRSC";
  PutU32(out, static_cast<uint32_t>(module.size()));
  // The map yields resources sorted by type and then by signed id, so the order of the sources on
  // the command line does not change the output.
  for (const auto& [key, payload] : module) {
    PutU32(out, key.first);
    PutU32(out, static_cast<uint32_t>(key.second));
    PutU32(out, static_cast<uint32_t>(payload.size()));
    out += payload;
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << out;
  if (!file) {
    std::fprintf(stderr, "rescomp: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
