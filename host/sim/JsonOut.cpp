#include "sim/JsonOut.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace sim {

void JsonOut::BeginObject() {
  Open(true);
  objects_.emplace_back();
}

void JsonOut::EndObject() {
  objects_.pop_back();
  Close(true);
}

void JsonOut::BeginArray() { Open(false); }
void JsonOut::EndArray() { Close(false); }

JsonOut& JsonOut::Key(std::string_view key) {
  OpenObject& open = objects_.back();
  if (open.named && key <= std::string_view(open.lastKey)) {
    throw std::logic_error("member \"" + std::string(key) + "\" written after \"" + open.lastKey + "\"");
  }
  open.named = true;
  open.lastKey.assign(key);
  Name(key);
  return *this;
}

void JsonFileWriter::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (first_.empty()) return;
  if (!first_.back()) buffer_ += ',';
  first_.back() = false;
}

void JsonFileWriter::Open(bool object) {
  Separate();
  buffer_ += object ? '{' : '[';
  first_.push_back(true);
}

void JsonFileWriter::Close(bool object) {
  first_.pop_back();
  buffer_ += object ? '}' : ']';
  Spill();
}

void JsonFileWriter::Name(std::string_view key) {
  Separate();
  Quote(key);
  buffer_ += ':';
  afterKey_ = true;
}

void JsonFileWriter::Boolean(bool value) {
  Separate();
  buffer_ += value ? "true" : "false";
}

template <class Number>
static void AppendNumber(std::string& buffer, Number value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  buffer.append(text, end);
}

void JsonFileWriter::Integer(long long value) {
  Separate();
  AppendNumber(buffer_, value);
}

void JsonFileWriter::Unsigned(unsigned long long value) {
  Separate();
  AppendNumber(buffer_, value);
}

void JsonFileWriter::Number(double value) {
  Separate();
  if (!std::isfinite(value)) {
    buffer_ += "null";  // what a value in memory writes for it too
    return;
  }
  const size_t start = buffer_.size();
  AppendNumber(buffer_, value);
  // A whole number keeps its point so that it reads back as a floating-point number.
  if (buffer_.find_first_of(".e", start) == std::string::npos) buffer_ += ".0";
}

void JsonFileWriter::String(std::string_view value) {
  Separate();
  Quote(value);
}

void JsonFileWriter::Quote(std::string_view value) {
  for (unsigned char c : value) {
    if (c >= 0x80) {
      // Text beyond ASCII goes through the library, which checks that it is UTF-8.
      buffer_ += nlohmann::json(std::string(value)).dump();
      return;
    }
  }
  static const char* const hex = "0123456789abcdef";
  buffer_ += '"';
  for (char c : value) {
    switch (c) {
      case '"': buffer_ += "\\\""; break;
      case '\\': buffer_ += "\\\\"; break;
      case '\b': buffer_ += "\\b"; break;
      case '\f': buffer_ += "\\f"; break;
      case '\n': buffer_ += "\\n"; break;
      case '\r': buffer_ += "\\r"; break;
      case '\t': buffer_ += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          buffer_ += "\\u00";
          buffer_ += hex[c >> 4];
          buffer_ += hex[c & 15];
        } else {
          buffer_ += c;
        }
    }
  }
  buffer_ += '"';
}

void JsonFileWriter::Value(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::object:
      BeginObject();
      for (const auto& [key, member] : value.items()) {
        Key(key);
        Value(member);
      }
      EndObject();
      break;
    case nlohmann::json::value_t::array:
      BeginArray();
      for (const nlohmann::json& item : value) Value(item);
      EndArray();
      break;
    case nlohmann::json::value_t::string: String(value.get_ref<const std::string&>()); break;
    case nlohmann::json::value_t::boolean: Boolean(value.get<bool>()); break;
    case nlohmann::json::value_t::number_integer: Integer(value.get<long long>()); break;
    case nlohmann::json::value_t::number_unsigned: Unsigned(value.get<unsigned long long>()); break;
    case nlohmann::json::value_t::number_float: Number(value.get<double>()); break;
    default:
      Separate();
      buffer_ += "null";
  }
}

bool JsonFileWriter::Flush() {
  if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
  buffer_.clear();
  return !failed_;
}

void JsonBuilder::Open(bool object) {
  open_.push_back(&Place(object ? nlohmann::json::object() : nlohmann::json::array()));
}

nlohmann::json& JsonBuilder::Place(nlohmann::json value) {
  if (open_.empty()) return root_ = std::move(value);
  nlohmann::json& parent = *open_.back();
  if (parent.is_object()) return parent[key_] = std::move(value);
  parent.push_back(std::move(value));
  return parent.back();
}

}  // namespace sim
