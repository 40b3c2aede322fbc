// The read-ahead gives what libarchive gives read in step, item for item: headers with their
// statuses, every block's size and bytes, and failures with the reader's own words, on whole,
// damaged, cut and foreign packages, with its thread and without.
#include "import/ArchiveReadAhead.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/ZipWriter.hpp"

namespace {

// Both ways of reading ask for blocks of this size, so their items can be compared one by one. The
// packages are sized from it: 40 * Block + 123 bytes give 40 full blocks, one of 123 bytes and the
// closing one of size 0.
constexpr size_t Block = 64 * 1024;

using ArchivePtr = std::unique_ptr<archive, int (*)(archive*)>;

ArchivePtr Open(const std::string& path) {
  ArchivePtr reader(archive_read_new(), archive_read_free);
  archive_read_support_format_zip_seekable(reader.get());
  // The local reader still frees the archive here. The empty pointer handed back may carry a null
  // deleter, because unique_ptr does not call its deleter when it holds null.
  if (archive_read_open_filename(reader.get(), path.c_str(), Block) != ARCHIVE_OK) return ArchivePtr(nullptr, nullptr);
  return reader;
}

// Every item in order, one line each.
using Items = std::vector<std::string>;

// The entry is looked at only for ARCHIVE_OK, since the callers start it as null and a failed read
// may leave it so. The end of the package gets no reason; a status that is neither gets the
// reader's words.
std::string HeaderLine(int status, archive_entry* entry, const std::string& reason) {
  std::string line = "header " + std::to_string(status);
  if (status == ARCHIVE_OK)
    line += " " + std::string(archive_entry_pathname(entry)) + " type " + std::to_string(archive_entry_filetype(entry)) +
            " size " + std::to_string(archive_entry_size(entry));
  else if (status != ARCHIVE_EOF)
    line += " " + reason;
  return line;
}

// A negative size is a failure and the data is not touched. Otherwise the line holds the block's
// bytes themselves, so that comparing two lists of items compares content as well as sizes.
std::string BlockLine(la_ssize_t size, const char* data, const std::string& reason) {
  if (size < 0) return "block " + std::to_string(size) + " " + reason;
  return "block " + std::to_string(size) + " " + std::string(data, size_t(size));
}

// libarchive has no text when nothing has failed. The words used instead end up in the compared
// lines, so they must match what the read-ahead's Reason() gives in the same case.
std::string Reason(archive* a) {
  const char* text = archive_error_string(a);
  return text != nullptr ? text : "the package cannot be read";
}

// As the unpacking reads without a read-ahead: each file's blocks into a buffer of its own.
Items ReadInStep(const std::string& path) {
  ArchivePtr reader = Open(path);
  if (reader == nullptr) return {"not opened"};
  Items items;
  std::vector<char> buffer(Block);
  for (;;) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(reader.get(), &entry);
    items.push_back(HeaderLine(status, entry, Reason(reader.get())));
    if (status != ARCHIVE_OK) break;
    // A folder has no data to read. ReadAhead skips it in the same way, which keeps the two lists
    // in step.
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    la_ssize_t size = 0;
    do {
      size = archive_read_data(reader.get(), buffer.data(), buffer.size());
      // Pushed before the size is tested, so the closing block of size 0 and a failing block are
      // items too.
      items.push_back(BlockLine(size, buffer.data(), Reason(reader.get())));
    } while (size > 0);
    if (size < 0) break;
  }
  return items;
}

Items ReadAhead(const std::string& path, bool ahead) {
  ArchivePtr reader = Open(path);
  if (reader == nullptr) return {"not opened"};
  Items items;
  // Declared after the reader and so destroyed before it: the archive must outlive whatever still
  // reads from it.
  ArchiveReadAhead read(reader.get(), Block, ahead);
  for (;;) {
    archive_entry* entry = nullptr;
    const int status = read.NextHeader(&entry);
    items.push_back(HeaderLine(status, entry, read.Reason()));
    if (status != ARCHIVE_OK) break;
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    la_ssize_t size = 0;
    do {
      const char* data = nullptr;
      size = read.NextBlock(&data);
      items.push_back(BlockLine(size, data, read.Reason()));
    } while (size > 0);
    if (size < 0) break;
  }
  read.Stop();
  return items;
}

// The fixed seed gives the same bytes on every run. Random bytes hardly compress, so an entry made
// of them stays about as large in the package as it was before.
std::string Noise(size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::string text(bytes, '\0');
  for (char& c : text) c = char(random());
  return text;
}

class ArchiveReadAheadTest : public AddOnTest {
protected:
  std::string Path(const std::string& name) const { return TestFolder() + "/" + name; }
};

TEST_F(ArchiveReadAheadTest, GivesWhatTheReaderGivesInStep) {
  // More blocks than are read ahead, so that the reading waits for the caller.
  const std::string large = Noise(40 * Block + 123, 7);
  const std::vector<ZipEntry> package = {{"3D-modell/", "", ZipEntry::Folder},
                                         {"3D-modell/3ds/Terreng.3ds", large},
                                         {"3D-modell/Empty.txt", ""},
                                         {"3D-modell/Area.json", "{\"coordinates\": []}"},
                                         {"3D-modell/Basiskart/", "", ZipEntry::Folder},
                                         {"3D-modell/Basiskart/Alle data.dxf", std::string(3 * Block, 'x')}};
  ASSERT_TRUE(WriteZip(Path("Whole.zip"), package));
  ASSERT_TRUE(WriteZip(Path("Stored.zip"), package, true));
  ASSERT_TRUE(WriteZip(Path("NoEntries.zip"), {}));

  const std::string text = "terrain bytes that the checksum covers";
  ASSERT_TRUE(WriteZip(Path("Damaged.zip"), {{"a/", "", ZipEntry::Folder}, {"a/Terreng.3ds", text}, {"a/b", "c"}}, true));
  std::string damaged = ReadFile(Path("Damaged.zip"));
  // Turns the "i" of "terrain" into "I": the length stays right and only the checksum can tell.
  // The entry has to be stored uncompressed, or its text would not be found in the file.
  damaged[damaged.find(text) + 5] ^= 0x20;
  WriteFile(Path("Damaged.zip"), damaged);

  const std::string whole = ReadFile(Path("Whole.zip"));
  // Half of the file lies within Terreng.3ds, whose noise makes up nearly all of the package.
  WriteFile(Path("CutInData.zip"), whole.substr(0, whole.size() / 2));
  // The zip end record takes 22 bytes when it has no comment, so 30 bytes remove it and the tail
  // of the central directory before it.
  WriteFile(Path("CutAtTheEnd.zip"), whole.substr(0, whole.size() - 30));
  std::string centralDirectoryBroken = whole;
  centralDirectoryBroken[centralDirectoryBroken.rfind("PK\x01\x02")] = 'X';
  WriteFile(Path("DirectoryBroken.zip"), centralDirectoryBroken);
  WriteFile(Path("Foreign.zip"), Noise(5000, 3));

  for (const char* name : {"Whole.zip", "Stored.zip", "NoEntries.zip", "Damaged.zip", "CutInData.zip",
                           "CutAtTheEnd.zip", "DirectoryBroken.zip", "Foreign.zip"}) {
    SCOPED_TRACE(name);
    const Items inStep = ReadInStep(Path(name));
    EXPECT_EQ(ReadAhead(Path(name), true), inStep);
    EXPECT_EQ(ReadAhead(Path(name), false), inStep);
  }
  const Items wholeItems = ReadInStep(Path("Whole.zip"));
  // Six entries and the end give 7 header lines. The blocks are 42 for Terreng.3ds, 1 for the
  // empty file, 2 for Area.json and 4 for the drawing: 56 items.
  EXPECT_GT(wholeItems.size(), 50u) << "the package gives many blocks to compare";
  // Two readers that both missed the damage would also agree, so the failure itself is checked.
  // The -20 is ARCHIVE_WARN, and rfind from position 0 tests how the line begins.
  EXPECT_EQ(ReadInStep(Path("Damaged.zip")).back().rfind("block -20 ZIP bad CRC", 0), 0u) << "the damage is seen";
}

TEST_F(ArchiveReadAheadTest, BlocksLeftUnreadArePassedOverAndStoppingEarlyEnds) {
  ASSERT_TRUE(WriteZip(Path("Two.zip"), {{"a", Noise(40 * Block, 1)}, {"b", "bee"}}));
  for (bool ahead : {true, false}) {
    SCOPED_TRACE(ahead ? "ahead" : "in step");
    ArchivePtr reader = Open(Path("Two.zip"));
    ASSERT_NE(reader, nullptr);
    ArchiveReadAhead read(reader.get(), Block, ahead);
    archive_entry* entry = nullptr;
    ASSERT_EQ(read.NextHeader(&entry), ARCHIVE_OK);
    EXPECT_STREQ(archive_entry_pathname(entry), "a");
    const char* data = nullptr;
    EXPECT_EQ(read.NextBlock(&data), la_ssize_t(Block));
    // Only the first of a's 40 blocks was taken. The next header must pass over the other 39 and
    // not hand them out as b's.
    ASSERT_EQ(read.NextHeader(&entry), ARCHIVE_OK);
    EXPECT_STREQ(archive_entry_pathname(entry), "b");
    EXPECT_EQ(read.NextBlock(&data), 3);
    EXPECT_EQ(std::string(data, 3), "bee");
    EXPECT_EQ(read.NextBlock(&data), 0);
    EXPECT_EQ(read.NextHeader(&entry), ARCHIVE_EOF);
    EXPECT_LT(read.NextHeader(&entry), ARCHIVE_EOF) << "nothing after the end";
  }
  // Stopped, and destroyed, while the reading waits for room.
  ArchivePtr reader = Open(Path("Two.zip"));
  ArchiveReadAhead read(reader.get(), Block);
  archive_entry* entry = nullptr;
  ASSERT_EQ(read.NextHeader(&entry), ARCHIVE_OK);
  read.Stop();
  const char* data = nullptr;
  // Stop() has already run, so this call must return with a failure and not wait for a block. The
  // destructor then runs on a read-ahead that is already stopped.
  EXPECT_LT(read.NextBlock(&data), 0) << "a stopped read-ahead gives nothing more";
}

}  // namespace
