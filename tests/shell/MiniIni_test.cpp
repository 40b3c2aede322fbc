/*
 * Checks the reader and writer of "[key=value]" settings text, which work on slots, a text buffer
 * and a message array that the caller supplies. Reading tests put exact bytes into a file, run the
 * reader and compare the filled slots as key and value pairs. Writing tests go the other way and
 * compare the file's bytes, once reading them back. Failures are injected into single file
 * operations, and the message must then name the step that failed.
 */
#include "shell/MiniIni.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "InputOutput/File.hpp"
#include "sim/FileLayer.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// Holds the buffers passed to each call. Since the capacity is handed over separately from the
// buffer, a test can make it look smaller.
class MiniIniTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    // Allocated once at the full capacity. A test may lower capacity afterwards but must not raise
    // it, because the buffer does not grow with it.
    text = std::make_unique<char[]>(capacity);
  }
  std::string Path(const char* name = "settings.txt") const { return TestFolder() + "/" + name; }
  GS::UniString UniPath(const char* name = "settings.txt") const {
    return GS::UniString(Path(name).c_str(), GS::CC_UTF8);
  }

  // Writes the bytes to the default settings file and reads them back through ReadSlots. The
  // result is the reader's own, so a refused file gives false.
  bool Read(const std::string& bytes, UInt32 slots, Records* found) {
    WriteFile(Path(), bytes);
    return ReadSlots(slots, found);
  }
  // Reads the default file as it stands, which lets a test prepare or skew it first. The slots are
  // emptied beforehand, so a failed read yields no records instead of those of an earlier call.
  bool ReadSlots(UInt32 slots, Records* found) {
    records.assign(slots, MiniIniRecord{});
    bool ok = MiniIniConfigRead(UniPath(), true, records.data(), slots, text.get(), capacity, message);
    found->clear();
    for (const MiniIniRecord& record : records) {
      // An empty key marks an unused slot. The order of the slots is kept, so duplicates and their
      // sequence stay visible.
      if (record.key[0] != '\0') found->emplace_back(record.key, record.value);
    }
    return ok;
  }

  UInt32 capacity = 1 << 20;
  std::unique_ptr<char[]> text;
  std::vector<MiniIniRecord> records;
  char message[MiniIniMessageChars] = {};
};

TEST_F(MiniIniTest, ScanRules) {
  // The longest key and value that are still kept. One character more drops the whole record
  // instead of cutting it short, and the scan goes on with the next record.
  const std::string key255(255, 'k'), value1791(1791, 'v');
  // A key runs from the first '[' to the next '=', and a value from there to the next ']'. In
  // "[a][b=2]" the first ']' comes before any '=', so it belongs to the key, which becomes "a][b".
  // Line ends and blanks are ordinary characters inside a record, and text between records is
  // ignored.
  const struct {
    const char* name;
    std::string file;
    Records expected;
  } cases[] = {
      {"two records", "[a=1][b=2]", {{"a", "1"}, {"b", "2"}}},
      {"junk around", "junk [a=1] more junk", {{"a", "1"}}},
      {"empty value skipped", "[a=][b=2]", {{"b", "2"}}},
      {"empty key skipped", "[=1][b=2]", {{"b", "2"}}},
      {"key holds brackets", "[a][b=2]", {{"a][b", "2"}}},
      {"unclosed record", "[a=1", {}},
      {"unclosed after a record", "[x=9]\r\n[a=1", {{"x", "9"}}},
      {"no equals", "[a]", {}},
      {"ends after equals", "[a=", {}},
      {"blanks kept", "[ a = 1 ]", {{" a ", " 1 "}}},
      {"line ends in a key", "[a\r\nb=1]", {{"a\r\nb", "1"}}},
      {"no line structure needed", "[a=1]x[b=2]\n\n[c=3]", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"case kept", "[Key=Value]", {{"Key", "Value"}}},
      {"key of 255", "[" + key255 + "=1]", {{key255, "1"}}},
      {"key of 256 dropped", "[" + key255 + "k=1][b=2]", {{"b", "2"}}},
      {"value of 1791", "[a=" + value1791 + "]", {{"a", value1791}}},
      {"value of 1792 dropped", "[a=" + value1791 + "v][b=2]", {{"b", "2"}}},
      {"later duplicate kept in order", "[a=1][a=2]", {{"a", "1"}, {"a", "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Records found;
    // Malformed text is not a failure: the read succeeds with an empty message even when no record
    // is found.
    EXPECT_TRUE(Read(c.file, 70, &found)) << message;
    EXPECT_EQ(found, c.expected);
    EXPECT_STREQ(message, "");
  }
}

TEST_F(MiniIniTest, SlotsFillUpInOrder) {
  for (UInt32 slots : {40u, 70u}) {
    SCOPED_TRACE(slots);
    std::string file;
    // Writes one record more than there are slots, for example k1 to k71 for 70 slots. The surplus
    // record is dropped without an error, and the last slot holds k70.
    for (UInt32 k = 1; k <= slots + 1; ++k) file += "[k" + std::to_string(k) + "=" + std::to_string(k) + "]\r\n";
    Records found;
    ASSERT_TRUE(Read(file, slots, &found));
    ASSERT_EQ(found.size(), slots);
    EXPECT_EQ(found.front(), std::make_pair(std::string("k1"), std::string("1")));
    EXPECT_EQ(found.back(), std::make_pair("k" + std::to_string(slots), std::to_string(slots)));
  }
}

TEST_F(MiniIniTest, LengthLimits) {
  Records found;
  // An empty file is refused by its length, unlike a file that has text but no records.
  EXPECT_FALSE(Read("", 70, &found));
  EXPECT_STREQ(message, "MiniIniConfigRead# IO::File::GetDataLength - Illegal file length (0 bytes)");
  // A file exactly as long as the capacity is read; one byte more is not.
  capacity = 5;
  EXPECT_TRUE(Read("[a=1]", 70, &found)) << message;
  EXPECT_EQ(found, (Records{{"a", "1"}}));
  // The added blank makes 6 bytes against a capacity of 5, so the file is refused even though its
  // only record would fit.
  EXPECT_FALSE(Read("[a=1] ", 70, &found));
  EXPECT_STREQ(message, "MiniIniConfigRead# IO::File::GetDataLength - Illegal file length (6 bytes)");
}

// A caller may fill the slots with defaults before reading: a failed read must leave them
// untouched.
TEST_F(MiniIniTest, ReadFailuresKeepTheSlotsAndNameTheStep) {
  WriteFile(Path(), "[a=1]");
  const struct {
    const char* operation;
    GSErrCode code;
    const char* expected;
  } cases[] = {
      {"IO::File::GetDataLength", IO::AccessDenied,
       "MiniIniConfigRead# IO::File::GetDataLength *-2130640638:AccessDenied:Access to file or file data is denied.*"},
      {"IO::File::Open", IO::AccessDenied,
       "MiniIniConfigRead# IO::File::Open *-2130640638:AccessDenied:Access to file or file data is denied.*"},
      {"IO::File::ReadBin", IO::FileNotFound,
       "MiniIniConfigRead# IO::File::ReadBin *-2130640640:FileNotFound:File is not found, connection failed.*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    std::vector<MiniIniRecord> kept(3);
    std::snprintf(kept[0].key, sizeof kept[0].key, "kept");
    // One operation fails per round while the others work, so the message shows which step stopped
    // the read. It carries the code, its name and its description between asterisks.
    Faults().FailAt(c.operation, 1, c.code);
    EXPECT_FALSE(MiniIniConfigRead(UniPath(), true, kept.data(), 3, text.get(), capacity, message));
    EXPECT_STREQ(message, c.expected);
    EXPECT_STREQ(kept[0].key, "kept");
  }
}

TEST_F(MiniIniTest, MissingFileAndShortRead) {
  Records found;
  // No slots exist yet, and none are needed: the length is asked for first, and a missing file
  // already fails there, not at the opening.
  EXPECT_FALSE(MiniIniConfigRead(UniPath("missing.txt"), true, records.data(), 0, text.get(), capacity, message));
  EXPECT_STREQ(message,
               "MiniIniConfigRead# IO::File::GetDataLength *-2130640640:FileNotFound:File is not found, connection "
               "failed.*");
  // The host reports more bytes than the file delivers.
  WriteFile(Path(), "[a=1]");
  // The reported length becomes 5 + 3 = 8 bytes while 5 arrive. The reader must treat the
  // difference as a failure instead of scanning a partly filled buffer.
  sim::TheFileLayer().lengthSkew[Path()] = 3;
  EXPECT_FALSE(ReadSlots(70, &found));
  EXPECT_STREQ(message, "MiniIniConfigRead# IO::File::ReadBin, file length: 8 bytes, input data: 5 bytes");
}

TEST_F(MiniIniTest, NameBesideTheAddOn) {
  // The shipped defaults lie beside the add-on.
  Records found;
  records.assign(70, MiniIniRecord{});
  // With false as the second argument, the name is looked up beside the add-on instead of being
  // taken as a complete path.
  ASSERT_TRUE(MiniIniConfigRead("terrainsettings.txt", false, records.data(), 70, text.get(), capacity, message))
      << message;
  EXPECT_STREQ(records[0].key, "include_terrain");

  Faults().FailAt("ACAPI_GetOwnLocation", 1, APIERR_NOTSUPPORTED);
  EXPECT_FALSE(MiniIniConfigRead("terrainsettings.txt", false, records.data(), 70, text.get(), capacity, message));
  std::string expected = "MiniIniConfigRead# query IO::FileSystem::ApplicationFilePath *" +
                         std::to_string(APIERR_NOTSUPPORTED) + ":APIERR_NOTSUPPORTED:";
  // Only the start is compared, which leaves the wording of the error's description open.
  EXPECT_EQ(std::string(message).rfind(expected, 0), 0u) << message;
  // A name holding a separator is rejected when it is joined to the folder, before a file is
  // touched.
  EXPECT_FALSE(MiniIniConfigRead("a/b.txt", false, records.data(), 70, text.get(), capacity, message));
  EXPECT_EQ(std::string(message), "MiniIniConfigRead# IO::FileSystem::ApplicationFolder + path3 *" +
                                      std::to_string(IO::IllegalLocation) + ":LocationErrors:Unknown LocationErrors*");
}

TEST_F(MiniIniTest, WriterBytes) {
  std::vector<MiniIniRecord> slots(3);
  std::snprintf(slots[0].key, sizeof slots[0].key, "x");
  std::snprintf(slots[0].value, sizeof slots[0].value, "1");
  // This slot has a value but no key, so the writer must skip it without stopping: slot 2 still
  // reaches the file.
  std::snprintf(slots[1].value, sizeof slots[1].value, "ignored");
  std::snprintf(slots[2].key, sizeof slots[2].key, "y");
  std::snprintf(slots[2].value, sizeof slots[2].value, "2");
  ASSERT_TRUE(MiniIniConfigWrite(UniPath(), true, slots.data(), 3, text.get(), capacity, message)) << message;
  EXPECT_EQ(ReadFile(Path()), "[x=1]\r\n[y=2]\r\n");
  EXPECT_STREQ(message, "");

  // An empty value is written, and reads back as absent.
  slots[0].value[0] = '\0';
  ASSERT_TRUE(MiniIniConfigWrite(UniPath(), true, slots.data(), 3, text.get(), capacity, message));
  EXPECT_EQ(ReadFile(Path()), "[x=]\r\n[y=2]\r\n");
  Records found;
  ASSERT_TRUE(ReadSlots(70, &found));
  EXPECT_EQ(found, (Records{{"y", "2"}}));
}

TEST_F(MiniIniTest, WriterLimitsAndFailures) {
  std::vector<MiniIniRecord> slots(1);
  std::snprintf(slots[0].key, sizeof slots[0].key, "x");
  std::snprintf(slots[0].value, sizeof slots[0].value, "1");
  // "[x=1]\r\n" is 7 bytes: the text must be shorter than the capacity.
  EXPECT_FALSE(MiniIniConfigWrite(UniPath(), true, slots.data(), 1, text.get(), 0, message));
  EXPECT_STREQ(message, "MiniIniConfigWrite# output buffer has zero length");
  EXPECT_FALSE(MiniIniConfigWrite(UniPath(), true, slots.data(), 1, text.get(), 7, message));
  EXPECT_STREQ(message, "MiniIniConfigWrite# output buffer is not large enough to process data");
  // Eight is the smallest capacity that works for these 7 bytes.
  EXPECT_TRUE(MiniIniConfigWrite(UniPath(), true, slots.data(), 1, text.get(), 8, message)) << message;

  const struct {
    const char* operation;
    const char* expected;
  } cases[] = {
      {"IO::File::Open",
       "MiniIniConfigWrite# IO::File::Open *-2130640631:FileErrors:Unknown FileErrors*"},
      {"IO::File::WriteBin",
       "MiniIniConfigWrite# IO::File::WriteBin *-2130640631:FileErrors:Unknown FileErrors*"},
      {"IO::File::Close",
       "MiniIniConfigWrite# IO::File::Close *-2130640631:FileErrors:Unknown FileErrors*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // Each round lets the write get one step further before it fails. A failing Close counts as a
    // failed write as well, even though the bytes were already handed over.
    Faults().FailAt(c.operation, 1, IO::WriteError);
    EXPECT_FALSE(MiniIniConfigWrite(UniPath(), true, slots.data(), 1, text.get(), capacity, message));
    EXPECT_STREQ(message, c.expected);
  }
  // The add-on's location matters only for a name relative to it, so this call passes false.
  Faults().FailAt("ACAPI_GetOwnLocation", 1, APIERR_GENERAL);
  EXPECT_FALSE(MiniIniConfigWrite("x.txt", false, slots.data(), 1, text.get(), capacity, message));
  EXPECT_STREQ(message,
               "MiniIniConfigWrite# query IO::FileSystem::ApplicationFilePath *-2130313215:APIERR_GENERAL:General "
               "error code.*");
}

}  // namespace
