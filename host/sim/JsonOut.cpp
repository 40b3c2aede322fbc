#include "sim/JsonOut.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "sim/Workers.hpp"

namespace sim {

void JsonOut::BeginObject() {
  Open(true);
  // Each depth keeps its record, so that its last key's text is not allocated again per object.
  if (openObjects_ == objects_.size()) objects_.emplace_back();
  OpenObject& open = objects_[openObjects_++];
  open.named = false;
  open.lastKey.clear();
}

void JsonOut::EndObject() {
  --openObjects_;
  Close(true);
}

void JsonOut::BeginArray() { Open(false); }
void JsonOut::EndArray() { Close(false); }

void JsonOut::Items(size_t count, const ItemWriter& item, const ItemWeight&) {
  BeginArray();
  for (size_t i = 0; i < count; ++i) item(*this, i);
  EndArray();
}

JsonFileWriter::JsonFileWriter(std::function<void(std::string&&)> pieces, size_t from)
    : pieces_(std::move(pieces)), spillAt_(1 << 17), first_{from == 0} {}

void JsonFileWriter::Items(size_t count, const ItemWriter& item, const ItemWeight& weight) {
  const unsigned workers = OutputWorkers();
  const std::vector<size_t> ends = workers < 2 ? std::vector<size_t>{} : ChunkEnds(count, workers, weight);
  if (ends.size() < 2) return JsonOut::Items(count, item);
  BeginArray();
  Flush();
  // A chunk's own long array (a mesh's level lines within the elements) is shared out again.
  MakeInOrder(
      ends.size(),
      [&](size_t k, const PieceSink& put) {
        const size_t from = k == 0 ? 0 : ends[k - 1];
        JsonFileWriter chunk(put, from);
        for (size_t i = from; i < ends[k]; ++i) item(chunk, i);
        chunk.Flush();
      },
      [this](std::string&& piece) {
        if (file_ != nullptr)
          Write(piece);
        else
          pieces_(std::move(piece));
      });
  EndArray();
}

JsonOut& JsonOut::Key(std::string_view key) {
  OpenObject& open = objects_[openObjects_ - 1];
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

static int DecimalDigits(unsigned long long n) {
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// `x` rounded to a whole number as nearbyint rounds it (to even on a tie), for |x| below 2^52:
// adding 2^52 leaves no bits for a fraction. Inline, where nearbyint is a call.
static double NearestWhole(double x) {
  constexpr double Shift = 4503599627370496.0;
  return std::copysign((std::fabs(x) + Shift) - Shift, x);
}

char* ShortDecimalText(double value, char* out) {
  // Below 10^15 a decimal of up to 15 digits is the only one of so few digits that reads back as
  // its double, so the first scale that reads back gives the shortest digits.
  static const double scales[] = {1, 10, 100, 1000};
  if (!(std::fabs(value) < 1e15) || value == 0) return nullptr;
  // A value that is a decimal of three decimals or fewer is, times 1000, within a few units of the
  // last place of a whole number: any other (most heights) is left to to_chars at once.
  if (const double thousandths = value * 1000; std::fabs(thousandths) < 1e15) {
    const double off = std::fabs(thousandths - NearestWhole(thousandths));
    if (off > std::fabs(thousandths) * 0x1p-50) return nullptr;
  }
  int decimals = 0;
  double scaled = 0;
  for (; decimals < 4; ++decimals) {
    scaled = NearestWhole(value * scales[decimals]);
    if (std::fabs(scaled) >= 1e15) return nullptr;
    if (scaled / scales[decimals] == value) break;
  }
  if (decimals == 4) return nullptr;
  const unsigned long long digitsOf = static_cast<unsigned long long>(std::fabs(scaled));
  const int digits = DecimalDigits(digitsOf);
  int significant = digits;
  for (unsigned long long n = digitsOf; n != 0 && n % 10 == 0; n /= 10) --significant;
  // std::to_chars takes the shorter of the fixed and the scientific form, the fixed one on a tie.
  const int exponent = digits - 1 - decimals;
  const int fixedLength = std::max(digits - decimals, 1) + (decimals > 0 ? 1 + decimals : 0);
  const int scientificLength = significant + (significant > 1 ? 1 : 0) + 2 + std::max(2, DecimalDigits(std::abs(exponent)));
  if (fixedLength > scientificLength) return nullptr;
  if (value < 0) *out++ = '-';
  char text[20];
  char* end = std::to_chars(text, text + sizeof(text), digitsOf).ptr;
  const int whole = digits - decimals;
  if (whole <= 0) {
    *out++ = '0';
    *out++ = '.';
    for (int zero = whole; zero < 0; ++zero) *out++ = '0';
    return std::copy(text, end, out);
  }
  out = std::copy(text, text + whole, out);
  if (decimals == 0) return out;
  *out++ = '.';
  return std::copy(text + whole, end, out);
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
  // The points of a level line share their height, most often one of full precision: its text
  // is made once.
  if (std::bit_cast<std::uint64_t>(value) == lastNumber_ && lastLength_ > 0) {
    buffer_.append(lastText_, lastLength_);
    return;
  }
  char* const text = lastText_;
  char* end = ShortDecimalText(value, text);
  if (end == nullptr) end = std::to_chars(text, text + sizeof(lastText_), value).ptr;
  // A whole number keeps its point so that it reads back as a floating-point number.
  if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
    *end++ = '.';
    *end++ = '0';
  }
  lastNumber_ = std::bit_cast<std::uint64_t>(value);
  lastLength_ = size_t(end - text);
  buffer_.append(text, end);
}

void JsonFileWriter::String(std::string_view value) {
  Separate();
  Quote(value);
}

void JsonFileWriter::Quote(std::string_view value) {
  static const char* const hex = "0123456789abcdef";
  const size_t start = buffer_.size();
  buffer_ += '"';
  // Runs that need no escape go in whole: most names and texts are nothing else.
  size_t run = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') continue;
    if (c >= 0x80) {
      // Text beyond ASCII goes through the library, which checks that it is UTF-8.
      buffer_.resize(start);
      buffer_ += nlohmann::json(std::string(value)).dump();
      return;
    }
    buffer_.append(value.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': buffer_ += "\\\""; break;
      case '\\': buffer_ += "\\\\"; break;
      case '\b': buffer_ += "\\b"; break;
      case '\f': buffer_ += "\\f"; break;
      case '\n': buffer_ += "\\n"; break;
      case '\r': buffer_ += "\\r"; break;
      case '\t': buffer_ += "\\t"; break;
      default:
        buffer_ += "\\u00";
        buffer_ += hex[c >> 4];
        buffer_ += hex[c & 15];
    }
  }
  buffer_.append(value.data() + run, value.size() - run);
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

void JsonFileWriter::Write(std::string_view text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

bool JsonFileWriter::Flush() {
  if (file_ != nullptr) {
    Write(buffer_);
    buffer_.clear();
  } else if (!buffer_.empty()) {
    pieces_(std::move(buffer_));
    buffer_ = {};
  }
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
