/*
 * Checks how a file gets into memory and how text is taken out of it again. ReadFileToBuffer runs
 * against a simulated host that can misstate a file's length, end a file without an error code or
 * fail a chosen call. One table of scenarios serves two tests, the first with an empty buffer and
 * the second with bytes already in it. The remaining tests cover BufferToCString and
 * ReadBufferLine, which walks the text that BufferToCString makes.
 */
#include "readers/FileBuffer.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GSRoot/MemoryManager.hpp"
#include "InputOutput/File.hpp"
#include "sim/FileLayer.hpp"
#include "support/AddOnTest.hpp"

namespace {

// The host's answer to a read that meets the end of the file.
constexpr GSErrCode EndOfFile = IO::FileErrors + 10;

struct ReadCase {
  const char* name;
  size_t fileBytes;
  Int64 lengthSkew;     // reported length minus real length
  bool quietEnd;        // the read at the end answers NoError
  const char* faultOp;  // a host operation made to fail, or null
  // Which call of faultOp fails, counted from 1.
  int faultAt;
  GSErrCode faultCode;
  int result;
  // Bytes the read adds to the buffer, which can be more than 0 although the result is an error.
  size_t bytesKept;
  // The report line with %s for the path, or null for none.
  const char* report;
};

// Reads go in steps of 256, and an end-of-file code does no harm once the total equals the
// reported length. With 300 real bytes reported as 290, the second read brings 44 and the code:
// 300 is not 290, so the code is returned and the 44 are left out, keeping 256. With a quiet end
// the 44 are kept, and the mismatch is found after the last read. In the size limit row, 10 real
// bytes plus the skew make 2147483658.
const ReadCase kReadCases[] = {
    {"empty", 0, 0, false, nullptr, 0, 0, 0, 0, nullptr},
    {"exactly_one_buffer", 256, 0, false, nullptr, 0, 0, 0, 256, nullptr},
    {"several_buffers", 600, 0, false, nullptr, 0, 0, 0, 600, nullptr},
    {"fault_at_end_is_harmless", 256, 0, false, "IO::File::ReadBin", 2, IO::ReadError, 0, 256, nullptr},
    {"over_delivery_with_code", 300, -10, false, nullptr, 0, 0, EndOfFile, 256,
     "3ds (%s) file read error: -2130640630, read: 44, totalRead: 300 out of 290"},
    {"under_delivery_with_code", 300, 10, false, nullptr, 0, 0, EndOfFile, 256,
     "3ds (%s) file read error: -2130640630, read: 44, totalRead: 300 out of 310"},
    {"over_delivery_quiet", 300, -10, true, nullptr, 0, 0, FileLengthMismatch, 300,
     "3ds (%s) file read error totalRead: 300 out of 290"},
    {"under_delivery_quiet", 300, 10, true, nullptr, 0, 0, FileLengthMismatch, 300,
     "3ds (%s) file read error totalRead: 300 out of 310"},
    {"empty_file_claiming_bytes", 0, 5, false, nullptr, 0, 0, EndOfFile, 0,
     "3ds (%s) file pre-read error: -2130640630, read: 0, totalRead: 0 out of 5"},
    {"first_read_fails", 300, 0, false, "IO::File::ReadBin", 1, IO::ReadError, IO::ReadError, 0,
     "3ds (%s) file pre-read error: -2130640632, read: 0, totalRead: 0 out of 300"},
    {"second_read_fails", 300, 0, false, "IO::File::ReadBin", 2, IO::ReadError, IO::ReadError, 256,
     "3ds (%s) file read error: -2130640632, read: 0, totalRead: 256 out of 300"},
    {"open_fails", 300, 0, false, "IO::File::Open", 1, IO::AccessDenied, IO::AccessDenied, 0,
     "3ds (%s) file error: -2130640638"},
    {"length_fails", 300, 0, false, "IO::File::GetDataLength", 1, IO::AccessDenied, IO::AccessDenied, 0, nullptr},
    {"over_the_size_limit", 10, Int64(MaxFileBytes), false, nullptr, 0, 0, IO::AccessDenied, 0,
     "3ds (%s) file error: the file is 2147483658 bytes, more than the 2147483648 that can be read"},
};

class ReadFileToBufferTest : public AddOnTest {
protected:
  // Byte i is i * 7 + 1 cut to a char: 1, 8, 15 and so on. The scenario tests recompute it from
  // the index, so the formula must change in all of them together. Binary mode keeps bytes that
  // equal a newline from being translated on platforms that do so.
  std::string Write(const std::string& name, size_t size) {
    std::string path = TestFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < size; ++i) out.put(static_cast<char>(i * 7 + 1));
    return path;
  }
};

// The pattern must contain %s: without it find gives npos and replace throws. Only the first one
// is replaced.
std::string Format(const char* pattern, const std::string& path) {
  std::string text = pattern;
  text.replace(text.find("%s"), 2, path);
  return text;
}

TEST_F(ReadFileToBufferTest, Scenarios) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    // The report and the faults outlive an iteration, so both are cleared or one row's leftovers
    // would count against the next.
    sim::TheOutput().report.clear();
    Faults().Clear();
    const std::string path = Write(std::string(c.name) + ".3ds", c.fileBytes);
    // Skew and quiet end are kept by path, and each row writes a file of its own name, so the
    // settings of one row do not reach another.
    if (c.lengthSkew != 0) sim::TheFileLayer().lengthSkew[path] = c.lengthSkew;
    if (c.quietEnd) sim::TheFileLayer().quietEnd.insert(path);
    if (c.faultOp != nullptr) Faults().FailAt(c.faultOp, c.faultAt, c.faultCode);

    FileBytes bytes;
    EXPECT_EQ(ReadFileToBuffer(bytes, IO::Location(GS::UniString(path.c_str()))), c.result);
    // A wrong size has to stop the test here, before the loop compares byte by byte.
    ASSERT_EQ(bytes.size(), c.bytesKept);
    for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], static_cast<char>(i * 7 + 1)) << "byte " << i;
    if (c.report == nullptr) {
      EXPECT_TRUE(Report().empty());
    } else {
      // The whole list is compared, so a second report line fails as well as a wrong one.
      EXPECT_EQ(Report(), std::vector<std::string>{Format(c.report, path)});
    }
  }
}

// The bytes already held stay in front, and every outcome keeps exactly the bytes of its reads after them.
TEST_F(ReadFileToBufferTest, EveryScenarioAppendsAfterTheBytesAlreadyHeld) {
  const std::string held = "held before";
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    Faults().Clear();
    const std::string path = Write(std::string(c.name) + ".after.3ds", c.fileBytes);
    if (c.lengthSkew != 0) sim::TheFileLayer().lengthSkew[path] = c.lengthSkew;
    if (c.quietEnd) sim::TheFileLayer().quietEnd.insert(path);
    if (c.faultOp != nullptr) Faults().FailAt(c.faultOp, c.faultAt, c.faultCode);

    // The buffer starts with 11 bytes, so a row that keeps 256 must end at 267, with byte i of the
    // file at index 11 + i.
    FileBytes bytes(held.begin(), held.end());
    EXPECT_EQ(ReadFileToBuffer(bytes, IO::Location(GS::UniString(path.c_str()))), c.result);
    ASSERT_EQ(bytes.size(), held.size() + c.bytesKept);
    EXPECT_EQ(std::string(bytes.data(), held.size()), held);
    for (size_t i = 0; i < c.bytesKept; ++i) {
      ASSERT_EQ(bytes[held.size() + i], static_cast<char>(i * 7 + 1)) << "byte " << i;
    }
  }
}

TEST_F(ReadFileToBufferTest, TheFileGoesInAt256BytesACallIntoRoomForItsLength) {
  const std::string path = Write("Alle data.dxf", 600);
  Faults().Clear();
  FileBytes bytes;
  ASSERT_EQ(ReadFileToBuffer(bytes, IO::Location(GS::UniString(path.c_str()))), NoError);
  EXPECT_EQ(bytes.size(), 600u);
  // Reserved once before the first read: grown by its appends, it would hold 1024.
  EXPECT_EQ(bytes.capacity(), 600u);
  // 256, 256, 88, then the read that gives nothing.
  EXPECT_EQ(Faults().Calls("IO::File::ReadBin"), 4);
}

TEST_F(ReadFileToBufferTest, MissingFileIsReturnedWithoutReport) {
  FileBytes bytes;
  // The open_fails row gets a report line for its code, while a file that is not there gives only
  // the code.
  EXPECT_EQ(ReadFileToBuffer(bytes, IO::Location(GS::UniString((TestFolder() + "/none.dxf").c_str()))),
            IO::FileNotFound);
  EXPECT_TRUE(Report().empty());
}

TEST_F(ReadFileToBufferTest, OtherKindsOfFileAreReportedAs3ds) {
  const std::string path = Write("Vegetasjon.csv", 20);
  Faults().FailAt("IO::File::Open", 1, IO::AccessDenied);
  FileBytes bytes;
  EXPECT_EQ(ReadFileToBuffer(bytes, IO::Location(GS::UniString(path.c_str()))), IO::AccessDenied);
  EXPECT_EQ(Report(), std::vector<std::string>{"3ds (" + path + ") file error: -2130640638"});
}

TEST(BufferToCString, CopiesEveryByteAndTerminates) {
  const FileBytes bytes = {'a', '\0', 'b', '\n'};
  char* text = BufferToCString(bytes);
  // The length of 5 is given on both sides, four bytes and the terminator, because a plain C
  // string comparison would stop at the zero after 'a'.
  EXPECT_EQ(std::string(text, 5), std::string("a\0b\n\0", 5));
  GS::MemoryManager::Free(text);

  // An empty buffer still gives a terminated string, which has to be freed like the others.
  char* empty = BufferToCString({});
  EXPECT_EQ(empty[0], '\0');
  GS::MemoryManager::Free(empty);
}

struct LineCase {
  const char* name;
  std::string text;
  // Room in the line buffer including the terminator, so 100 holds at most 99 characters of text.
  int capacity;
  std::vector<std::string> lines;  // what successive calls give until null
};

TEST(ReadBufferLine, Table) {
  // 151 characters with the newline: capacity 100 takes 99 of them, and the next call gets the
  // remaining 51 x and the newline.
  const std::string longLine = std::string(150, 'x') + "\n";
  // A capacity of 1 has room for the terminator alone. The answer must then be null, since an
  // empty piece would leave the cursor in place and the caller looping. The explicit length of 7
  // keeps the text behind the zero byte in the input.
  const LineCase cases[] = {
      {"crlf_kept", "ab\r\ncd", 100, {"ab\r\n", "cd"}},
      {"long_line_in_pieces", longLine, 100, {std::string(99, 'x'), std::string(51, 'x') + "\n"}},
      {"zero_byte_ends_text", std::string("ab\n\0cd\n", 7), 100, {"ab\n"}},
      {"empty_text", "", 100, {}},
      {"blank_lines", "\n\n", 100, {"\n", "\n"}},
      {"capacity_two", "abc", 2, {"a", "b", "c"}},
      {"capacity_one", "abc", 1, {}},
      {"capacity_zero", "abc", 0, {}},
      {"capacity_negative", "abc", -5, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    char* text = BufferToCString(FileBytes(c.text.begin(), c.text.end()));
    const char* cursor = text;
    // At least one element, so data() points at real storage for the zero and negative capacities
    // too.
    std::vector<char> line(c.capacity > 0 ? c.capacity : 1, '#');
    std::vector<std::string> got;
    // The returned pointer marks the terminator, so the piece is the range from the start of the
    // line up to it.
    while (char* end = ReadBufferLine(line.data(), c.capacity, &cursor)) {
      EXPECT_EQ(*end, '\0');
      got.emplace_back(line.data(), end);
      // Ends the test if null never comes.
      ASSERT_LE(got.size(), 10u);
    }
    EXPECT_EQ(got, c.lines);
    GS::MemoryManager::Free(text);
  }
}

TEST(ReadBufferLine, NullLeavesCursorAndLineAlone) {
  const char* text = "";
  const char* cursor = text;
  // Four letters without a terminator, so the check below has to pass the length.
  char line[4] = {'k', 'e', 'e', 'p'};
  EXPECT_EQ(ReadBufferLine(line, 4, &cursor), nullptr);
  EXPECT_EQ(cursor, text);
  EXPECT_EQ(std::string(line, 4), "keep");
}

}  // namespace
